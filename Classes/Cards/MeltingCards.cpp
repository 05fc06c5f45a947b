/*
 * Runs the screen where a player spends five elements and spirit stones on one card to raise its
 * level. initScreen builds the widgets, then initCard loads a card, either the one passed in or
 * one picked in the sliding chooser. The slider, the step buttons and the edit boxes write their
 * amounts through setCount into counts_, and refreshPreview turns those into gains and a copper
 * cost. An upgrade goes through saveClose, remindsOkCallBack and dataTransmit in turn, and
 * levelCardCallBack applies the reply, using the counts still held.
 */
#include "Cards/MeltingCards.h"

#include <cstdio>

#include "Cards/CardScrollLayer.h"
#include "Cards/CardPackageLayer.h"
#include "Cards/CardsIntroduce.h"
#include "Frame/BarPercent.h"
#include "Frame/CardLevelUp.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/RuleFormulas.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/CardLayer.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/RuleLayer.h"
#include "Other/UpLevelLayer.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/ControlSlider.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"

namespace {
using layout::fromWindowCentre;
using layout::button;
using layout::label;
using layout::picture;

// ---- Frame ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/CardDetailed/Shengji/lvTitle.png";
constexpr int kNoticeZ = 99;
constexpr int kButtonPriority = 1;
const std::vector<layout::Row> kFrameButtons = {
    button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {40, 39}).fromTopRight(),
    button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png", {50, 60})
        .fromTopLeft(),
};
const char* const kHelpKey = "cardUpgrade";
constexpr int kHelpZ = 100;

// ---- The card and its experience, from the window centre ----
constexpr int kCardBackTag = 1;
const std::vector<layout::Row> kCardAreaRows = {
    picture("InterfaceUI/CardDetailed/Shengji/cardBg.png", {0, 150}, 0, kCardBackTag).fromCentre(),
    picture("InterfaceUI/CardDetailed/Shengji/cardBg2.png", {-85, 2}, 1).fromCentre(),
    picture("InterfaceUI/CardDetailed/Shengji/infoBg.png", {0, -300}).fromCentre(),
};
const char* const kExperienceBar = "InterfaceUI/CardDetailed/Shengji/cardProgress.png";
const eng::Point kExperienceBarFromCardBack{12, -148};
constexpr float kExperienceFontSize = 18;
const char* const kSelectCard[] = {"InterfaceUI/TitlePic/SelectCard0.png", "InterfaceUI/TitlePic/SelectCard1.png"};
const eng::Point kSelectCardAt{313, 655};  // design
constexpr float kSelectCardScale = 1.1f;
const eng::Point kCardFaceFromCentre{-18, 171};
constexpr float kCardFaceScale = 1.55f;

// ---- Slider ----
const char* const kSliderBack = "InterfaceUI/CardDetailed/Shengji/progressBig.png";
const eng::Point kSliderFromCentre{0, -53};
const char* const kSliderTrack = "InterfaceUI/CardDetailed/Shengji/progressBigBg.png";
const char* const kSliderProgress = "InterfaceUI/CardDetailed/Shengji/progressBig1.png";
const char* const kSliderThumb = "InterfaceUI/CardDetailed/Shengji/slideIcon.png";
const char* const kMinus[] = {"InterfaceUI/CardDetailed/Shengji/subBt1.png", "InterfaceUI/CardDetailed/Shengji/subBt2.png"};
const char* const kPlus[] = {"InterfaceUI/CardDetailed/Shengji/addBt1.png", "InterfaceUI/CardDetailed/Shengji/addBt2.png"};
constexpr float kStepButtonsFromBar = 210;

// ---- Reset and upgrade: x from the design's left edge ----
const char* const kReset[] = {"InterfaceUI/ControlPic/Reset0.png", "InterfaceUI/ControlPic/Reset1.png"};
const char* const kSmelt[] = {"InterfaceUI/ControlPic/Smelt0.png", "InterfaceUI/ControlPic/Smelt1.png"};
constexpr float kResetX = 150;
constexpr float kSmeltX = 475;
constexpr float kActionButtonsY = 58;

// ---- Info labels, from the window centre, lower left anchored ----
const eng::Color3B kTextColour{139, 100, 50};
const eng::Color3B kGainColour{33, 179, 22};
const eng::Color3B kShortColour{255, 0, 0};
constexpr float kInfoFontSize = 25;
// Tags 30, 32 and 34 hold level, attack and hit points. Tags 36, 37 and 38 share their heights and
// stand 65 points to the right, showing the gain of each in green. Tag 31 is the experience gained
// and tag 33 the copper cost. The texts are filled by infoLabel() and upgradeInformationDisplay,
// which find the labels by these tags.
const std::vector<layout::Row> kInfoRows = {
    label("", "Arial", kInfoFontSize, {-175, -255}, 0, 30, {0, 0}).fromCentre().withColour(kTextColour),
    label("", "Arial", kInfoFontSize, {145, -255}, 0, 31, {0, 0}).fromCentre().withColour(kTextColour),
    label("", "Arial", kInfoFontSize, {-175, -304}, 0, 32, {0, 0}).fromCentre().withColour(kTextColour),
    label("", "Arial", kInfoFontSize, {145, -304}, 0, 33, {0, 0}).fromCentre().withColour(kTextColour),
    label("", "Arial", kInfoFontSize, {-175, -353}, 0, 34, {0, 0}).fromCentre().withColour(kTextColour),
    label("", "Arial", kInfoFontSize, {145, -353}, 0, 35, {0, 0}).fromCentre().withColour(kTextColour),
    label("", "Arial", kInfoFontSize, {-110, -255}, 0, 36, {0, 0}).fromCentre().withColour(kGainColour),
    label("", "Arial", kInfoFontSize, {-110, -304}, 0, 37, {0, 0}).fromCentre().withColour(kGainColour),
    label("", "Arial", kInfoFontSize, {-110, -353}, 0, 38, {0, 0}).fromCentre().withColour(kGainColour),
};

// ---- Edit boxes: one per material, under its button ----
struct EditBoxRow {
    // The material number used all over this screen, from 1: counts_ and editBoxes_ keep it at
    // index material - 1.
    int material;
    int tag;
    float width;
    eng::Point at;
    bool fromWindowCentre;  // otherwise a design point
};
// Rows are not in material order: water (3) comes before wood (2). Look a row up by its tag or its
// material, not by its position in the table.
const EditBoxRow kEditBoxes[] = {
    {1, 10001, 68, {105, 298.5f}, false},  // metal
    {3, 10002, 68, {327, 298.5f}, false},  // water
    {2, 10003, 68, {216, 298.5f}, false},  // wood
    {4, 10004, 68, {438, 298.5f}, false},  // fire
    {5, 10005, 68, {549, 298.5f}, false},  // earth
    {6, 10006, 88, {185, 72}, true},       // spirit stones
};
const char* const kEditBoxBack = "InterfaceUI/ControlPic/Null1x1.png";
constexpr float kEditBoxHeight = 35;

// ---- Elements ----
const char* const kElementBox = "InterfaceUI/CardDetailed/Shengji/eleBox.png";
const eng::Point kElementBoxFromCentre{0, -140};
const char* const kElementButton[] = {"InterfaceUI/TitlePic/LLSele%da.png", "InterfaceUI/TitlePic/LLSele%db.png"};
constexpr float kFirstElementFromCentre = -220;
// Button x is centre - 220 + 111 * (material - 1), so the five stand at -220, -109, 2, 113 and
// 224. The element edit boxes above use the same 111 step in design points (105, 216, 327, 438,
// 549), so a change of spacing has to be made in both places.
constexpr float kElementStep = 111;
constexpr int kElementMenuPriority = 3;
constexpr float kStockFontSize = 21;
const eng::Point kStockFromButton{21, 43};

// ---- Spirit stones ----
const char* const kStoneBack = "InterfaceUI/CardDetailed/Shengji/propBg.png";
const eng::Point kStoneBackFromCentre{188, 138};
const char* const kStonePlaceholder[] = {"InterfaceUI/ControlPic/PropsBox0.png", "InterfaceUI/ControlPic/PropsBox1.png"};
constexpr float kPlaceholderScale = 0.76f;
const char* const kStoneIcon = "InterfaceUI/TitlePic/lingShiIcom.png";
const char* const kStoneInput = "InterfaceUI/CardDetailed/Shengji/inputBox2.png";
const eng::Point kStoneCellAt{457, 575};  // design, lower left
constexpr float kStoneCellScale = 0.73f;

// ---- Chooser ----
constexpr unsigned char kDimOpacity = 150;
// Above the screen's widgets at z 0 and 1. The dim layer uses the same value and is added before
// the chooser, so the chooser is drawn over it.
constexpr int kChooserZ = 2;
// The chooser is moved, not hidden: it rests 584 points below its shown position and slides
// between the two.
const eng::Point kChooserHidden{0, -670};
const eng::Point kChooserShown{0, -86};
constexpr float kChooserSlideSeconds = 0.3f;
const char* const kConfirm[] = {"InterfaceUI/FSB/makeSureBt1.png", "InterfaceUI/FSB/makeSureBt2.png"};
const eng::Point kConfirmAt{527, 125};

constexpr float kSceneFadeSeconds = 0.2f;
constexpr int kLevelUpPopupZ = 9000;

eng::Point plus(const eng::Point& a, const eng::Point& b) { return {a.x + b.x, a.y + b.y}; }

// Accepts null, because materialItem finds no item when nothing is selected yet or when the stone
// cell is absent.
void setImages(eng::MenuItem* item, bool selected) {
    if (!item) return;
    if (selected) {
        item->selected();
    } else {
        item->unselected();
    }
}

const EditBoxRow* editBoxRowByTag(int tag) {
    for (const EditBoxRow& row : kEditBoxes)
        if (row.tag == tag) return &row;
    return nullptr;
}
}  // namespace

eng::Scene* MeltingCards::scene(int cardId, int level, int hierarchy, int experience) {
    eng::Scene* scene = eng::Scene::create();
    // If the layer can't be built, the caller still gets a scene, only an empty one.
    if (MeltingCards* layer = create(cardId, level, hierarchy, experience)) scene->addChild(layer);
    return scene;
}

MeltingCards* MeltingCards::create(int cardId, int level, int hierarchy, int experience) {
    auto* layer = new MeltingCards();
    if (!layer->initScreen(cardId, level, hierarchy, experience)) {
        delete layer;
        return nullptr;
    }
    // From here the caller must add the layer to a parent or retain it, or the autorelease pool
    // frees it.
    layer->autorelease();
    return layer;
}

MeltingCards::~MeltingCards() {
    // The chooser holds a plain pointer to this screen as its host, so it is cleared before the
    // screen is gone.
    if (chooser_) chooser_->setHost(nullptr);
    MyListener* listener = MyListener::sharedListener();
    slot_.leave(listener->registry.meltingCards, this);
    listener->removeTexturesScheduler();
}

// The order matters. initCard touches the card container, slider, edit boxes, element menu and
// info labels, so it runs after all of them exist. A cardId of 0 opens the screen with no card;
// the handlers then ask the player to choose one.
bool MeltingCards::initScreen(int cardId, int level, int hierarchy, int experience) {
    if (!eng::Layer::init()) return false;
    setContentSize(eng::Director::instance().winSize());
    levelUpRecords_ = eng::Array::create();
    const UserInfo* player = UserInfo::shareSingleton();
    InfoScrollbar* notices = InfoScrollbar::create();
    // The bar shows only while a notice is still to come: with 3 notices, index 2 shows it and
    // index 3 hides it.
    notices->setVisible(player->broadcast && player->shownNoticeIndex < static_cast<int>(player->broadcast->count()));
    addChild(notices, kNoticeZ);
    addFrame();
    addCardArea();
    addSlider();
    addActionButtons();
    cardCreateInfo();
    addChild(CoinAnGoldLayer::create(2));
    addEditBox();
    addOutsideItem();
    addElementMenu();
    addStonePlaceholder();
    slot_.take(MyListener::sharedListener()->registry.meltingCards, this);
    addCardScrollLayer();
    if (cardId != 0) initCard(cardId, level, hierarchy, experience);
    return true;
}

// ---- Building ----

void MeltingCards::addFrame() {
    global_createBg_title(this, kBackground, kTitle);
    // The indexes used below follow the order of kFrameButtons: 0 is the close button, 1 is help.
    // Reordering that table would swap the handlers.
    const layout::Placed buttons = layout::place(this, kFrameButtons, {2, kButtonPriority});
    buttons.get<eng::MenuItem>(0)->setTarget(this, &MeltingCards::closeButtonAfter);
    buttons.get<eng::MenuItem>(1)->setTarget(this, &MeltingCards::clickHelpMenuAfter);
}

void MeltingCards::addCardArea() {
    const layout::Placed area = layout::place(this, kCardAreaRows);
    const eng::Point cardBack = area.byTag(kCardBackTag)->getPosition();
    experienceBar_ = eng::ProgressTimer::create(eng::Sprite::create(kExperienceBar));
    experienceBar_->setType(eng::ProgressTimerType::Bar);
    // A midpoint at the left edge and a change rate on x alone make the bar fill from left to
    // right at full height.
    experienceBar_->setMidpoint({0, 0.5f});
    experienceBar_->setBarChangeRate({1, 0});
    experienceBar_->setPercentage(0);
    experienceBar_->setPosition(plus(cardBack, kExperienceBarFromCardBack));
    addChild(experienceBar_, 1);
    experienceLabel_ = eng::LabelTTF::create("", "Arial", kExperienceFontSize);
    experienceLabel_->setPosition(gffy(experienceBar_->getPosition(), kExperienceFontSize));
    addChild(experienceLabel_, 1);

    selectCardButton_ = eng::MenuItemImage::create(kSelectCard[0], kSelectCard[1]);
    selectCardButton_->setScale(kSelectCardScale);
    selectCardButton_->setPosition(layout::designPoint(kSelectCardAt));
    selectCardButton_->setTarget(this, &MeltingCards::selectorLevelCard);
    // Stays disabled until addCardScrollLayer has a chooser to open; if the chooser can't be
    // created, the button is never enabled.
    selectCardButton_->setEnabled(false);
    addChild(layout::menuAtOrigin(eng::Menu::createWithItem(selectCardButton_), kButtonPriority));
    cardContainer_ = eng::Layer::create();
    addChild(cardContainer_);
}

void MeltingCards::addSlider() {
    eng::Sprite* back = eng::Sprite::create(kSliderBack);
    back->setPosition(fromWindowCentre(kSliderFromCentre));
    addChild(back);
    slider_ = eng::ControlSlider::create(kSliderTrack, kSliderProgress, kSliderThumb);
    slider_->setPosition({back->getContentSize().width / 2, back->getContentSize().height / 2});
    slider_->setMinimumValue(0);
    slider_->setValue(0);
    // The slider is owned by this screen through its back sprite, so its callback holds the screen
    // weakly. A strong reference would form a cycle and keep both alive.
    eng::WeakRef<MeltingCards> weak(this);
    slider_->setValueChangedCallback([weak](eng::ControlSlider*, float value) {
        if (MeltingCards* screen = weak.get()) screen->sliderAction(value);
    });
    back->addChild(slider_);
    const eng::Point bar = back->getPosition();
    struct Step { const char* const* pictures; int tag; float dx; };
    for (const Step& step : {Step{kMinus, kMinusTag, -kStepButtonsFromBar}, Step{kPlus, kPlusTag, kStepButtonsFromBar}}) {
        eng::MenuItemImage* item = eng::MenuItemImage::create(step.pictures[0], step.pictures[1]);
        // Both step buttons share cutAddClose, which tells minus from plus by this tag alone.
        item->setTag(step.tag);
        item->setPosition({bar.x + step.dx, bar.y});
        item->setTarget(this, &MeltingCards::cutAddClose);
        addChild(layout::menuAtOrigin(eng::Menu::createWithItem(item), kButtonPriority));
    }
}

void MeltingCards::addActionButtons() {
    const eng::Size w = eng::Director::instance().winSize();
    // On windows taller than 960 the buttons move down by a third of the extra height: at 1136
    // that is 176 / 3, about 59 points. At 960 the shift is zero.
    const float y = layout::designPoint(0, kActionButtonsY).y - (w.height - 960) / 3;
    struct Action { const char* const* pictures; float x; void (MeltingCards::*method)(eng::Object*); };
    for (const Action& a : {Action{kReset, kResetX, &MeltingCards::resetClose}, Action{kSmelt, kSmeltX, &MeltingCards::saveClose}}) {
        eng::MenuItemImage* item = eng::MenuItemImage::create(a.pictures[0], a.pictures[1]);
        item->setPosition({layout::designPoint(a.x, 0).x, y});
        item->setTarget(this, a.method);
        addChild(layout::menuAtOrigin(eng::Menu::createWithItem(item), kButtonPriority));
    }
}

void MeltingCards::cardCreateInfo() { layout::place(this, kInfoRows); }

void MeltingCards::addEditBox() {
    for (const EditBoxRow& row : kEditBoxes) {
        eng::EditBox* box = eng::EditBox::create({row.width, kEditBoxHeight}, eng::Scale9Sprite::create(kEditBoxBack));
        box->setTag(row.tag);
        box->setPosition(row.fromWindowCentre ? fromWindowCentre(row.at) : layout::designPoint(row.at));
        box->setText("0");
        box->setDelegate(this);
        addChild(box);
        // Stored by material, not by table position: the second row is water, material 3, and goes
        // to index 2.
        editBoxes_[static_cast<std::size_t>(row.material - 1)] = box;
    }
}

void MeltingCards::addOutsideItem() {
    // A window-sized item that is visible only while the chooser is up. A tap beside the chooser
    // lands here and closes it just as the confirm button does, so a card hooked by then is still
    // taken.
    outsideItem_ = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    outsideItem_->setAnchorPoint({0, 0});
    outsideItem_->setPosition({0, 0});
    outsideItem_->setTarget(this, &MeltingCards::closeScrollLayer);
    outsideItem_->setVisible(false);
    addChild(layout::menuAtOrigin(eng::Menu::createWithItem(outsideItem_), kButtonPriority));
}

void MeltingCards::addElementMenu() {
    eng::Sprite* box = eng::Sprite::create(kElementBox);
    box->setPosition(fromWindowCentre(kElementBoxFromCentre));
    addChild(box);
    elementMenu_ = layout::menuAtOrigin(eng::Menu::create(), kElementMenuPriority);
    elementMenu_->setTag(kElementMenuTag);
    const float cx = eng::Director::instance().winSize().width / 2;
    for (int material = 1; material <= 5; ++material) {
        eng::MenuItemImage* item = eng::MenuItemImage::create(numberedName(kElementButton[0], material),
                                                              numberedName(kElementButton[1], material));
        // The tag is the material number: clickElementButtonAfter reads it from the sender and
        // elementButton looks the item up by it.
        item->setTag(material);
        item->setTarget(this, &MeltingCards::clickElementButtonAfter);
        item->setPosition({cx + kFirstElementFromCentre + kElementStep * static_cast<float>(material - 1),
                           box->getPosition().y});
        elementMenu_->addChild(item);
        eng::LabelTTF* stockLabel = eng::LabelTTF::create("", "Arial", kStockFontSize);
        // Stock labels take tags 21 to 25 and are children of the screen, not of the menu.
        // showStockLabel searches the screen for them, so it is called only after addChild.
        stockLabel->setTag(20 + material);
        stockLabel->setPosition(plus(item->getPosition(), kStockFromButton));
        addChild(stockLabel, 1);
        showStockLabel(material);
    }
    addChild(elementMenu_);
}

// Fills the stone slot until a card is loaded, as the real cell is made for a particular card.
// Tapping the placeholder without a card ends in the "choose a card first" popup of
// clickElementButtonAfter.
void MeltingCards::addStonePlaceholder() {
    eng::Sprite* back = eng::Sprite::create(kStoneBack);
    back->setPosition(fromWindowCentre(kStoneBackFromCentre));
    addChild(back);
    eng::MenuItemImage* placeholder = eng::MenuItemImage::create(kStonePlaceholder[0], kStonePlaceholder[1]);
    placeholder->setScale(kPlaceholderScale);
    placeholder->setTag(kStoneCellTag);
    placeholder->setPosition(back->getPosition());
    placeholder->setTarget(this, &MeltingCards::clickElementButtonAfter);
    eng::Sprite* icon = eng::Sprite::create(kStoneIcon);
    icon->setPosition({placeholder->getContentSize().width / 2, placeholder->getContentSize().height / 2});
    placeholder->addChild(icon, 5);
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::createWithItem(placeholder), kButtonPriority);
    // The menu carries the cell's tag so that initCard can remove it by that tag and put the
    // PropsBox in its place. The back and input sprites have no such tag and stay. Until the swap,
    // stoneCell() finds this menu, fails the cast and answers null.
    menu->setTag(kStoneCellTag);
    addChild(menu);
    eng::Sprite* input = eng::Sprite::create(kStoneInput);
    input->setPosition({back->getPosition().x, back->boundingBox().minY()});
    addChild(input);
}

void MeltingCards::addCardScrollLayer() {
    // Builds the chooser once; a second call would stack another dim layer and chooser over the
    // first.
    if (chooser_) return;
    const eng::Size window = eng::Director::instance().winSize();
    dimLayer_ = eng::LayerColor::create({0, 0, 0, kDimOpacity}, window.width, window.height);
    dimLayer_->setTag(kDimTag);
    dimLayer_->setVisible(false);
    addChild(dimLayer_, kChooserZ);
    chooser_ = CardScrollLayer::create(false, true);
    if (!chooser_) return;
    chooser_->setAnchorPoint({0, 0});
    chooser_->setPosition(kChooserHidden);
    chooser_->setHost(this);
    addChild(chooser_, kChooserZ);
    if (MyScrollView* view = chooser_->getScrollView()) view->setContentOffset({0.01f, 0}, false);
    eng::MenuItemImage* confirm = eng::MenuItemImage::create(kConfirm[0], kConfirm[1]);
    confirm->setPosition(kConfirmAt);
    confirm->setTarget(this, &MeltingCards::closeScrollLayer);
    chooser_->addChild(layout::menuAtOrigin(eng::Menu::createWithItem(confirm), 0));
    selectCardButton_->setEnabled(true);
}

// ---- Reading ----

int MeltingCards::count(int material) const {
    // Material 0 means nothing is selected, so it and other out-of-range numbers answer 0 instead
    // of indexing counts_ at -1.
    if (material < 1 || material > UpgradeRules::kMaterialCount) return 0;
    return counts_[static_cast<std::size_t>(material - 1)];
}

eng::EditBox* MeltingCards::editBox(int material) const {
    if (material < 1 || material > UpgradeRules::kMaterialCount) return nullptr;
    return editBoxes_[static_cast<std::size_t>(material - 1)];
}

eng::LabelTTF* MeltingCards::infoLabel(int tag) const { return dynamic_cast<eng::LabelTTF*>(getChildByTag(tag)); }

eng::MenuItem* MeltingCards::elementButton(int material) const {
    return elementMenu_ ? dynamic_cast<eng::MenuItem*>(elementMenu_->getChildByTag(material)) : nullptr;
}

PropsBox* MeltingCards::stoneCell() const { return dynamic_cast<PropsBox*>(getChildByTag(kStoneCellTag)); }

CardLayer* MeltingCards::cardFace() const {
    return dynamic_cast<CardLayer*>(cardContainer_->getChildByTag(kCardFaceTag));
}

// The five elements live in elementMenu_, while the stones' item belongs to the PropsBox cell. The
// result is null for material 0 and for stones before a card has its cell.
eng::MenuItem* MeltingCards::materialItem(int material) const {
    if (material != UpgradeRules::kStones) return elementButton(material);
    const PropsBox* cell = stoneCell();
    return cell ? cell->menuItem : nullptr;
}

// Elements are read live from the player's data, so the result changes as soon as gainEle does its
// work. Stones are counted per card in the cell, which makes their stock 0 while there is no cell.
int MeltingCards::stock(int material) const {
    const UserInfo* p = UserInfo::shareSingleton();
    switch (material) {
        case 1: return p->goldEle;
        case 2: return p->woodEle;
        case 3: return p->waterEle;
        case 4: return p->fireEle;
        case 5: return p->earthEle;
        case UpgradeRules::kStones: {
            const PropsBox* cell = stoneCell();
            return cell ? cell->count : 0;
        }
        default: return 0;
    }
}

void MeltingCards::showStockLabel(int material) const {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(getChildByTag(20 + material)))
        label->setString(std::to_string(stock(material)));
}

// ---- Choosing a card ----

void MeltingCards::selectorLevelCard(eng::Object*) {
    if (!chooser_) return;
    dimLayer_->setVisible(true);
    outsideItem_->setVisible(true);
    // Ends a slide still under way, so that a quick open and close does not leave two moves
    // pulling the chooser in opposite directions.
    chooser_->stopAllActions();
    chooser_->runAction(eng::MoveTo::create(kChooserSlideSeconds, kChooserShown));
}

// Serves the confirm button and the tap outside alike. It slides the chooser away, then loads the
// first hooked card, if there is one.
void MeltingCards::closeScrollLayer(eng::Object*) {
    if (!chooser_) return;
    dimLayer_->setVisible(false);
    outsideItem_->setVisible(false);
    chooser_->stopAllActions();
    chooser_->runAction(eng::MoveTo::create(kChooserSlideSeconds, kChooserHidden));
    if (chooser_->hookedIds().empty()) return;
    const int chosen = chooser_->hookedIds().front();
    for (const auto& face : chooser_->allCards()) {
        if (face->baseId != chosen) continue;
        // Picking the card already on screen does nothing, so the amounts entered for it are kept;
        // initCard would reset them.
        if (chosen != cardId_) initCard(face->baseId, face->level, face->hierarchy, face->exp);
        return;
    }
    eng::log("the chosen card %d has no face in the chooser", chosen);
}

void MeltingCards::initCard(int cardId, int level, int hierarchy, int experience) {
    if (cardId == 0) return;
    // The new face is built before the old one is removed. If that fails, the screen keeps its
    // card, its cell and its counts.
    CardLayer* face = CardLayer::create(cardId, level, hierarchy, cardId, experience, 3, false);
    if (!face) {
        eng::log("card %d has no face: the upgrade screen keeps its card", cardId);
        return;
    }
    cardContainer_->removeAllChildrenWithCleanup(true);
    face->setTag(kCardFaceTag);
    face->setScale(kCardFaceScale);
    const eng::Point centre = fromWindowCentre(kCardFaceFromCentre);
    const eng::Size size = face->getContentSize();
    face->setPosition({centre.x - size.width / 2, centre.y - size.height / 2});
    if (face->cardItem) face->cardItem->setEnabled(false);
    cardContainer_->addChild(face);
    // The card's state is read back from the face and not from the arguments, so the labels and
    // the preview work with the values the face settled on. These fields must be set before the
    // calls below, which depend on them.
    level_ = face->level;
    cardId_ = face->baseId;
    experience_ = face->exp;
    elementCode_ = face->type;
    attack_ = face->attack;
    hp_ = face->hp;
    star_ = face->star;
    hierarchy_ = face->hierarchy;

    // Takes away either the placeholder menu or the previous card's cell, since both carry this
    // tag. Stones belong to one card, so each load makes a new cell.
    removeChildByTag(kStoneCellTag, true);
    if (PropsBox* cell = PropsBox::createLingShi(cardId_, 0)) {
        cell->setAnchorPoint({0, 0});
        cell->setPosition(layout::designPoint(kStoneCellAt));
        cell->setScale(kStoneCellScale);
        cell->setTag(kStoneCellTag);
        if (cell->menuItem) {
            cell->menuItem->setTag(kStoneCellTag);
            cell->menuItem->setTarget(this, &MeltingCards::clickElementButtonAfter);
        }
        addChild(cell);
    }
    // Cleared so that the click below is not dismissed as a repeat of the current material.
    // Without it, a new card of the same element would keep the old selection without setting the
    // slider's range again.
    selectedMaterial_ = 0;
    for (int material = 1; material <= 5; ++material) setImages(elementButton(material), false);
    // Preselects the card's own element. The tens digit of the code is the material number, so a
    // code of 32 would select button 3, water. If there is no such button, the sender is null and
    // nothing gets selected.
    clickElementButtonAfter(elementButton(elementCode_ / 10));
    infoLabel();
    // Comes last because the click above may load a count left over from the previous card; this
    // zeroes the counts, boxes, slider and preview.
    resetClose(nullptr);
}

// Writes the card's own values and plain zeros for experience gained and cost.
// upgradeInformationDisplay later overwrites those two, and it alone fills the gain labels 36 to
// 38.
void MeltingCards::infoLabel() {
    const struct { int tag; std::string text; } rows[] = {
        {30, std::to_string(level_)}, {31, "0"}, {32, std::to_string(attack_)}, {33, "0"}, {34, std::to_string(hp_)},
    };
    for (const auto& row : rows)
        if (eng::LabelTTF* l = infoLabel(row.tag)) l->setString(row.text);
    cardInfoLabel(level_, experience_, star_);
}

void MeltingCards::cardInfoLabel(int level, long long experience, int star) {
    nextLevelNeed_ = backNeedExp(level, star);
    // Two 64-bit numbers with signs, the slash and the terminator need at most 42 characters, so
    // 64 is enough. Experience 120 with 300 needed reads "120/300".
    char text[64];
    std::snprintf(text, sizeof text, "%lld/%lld", experience, nextLevelNeed_);
    experienceLabel_->setString(text);
    experienceBar_->setPercentage(BarPercent::of(experience, nextLevelNeed_));
}

// ---- Materials ----

void MeltingCards::clickElementButtonAfter(eng::Object* sender) {
    if (!hasCard()) {
        MyListener::sharedListener()->addPopBox(kChooseCardFirstText);
        return;
    }
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    // Lit before the test for a repeated tap, so tapping the selected material again leaves it
    // looking selected.
    setImages(item, true);
    const int material = item->getTag();
    if (material == selectedMaterial_ || material < 1 || material > UpgradeRules::kMaterialCount) return;
    setImages(materialItem(selectedMaterial_), false);
    // Must be set before the slider moves: sliderAction writes the slider's value to
    // selectedMaterial_, and the old number would give the previous material this one's count.
    selectedMaterial_ = material;
    setSliderRange(stock(material), count(material));
}

// With an old range of 0 to 5 and a new count of 40, setting the value first would leave 5. The
// final setValue is not muted, so a callback it raises passes through sliderAction and brings the
// count, box and preview into line.
void MeltingCards::setSliderRange(int stockCount, int value) {
    // The range first, quietly: clamping the new material's count into the old material's
    // range would lose it.
    adjustingSlider_ = true;
    slider_->setMaximumValue(static_cast<float>(stockCount > 0 ? stockCount : 0));
    if (stockCount > 0) slider_->setMinimumValue(0);
    adjustingSlider_ = false;
    slider_->setValue(static_cast<float>(value));
}

void MeltingCards::sliderAction(float value) {
    if (adjustingSlider_) return;
    if (selectedMaterial_ != 0) {
        // The fraction is cut off, so 7.9 counts as 7, and negative values become 0. The cap is
        // read fresh from the stock: with 5 held, a value of 7 gives 5.
        int n = value > 0 ? static_cast<int>(value) : 0;
        const int cap = stock(selectedMaterial_);
        if (n > cap) n = cap > 0 ? cap : 0;
        setCount(selectedMaterial_, n);
    }
    refreshPreview();
}

// Keeps a count and its edit box in step. It does not compare n with the stock; sliderAction and
// cutAddClose cap it before calling.
void MeltingCards::setCount(int material, int n) {
    if (material < 1 || material > UpgradeRules::kMaterialCount) return;
    counts_[static_cast<std::size_t>(material - 1)] = n;
    if (eng::EditBox* box = editBox(material)) box->setText(std::to_string(n));
}

void MeltingCards::cutAddClose(eng::Object* sender) {
    MyListener* listener = MyListener::sharedListener();
    if (!hasCard()) {
        listener->addPopBox(kChooseCardText);
        return;
    }
    if (selectedMaterial_ == 0) {
        listener->addPopBox(kChooseMaterialText);
        return;
    }
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int tag = item ? item->getTag() : 0;
    int n = count(selectedMaterial_);
    if (tag == kMinusTag) {
        n = n > 0 ? n - 1 : 0;
    } else if (tag == kPlusTag) {
        const int cap = stock(selectedMaterial_);
        // With 5 in stock, going from 4 to 5 passes; the next press tests 6 > 5, shows the popup
        // and keeps 5. The popup's text depends on whether stones or an element ran out.
        if (n + 1 > cap) {
            listener->addPopBox(selectedMaterial_ == UpgradeRules::kStones ? kTooFewStonesText : kTooFewElementsText);
            n = cap > 0 ? cap : 0;
        } else {
            ++n;
        }
    } else {
        return;
    }
    setCount(selectedMaterial_, n);
    // The count is already stored, so the slider is moved with its callback muted; otherwise
    // sliderAction would handle the same step a second time.
    adjustingSlider_ = true;
    slider_->setValue(static_cast<float>(n));
    adjustingSlider_ = false;
    refreshPreview();
}

void MeltingCards::editBoxEditingDidBegin(eng::EditBox* box) {
    // Clears the initial zero, so that typing 5 gives "5" and not "05".
    if (box && box->getText() == "0") box->setText("");
}

void MeltingCards::editBoxTextChanged(eng::EditBox* box, const std::string& text) {
    const EditBoxRow* row = box ? editBoxRowByTag(box->getTag()) : nullptr;
    if (!row) return;
    const int material = row->material;
    // The text is judged against this material's stock, which need not be the selected material: a
    // box can be edited while the slider serves another one.
    const UpgradeRules::Typed typed = UpgradeRules::readTyped(text, stock(material));
    switch (typed.kind) {
        case UpgradeRules::Typed::Kind::NotDigits:
            MyListener::sharedListener()->addPopBox(kDigitsOnlyText);
            // After the popup, wrong characters are treated like an empty box: the count becomes 0
            // and the box shows "0".
            [[fallthrough]];
        case UpgradeRules::Typed::Kind::Empty:
            setCount(material, 0);
            refreshPreview();
            return;
        case UpgradeRules::Typed::Kind::Zero:
        case UpgradeRules::Typed::Kind::Count:
            break;
    }
    // A positive amount needs a card. A typed zero is let through, since it changes nothing that
    // would be spent.
    if (typed.kind == UpgradeRules::Typed::Kind::Count && !hasCard()) {
        box->setText("0");
        MyListener::sharedListener()->addPopBox(kChooseCardText);
        return;
    }
    setCount(material, typed.count);
    refreshPreview();
    // The slider shows only the selected material, so typing in another box leaves it alone.
    if (material == selectedMaterial_) {
        adjustingSlider_ = true;
        slider_->setValue(static_cast<float>(typed.count));
        adjustingSlider_ = false;
    }
}

// ---- Preview ----

void MeltingCards::refreshPreview() {
    // counts_ is in material order, which matches the parameters: metal, wood, water, fire, earth,
    // stones.
    upgradeInformationDisplay(elementCode_, counts_[0], counts_[1], counts_[2], counts_[3], counts_[4], counts_[5]);
}

void MeltingCards::upgradeInformationDisplay(int elementCode, int metal, int wood, int water, int fire, int earth,
                                             int stones) {
    if (!hasCard()) return;
    const UpgradeRules::Materials materials{metal, wood, water, fire, earth, stones};
    UpgradeRules::Card card;
    card.level = level_;
    card.experience = experience_;
    card.star = star_;
    card.elementCode = elementCode;
    card.hierarchy = hierarchy_;
    // Base attack and hit points come from the card's template, found by cardId_. If no template
    // is found, both keep the defaults of UpgradeRules::Card and the preview still runs.
    if (const eng::Dictionary* entry = CardLevelUp::findTemplate(cardGlobal_array.get(), cardId_)) {
        card.baseAttack = entry->intForKey("attack");
        card.baseHp = entry->intForKey("hp");
    }
    const UpgradeRules::Preview p = UpgradeRules::preview(materials, UpgradeRules::Rates::fromRules(dataGlobal_dic.get()), card);
    // Kept for remindsOkCallBack, which compares it with the player's copper, so the cost checked
    // is the one last shown.
    copperCost_ = p.copperCost;
    if (eng::LabelTTF* cost = infoLabel(33)) {
        cost->setString("-" + numConver(copperCost_));
        // Red only when copper is short: a cost of 500 is red with 499 held and normal with
        // exactly 500.
        cost->setColor(UserInfo::shareSingleton()->copper < copperCost_ ? kShortColour : kTextColour);
    }
    const struct { int tag; std::string text; } rows[] = {
        {31, "+" + std::to_string(p.experienceGained)},
        {36, "(+" + std::to_string(p.levelsGained) + ")"},
        {37, "(+" + std::to_string(p.attackGained) + ")"},
        {38, "(+" + std::to_string(p.hpGained) + ")"},
    };
    for (const auto& row : rows)
        if (eng::LabelTTF* l = infoLabel(row.tag)) l->setString(row.text);
}

// The reset button's handler, also called with null after a card is loaded and after an upgrade.
// The selected material is left as it is.
void MeltingCards::resetClose(eng::Object*) {
    counts_ = {};
    // Cleared here as well, because the preview returns early when there is no card and would
    // leave the old cost standing.
    copperCost_ = 0;
    for (eng::EditBox* box : editBoxes_)
        if (box) box->setText("0");
    upgradeInformationDisplay(elementCode_, 0, 0, 0, 0, 0, 0);
    adjustingSlider_ = true;
    slider_->setValue(0);
    adjustingSlider_ = false;
}

// ---- Upgrade ----

void MeltingCards::saveClose(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    if (!hasCard()) {
        listener->addPopBox(kChooseCardText);
        return;
    }
    bool any = false;
    for (int n : counts_) any = any || n > 0;
    if (!any) {
        listener->addPopBox(kAddMaterialText);
        return;
    }
    // The warning box may still be open when this screen goes, so the confirm handler is bound
    // weakly.
    listener->addWarnBox(kConfirmText, eng::bindWeak(this, &MeltingCards::remindsOkCallBack));
}

void MeltingCards::remindsOkCallBack(eng::Object* sender) {
    WarnBox::closeHolding(sender);
    // Copper is checked only after the player confirms; too little stops the request, and the
    // entered amounts stay for another try.
    if (UserInfo::shareSingleton()->copper < copperCost_) {
        MyListener::sharedListener()->addPopBox(kTooLittleCopperText);
        return;
    }
    dataTransmit();
}

// Sends the card and its six amounts without touching counts_: levelCardCallBack still needs them
// to take the spent materials off the stock.
void MeltingCards::dataTransmit() {
    RequestParam params;
    params.addParam("cardId", std::to_string(cardId_));
    params.addParam("cardSoul", std::to_string(count(UpgradeRules::kStones)));
    params.addParam("earthEle", std::to_string(count(5)));
    params.addParam("fireEle", std::to_string(count(4)));
    params.addParam("goldEle", std::to_string(count(1)));
    params.addParam("waterEle", std::to_string(count(3)));
    params.addParam("woodEle", std::to_string(count(2)));
    MyListener* listener = MyListener::sharedListener();
    // Taken again before sending, so that registry.meltingCards names this screen even if another
    // one has held the slot since initScreen.
    slot_.take(listener->registry.meltingCards, this);
    listener->sendRequest(serverUrl_str + kUpgradeTag, kUpgradeTag, true, params.toString("&"));
}

void MeltingCards::levelCardCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    // The calls below reach other screens and could drop the last reference to this one; the guard
    // keeps it alive until the method ends.
    eng::KeepAlive alive(this);
    MyListener* listener = MyListener::sharedListener();
    if (CardsIntroduce* cardScreen = listener->registry.cardsIntroduce) {
        // The card screen gets the same reply object, so the card's id is written into it first to
        // tell that screen which card changed.
        reply->setDouble(cardId_, "cardId");
        cardScreen->upLevelCallBack(reply);
    }
    // Worked out once, before settingQty changes the cell's count and resetClose clears the
    // amount: 30 held and 12 sent leave 18. The same figure goes to the cell, the player's card
    // row and the chooser.
    const int stonesLeft = stock(UpgradeRules::kStones) - count(UpgradeRules::kStones);
    if (PropsBox* cell = stoneCell()) cell->settingQty(stonesLeft);
    if (eng::Dictionary* owned = findRow(UserInfo::shareSingleton()->cards.get(), cardId_, "baseId"))
        owned->setDouble(stonesLeft, "soul");

    if (reply->hasKey("cardExp")) {
        experience_ = reply->int64ForKey("cardExp");
    } else {
        eng::log("card!updateCard reply without cardExp: the experience stays");
    }
    if (reply->hasKey("addedCopper")) listener->gainCopper(reply->intForKey("addedCopper"));
    // Level and copper follow the same rule as the experience above: a key absent from the reply
    // leaves the current value in place.
    if (reply->hasKey("cardLevel")) level_ = reply->intForKey("cardLevel");
    cardInfoLabel(level_, experience_, star_);

    for (int material = 1; material <= 5; ++material) {
        if (count(material) <= 0) continue;
        // The reply is not read for elements, so the amounts sent are taken off here as negative
        // gains. The label is refreshed afterwards because it reads the new stock.
        listener->gainEle(material, -count(material));
        showStockLabel(material);
    }
    if (CardPackageLayer* editor = listener->registry.cardPackageLayer) editor->refreshCoinLabel();
    // Only now may the counts be cleared, as the stones and elements above were worked out from
    // them.
    resetClose(nullptr);
    // Emptied on each reply, so the level-up popup shows this upgrade and none before it.
    levelUpRecords_->removeAllObjects();

    CardLayer* face = cardFace();
    if (!face) return;
    const int experience = static_cast<int>(experience_);
    if (eng::Dictionary* record = listener->gainCard(cardId_, level_, experience)) levelUpRecords_->addObject(record);
    face->upCardAnimation();
    // A second reply within the delay replaces the pending popup instead of adding another one.
    unschedule("cardUpAction");
    eng::WeakRef<MeltingCards> weak(this);
    scheduleOnce("cardUpAction", [weak](float dt) {
        if (MeltingCards* screen = weak.get()) screen->cardUpAction(dt);
    }, kLevelUpPopupDelay);
    face->levelAnExpSet(level_, experience);
    if (chooser_) chooser_->refreshCard(cardId_, level_, experience, -1, stonesLeft);
    // The card's attack and hit points at its new level, as its face shows them.
    attack_ = face->attack;
    hp_ = face->hp;
    infoLabel();
}

void MeltingCards::cardUpAction(float) {
    // No record means gainCard reported nothing for this upgrade, so there is no popup.
    if (levelUpRecords_->count() == 0) return;
    UpLevelLayer* popup = UpLevelLayer::createCardUpLevel(levelUpRecords_.get(), nullptr);
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!popup || !scene) return;
    popup->boxLayer->setScale(0);
    // Added to the running scene and not to this layer, so it lies above whatever is on screen
    // when the delay ends.
    scene->addChild(popup, kLevelUpPopupZ);
}

void MeltingCards::clickHelpMenuAfter(eng::Object*) { addChild(RuleLayer::create(kHelpKey, ""), kHelpZ); }

void MeltingCards::closeButtonAfter(eng::Object*) {
    // Back to the card screen that pushed this one; a pop with nothing under it would end the game.
    eng::Director& director = eng::Director::instance();
    // Both conditions count: the card screen must be registered and a scene must lie beneath this
    // one. Otherwise this scene is replaced by the board map.
    if (MyListener::sharedListener()->registry.cardsIntroduce && director.sceneStackSize() > 1) {
        director.popScene();
        return;
    }
    eng::Scene* board = MyListener::sharedListener()->links.boardMapScene();
    if (!board) {
        eng::log("no board map to return to from the upgrade screen, it stays");
        return;
    }
    eng::TextureCache::instance().removeUnusedTextures();
    director.replaceSceneWithFade(board, kSceneFadeSeconds);
}
