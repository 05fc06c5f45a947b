#include "Cards/CardPackageLayer.h"

#include <cstdio>

#include "Cards/CardScrollLayer.h"
#include "Cards/CurrentDeck.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Other/CardHeadLayer.h"
#include "Other/CardRules.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TableView.h"

namespace {
using layout::button;
using layout::picture;

// ---- First stage ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/FSBtitle.png";
constexpr int kNoticeZ = 99;
constexpr float kStockBarBelowTop = 125;
const std::vector<layout::Row> kFrameRows = {
    picture("InterfaceUI/FSB/beijing1.png", {0, kStockBarBelowTop}).fromTopCentre(),
    picture("InterfaceUI/FSB/beijing5.png", {320, 687}).inDesign(),
    picture("InterfaceUI/FSB/beijing6.png", {320, 540}).inDesign(),
};
constexpr float kArrowFromEdge = 15;
const char* const kLeftArrow = "InterfaceUI/FSB/arrowL.png";
const char* const kRightArrow = "InterfaceUI/FSB/arrowR.png";
// The stock labels: metal, wood, water, fire, earth, copper, 94 apart from 250 left of the centre.
constexpr float kStockFirstFromCentre = -250;
constexpr float kStockStep = 94;
const eng::Color3B kTextColour{139, 100, 50};
constexpr float kStockFontSize = 23;
constexpr float kFireFontSize = 22;

// ---- Second stage ----
constexpr float kChooserBelowScreen = 80;
constexpr int kChooserZ = 2;
constexpr int kButtonsZ = 1;
const char* const kClose[] = {"InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png"};
const char* const kDeckButton[] = {"InterfaceUI/FSB/blueBt1.png", "InterfaceUI/FSB/blueBt2.png"};
const char* const kDeckName = "InterfaceUI/FSB/ButtonTxt/CardGroup/%d.png";
const eng::Point kCloseFromTopRight{40, 39};
const eng::Point kDeckButtonFromTopRight{100, 190};
const std::vector<layout::Row> kButtonRows = {
    picture("InterfaceUI/FSB/beijing3.png", {320, 400}).inDesign(),
    button(kClose[0], kClose[1], kCloseFromTopRight).fromTopRight(),
    button(kDeckButton[0], kDeckButton[1], kDeckButtonFromTopRight).fromTopRight(),
};
const char* const kSave[] = {"InterfaceUI/FSB/saveBt1.png", "InterfaceUI/FSB/saveBt2.png",
                             "InterfaceUI/FSB/saveBt3.png"};
const eng::Point kSaveFromRightBottom{105, 45};
constexpr int kSaveZ = 2;
constexpr unsigned char kShadeOpacity = 120;
constexpr float kCountFontSize = 25;
constexpr float kCountFromLeft = 200;

// ---- Deck table ----
constexpr float kTableNarrower = 68;
constexpr float kTableHeight = 145;
const eng::Point kTableAt{33, 615};  // x on the window, y a design point
const eng::Size kCellSize{120, 115};
const eng::Point kHeadAt{8, 15};
const char* const kEmptyHead = "InterfaceUI/FSB/emptyHeadBox.png";
const eng::Point kEmptyHeadAt{62, 67};
constexpr int kHeadTagBase = 101;

// ---- Deck popup ----
constexpr unsigned char kDimOpacity = 120;
constexpr int kPopupZ = 3;
const char* const kPopupBox = "InterfaceUI/FSB/popBox1.png";
constexpr float kPopupInset = 60;
constexpr float kPopupWider = 15;
constexpr float kPopupHeight = 335;
constexpr float kPopupBelowName = 27;
constexpr float kDeckButtonStep = 57;

// ---- Card screen and share ----
const char* const kShare[] = {"InterfaceUI/ControlPic/Share0.png", "InterfaceUI/ControlPic/Share1.png"};
constexpr float kShareScale = 0.8f;
const eng::Point kShareFromTopLeft{45, 47};
constexpr int kShareMenuPriority = -130;

// ---- Texts and requests ----
const char* const kSavedText = "保存成功";
const char* const kSaveTag = "card!setFightCards";
const char* const kDefaultDeckTag = "card!setDefaultDeck";
constexpr float kSceneFadeSeconds = 0.2f;

std::string countText(int size, int capacity) {
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d", size, capacity);
    return text;
}

}  // namespace

eng::Scene* CardPackageLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (CardPackageLayer* layer = create()) scene->addChild(layer);
    return scene;
}

CardPackageLayer* CardPackageLayer::create() {
    auto* layer = new CardPackageLayer();
    if (!layer->initEditor()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CardPackageLayer::~CardPackageLayer() {
    MyListener* listener = MyListener::sharedListener();
    ScreenRegistry::leave(listener->registry.cardPackageLayer, this);
    listener->removeTexturesScheduler();
}

bool CardPackageLayer::initEditor() {
    if (!eng::Layer::init()) return false;
    MyListener* listener = MyListener::sharedListener();
    listener->registry.coinAnGoldLayer = nullptr;
    const UserInfo* player = UserInfo::shareSingleton();
    InfoScrollbar* notices = InfoScrollbar::create();
    notices->setVisible(player->broadcast && player->shownNoticeIndex < static_cast<int>(player->broadcast->count()));
    addChild(notices, kNoticeZ);
    global_createBg_title(this, kBackground, kTitle);
    const layout::Placed frame = layout::place(this, kFrameRows);
    const eng::Size window = eng::Director::instance().winSize();
    // The arrows stand by the window's side edges, level with the table bar.
    eng::Node* tableBar = frame.at(1);
    for (int side = 0; side < 2; ++side) {
        eng::Sprite* arrow = eng::Sprite::create(side == 0 ? kLeftArrow : kRightArrow);
        arrow->setPosition({side == 0 ? kArrowFromEdge : window.width - kArrowFromEdge, tableBar->getPosition().y});
        addChild(arrow);
    }
    addStockLabels();
    listener->registry.cardPackageLayer = this;
    return true;
}

void CardPackageLayer::addStockLabels() {
    std::vector<layout::Row> labels;
    for (int i = 0; i < 6; ++i) {
        const bool copper = i == 5;
        const float size = i == 3 ? kFireFontSize : kStockFontSize;
        labels.push_back(layout::label("", "Arial", size, {kStockFirstFromCentre + kStockStep * static_cast<float>(i), kStockBarBelowTop},
                                       1, copper ? kCopperLabelTag : kFirstElementLabelTag + i, {0, 0.5f})
                             .fromTopCentre()
                             .withColour(kTextColour));
    }
    layout::place(this, labels);
    refreshCoinLabel();
}

void CardPackageLayer::refreshCoinLabel() {
    const UserInfo* p = UserInfo::shareSingleton();
    const int stocks[] = {p->goldEle, p->woodEle, p->waterEle, p->fireEle, p->earthEle};
    for (int i = 0; i < 5; ++i)
        if (auto* label = dynamic_cast<eng::LabelTTF*>(getChildByTag(kFirstElementLabelTag + i)))
            label->setString(numConver(stocks[i]));
    if (auto* label = dynamic_cast<eng::LabelTTF*>(getChildByTag(kCopperLabelTag))) label->setString(numConver(p->copper));
}

// ---- Second stage ----

void CardPackageLayer::delayInit() {
    if (delayInitDone_) return;
    delayInitDone_ = true;
    addChooser();
    addButtons();
    const UserInfo* player = UserInfo::shareSingleton();
    workingDecks_.build(*player);
    addDeckTable();
    // The chooser starts with the edited deck's cards hooked (the stored current deck, less
    // the ids of cards the player no longer owns).
    chooser_->settingHookCard(workingDecks_.baseIds(editedDeck_));
    refreshCount();
    saveButton_->setEnabled(false);
    MyListener::sharedListener()->registry.cardPackageLayer = this;
    if (newbieLayoutId_int >= 1) addTutorialOverlay();
}

void CardPackageLayer::addTutorialOverlay() {
    MyListener* listener = MyListener::sharedListener();
    eng::Node* overlay = listener->links.tutorialOverlay(newbieLayoutId_int);
    if (!overlay) return;
    tutorialOverlay_ = overlay;
    addChild(overlay, kTutorialZ);
    listener->links.tutorialNextLayout(overlay);
}

void CardPackageLayer::addChooser() {
    chooser_ = CardScrollLayer::create(true, false);
    chooser_->setShowHookedInDeckView(true);
    chooser_->setAnchorPoint({0.5f, 0});
    chooser_->setPosition(layout::designPoint(0, -kChooserBelowScreen));
    chooser_->setHost(this);
    addChild(chooser_, kChooserZ);
}

void CardPackageLayer::addButtons() {
    const layout::Placed placed = layout::place(this, kButtonRows, {kButtonsZ, 0});
    closeButton_ = placed.get<eng::MenuItemImage>(1);
    closeButton_->setTarget(this, &CardPackageLayer::closeLayer);
    deckButton_ = placed.get<eng::MenuItemImage>(2);
    deckButton_->setTarget(this, &CardPackageLayer::selectCardGroupAddLayer);
    editedDeck_ = CurrentDeck::deckNumber(*UserInfo::shareSingleton());
    showDeckName();

    const eng::Size window = eng::Director::instance().winSize();
    saveButton_ = eng::MenuItemImage::create(kSave[0], kSave[1], kSave[2]);
    saveButton_->setPosition({window.width - kSaveFromRightBottom.x, kSaveFromRightBottom.y});
    saveButton_->setTarget(this, &CardPackageLayer::seveCard);
    eng::Menu* saveMenu = layout::menuAtOrigin(eng::Menu::create(), 0);
    saveMenu->addChild(saveButton_);
    addChild(saveMenu, kSaveZ);
    const eng::Size saveSize = saveButton_->getContentSize();
    eng::LayerColor* shade = eng::LayerColor::create({0, 0, 0, kShadeOpacity}, saveSize.width, saveSize.height);
    shade->setPosition({saveButton_->getPosition().x - saveSize.width / 2, saveButton_->getPosition().y - saveSize.height / 2});
    shade->setVisible(false);
    shade->setTag(kSaveShadeTag);
    addChild(shade, kSaveZ);
    saveShade_ = shade;

    countLabel_ = eng::LabelTTF::create(countText(0, UserInfo::shareSingleton()->cardCaps), "Arial", kCountFontSize);
    countLabel_->setPosition({kCountFromLeft, deckButton_->getPosition().y});
    addChild(countLabel_, kButtonsZ);
}

void CardPackageLayer::showDeckName() {
    deckButton_->removeChildByTag(kDeckNameTag, true);
    const std::string name = numberedName(kDeckName, editedDeck_);
    layout::placeOn(deckButton_, {picture(name.c_str(), {0, 0}, 1, kDeckNameTag).fromCentre()});
}

void CardPackageLayer::addDeckTable() {
    const eng::Size window = eng::Director::instance().winSize();
    deckTable_ = eng::TableView::create(this, {window.width - kTableNarrower, kTableHeight});
    deckTable_->setDirection(eng::ScrollViewDirection::Horizontal);
    deckTable_->setDelegate(static_cast<eng::TableViewDelegate*>(this));
    deckTable_->setPosition({kTableAt.x, layout::designPoint(kTableAt).y});
    addChild(deckTable_, 1);
    deckTable_->reloadData();
}

void CardPackageLayer::refreshCount() {
    if (countLabel_) countLabel_->setString(countText(deckSize(), UserInfo::shareSingleton()->cardCaps));
}

void CardPackageLayer::reloadDeckTable() {
    if (deckTable_) deckTable_->reloadData();
}

// ---- Deck table ----

unsigned CardPackageLayer::numberOfCellsInTableView(eng::TableView*) {
    const int capacity = UserInfo::shareSingleton()->cardCaps;
    return capacity > 0 ? static_cast<unsigned>(capacity) : 0;
}

eng::Size CardPackageLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

eng::TableViewCell* CardPackageLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    cell->removeAllChildrenWithCleanup(true);
    const auto& deck = workingDecks_.deck(editedDeck_);
    if (idx < deck.size()) {
        const eng::Dictionary& card = *deck[idx];
        CardHeadLayer* head = CardHeadLayer::create(card.intForKey("baseId"), card.intForKey("level"),
                                                    card.intForKey("hierarchy"), kHeadTagBase + static_cast<int>(idx),
                                                    card.intForKey("experience"), 1);
        if (head) {
            // The cell's touch opens the card; the head's own item takes none.
            head->headItem->setEnabled(false);
            head->setPosition(kHeadAt);
            head->setTag(kHeadTag);
            cell->addChild(head);
        }
    } else {
        eng::Sprite* empty = eng::Sprite::create(kEmptyHead);
        empty->setPosition(kEmptyHeadAt);
        cell->addChild(empty);
    }
    return cell;
}

void CardPackageLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const auto& deck = workingDecks_.deck(editedDeck_);
    if (!cell || !cell->getChildByTag(kHeadTag) || cell->getIdx() >= deck.size()) return;
    openCardScreen(*deck[cell->getIdx()]);
}

void CardPackageLayer::openCardScreen(const eng::Dictionary& card) {
    MyListener* listener = MyListener::sharedListener();
    const int baseId = card.intForKey("baseId");
    const int star = CardRules::plainValues(baseId, 0, 0).star;
    eng::Node* screen = listener->links.cardsIntroduce(baseId, card.intForKey("level"), star,
                                                       card.intForKey("experience"), card.intForKey("hierarchy"), true,
                                                       1, true);
    if (!screen) return;
    addChild(screen, kCardScreenZ);
    eng::MenuItemImage* share = eng::MenuItemImage::create(kShare[0], kShare[1]);
    share->setScale(kShareScale);
    share->setPosition({kShareFromTopLeft.x, eng::Director::instance().winSize().height - kShareFromTopLeft.y});
    share->setTarget(listener, &MyListener::shareMenuItemClick);
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create(), kShareMenuPriority);
    menu->addChild(share);
    screen->addChild(menu);
}

// ---- Editing ----

void CardPackageLayer::enableSaveButton() {
    if (saveButton_) saveButton_->setEnabled(true);
}

void CardPackageLayer::setSaveButtonShade(bool shade) {
    if (saveShade_) saveShade_->setVisible(shade);
}

void CardPackageLayer::groupAddCard(int baseId, bool add) {
    const UserInfo& player = *UserInfo::shareSingleton();
    if (add) {
        workingDecks_.add(editedDeck_, baseId, newbieLayoutId_int != 0, player);
    } else {
        workingDecks_.remove(editedDeck_, baseId);
    }
    reloadDeckTable();
    refreshCount();
}

// ---- Decks ----

void CardPackageLayer::selectCardGroupAddLayer(eng::Object*) {
    if (getChildByTag(kPopupTag)) return;
    const eng::Size window = eng::Director::instance().winSize();
    eng::Layer* popup = eng::Layer::create();
    popup->setTag(kPopupTag);
    popup->addChild(eng::LayerColor::create({0, 0, 0, kDimOpacity}, window.width, window.height));
    eng::MenuItem* outside = eng::MenuItem::createWithSize(window);
    outside->setAnchorPoint({0, 0});
    outside->setPosition({0, 0});
    outside->setTarget(this, &CardPackageLayer::removePopLayer);
    eng::Menu* outsideMenu = layout::menuAtOrigin(eng::Menu::create(), eng::kMenuDefaultPriority + 1);
    outsideMenu->addChild(outside);
    popup->addChild(outsideMenu);

    eng::Scale9Sprite* box = eng::Scale9Sprite::create(kPopupBox);
    const float width = box->getContentSize().width + kPopupWider;
    box->setPreferredSize({width, kPopupHeight});
    box->setAnchorPoint({0.5f, 1});
    const eng::Point name = deckButton_->getPosition();
    box->setPosition({name.x, name.y - deckButton_->getContentSize().height / 2 - kPopupBelowName});
    popup->addChild(box);
    MyMenu* decks = MyMenu::create();
    decks->highPriority = true;
    decks->setAnchorPoint({0, 0});
    decks->setPosition({0, 0});
    for (int d = 1; d <= WorkingDecks::kDeckCount; ++d) {
        eng::MenuItemImage* item = eng::MenuItemImage::create(kDeckButton[0], kDeckButton[1]);
        item->setTag(d);
        item->setPosition({width / 2, kPopupHeight - kPopupInset - kDeckButtonStep * static_cast<float>(d - 1)});
        item->setTarget(this, &CardPackageLayer::selectCardGroup);
        eng::Sprite* deckName = eng::Sprite::create(numberedName(kDeckName, d));
        deckName->setPosition({item->getContentSize().width / 2, item->getContentSize().height / 2});
        item->addChild(deckName);
        decks->addChild(item);
    }
    box->addChild(decks);
    addChild(popup, kPopupZ);
}

void CardPackageLayer::removePopLayer(eng::Object*) {
    eng::KeepAlive alive(this);
    const eng::RefPtr<eng::Node> popup(getChildByTag(kPopupTag));
    removeChildByTag(kPopupTag, true);
}

void CardPackageLayer::selectCardGroup(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int deck = item ? item->getTag() : 0;
    removePopLayer(sender);
    if (deck < 1 || deck > WorkingDecks::kDeckCount || deck == editedDeck_) return;
    // Unsaved edits of every deck stay in the working decks.
    chooser_->settingHookCard(workingDecks_.baseIds(deck));
    editedDeck_ = deck;
    UserInfo::shareSingleton()->defaultDeck = deck;
    reloadDeckTable();
    refreshCount();
    showDeckName();
    RequestParam params;
    params.addParam("deck", std::to_string(deck));
    MyListener::sharedListener()->sendRequest(serverUrl_str + kDefaultDeckTag, kDefaultDeckTag, true,
                                              params.toString("&"));
}

void CardPackageLayer::seveCard(eng::Object*) {
    RequestParam params;
    params.addParam("cardIds", workingDecks_.wireFormat());
    MyListener* listener = MyListener::sharedListener();
    listener->registry.cardPackageLayer = this;
    listener->sendRequest(serverUrl_str + kSaveTag, kSaveTag, true, params.toString("&"));
}

void CardPackageLayer::saveCardCallBack(eng::Dictionary*) {
    if (saveButton_) saveButton_->setEnabled(false);
    UserInfo::shareSingleton()->decks = workingDecks_.storedForm();
    MyListener* listener = MyListener::sharedListener();
    if (newbieLayoutId_int == kTutorialSaveStep && tutorialOverlay_) {
        // The tutorial's save: its box waits for its button, which leaves the editor.
        newbieLayoutId_int = kTutorialAfterSaveStep;
        listener->addPopBox(kSavedText, eng::bindWeak(this, &CardPackageLayer::closeLayer), false, 1, true);
        return;
    }
    listener->addPopBox(kSavedText);
}

void CardPackageLayer::closeLayer(eng::Object* sender) {
    eng::Scene* next = currentScene_int == SceneCode::kZhuXianZhen
                           ? MyListener::sharedListener()->links.zhuXianZhenScene(0)
                           : MyListener::sharedListener()->links.boardMapScene();
    if (!next) {
        eng::log("no scene to return to from the deck editor, it stays");
        return;
    }
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) button->setEnabled(false);
    eng::KeepAlive alive(this);
    if (chooser_) chooser_->removeFromParentAndCleanup(true);
    chooser_ = nullptr;
    if (deckTable_) deckTable_->removeFromParentAndCleanup(true);
    deckTable_ = nullptr;
    eng::TextureCache::instance().removeUnusedTextures();
    MyListener::sharedListener()->registry.coinAnGoldLayer = nullptr;
    eng::Director::instance().replaceSceneWithFade(next, kSceneFadeSeconds);
}
