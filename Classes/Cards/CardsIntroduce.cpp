#include "Cards/CardsIntroduce.h"

#include <cstdio>

#include "Cards/CardAdvancePanel.h"
#include "Cards/CardAdvanceRules.h"
#include "Cards/CardComb.h"
#include "Cards/CardPackageLayer.h"
#include "Cards/CardScrollLayer.h"
#include "Cards/MeltingCards.h"
#include "Frame/BarPercent.h"
#include "Frame/CardLevelUp.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/RuleFormulas.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/BYGraySprite.h"
#include "Other/CardLayer.h"
#include "Other/CardRules.h"
#include "Other/Layout.h"
#include "Other/MyMenu4.h"
#include "Other/UpLevelLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {
using layout::button;
using layout::picture;

// ---- Frame, from the window centre ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/CardDetailed/CardTitle.png";
const char* const kClose[] = {"InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png"};
const eng::Point kCloseFromTopRight{40, 39};
constexpr int kPictureDialogTag = 1;
constexpr int kLowerDialogTag = 2;
const std::vector<layout::Row> kDecorationRows = {
    picture("InterfaceUI/CardDetailed/dress2.png", {170, 370}).fromCentre(),
    picture("InterfaceUI/CardDetailed/dress3.png", {-190, -120}).fromCentre(),
    picture("InterfaceUI/CardDetailed/dress1.png", {210, -162}, 2).fromCentre(),
    picture("InterfaceUI/CardDetailed/beijing1.png", {170, -10}).fromCentre(),
    picture("InterfaceUI/CardDetailed/beijing2.png", {-130, -140}).fromCentre(),
    picture("InterfaceUI/CardDetailed/CardDialog1.png", {0, 110}).fromCentre(),
    picture("InterfaceUI/CardDetailed/CardDialog3.png", {0, 115}, 0, kPictureDialogTag).fromCentre(),
    picture("InterfaceUI/CardDetailed/CardDialog2.png", {0, -280}, 0, kLowerDialogTag).fromCentre(),
};
constexpr float kPageButtonInset = 45;  // from the lower dialog's top right corner
const char* const kInfoButton[] = {"InterfaceUI/CardDetailed/SkillInfo/infoBt1.png",
                                   "InterfaceUI/CardDetailed/SkillInfo/infoBt2.png"};
const char* const kSkillButton[] = {"InterfaceUI/CardDetailed/SkillInfo/skillBt1.png",
                                    "InterfaceUI/CardDetailed/SkillInfo/skillBt2.png"};

// ---- Card picture and what stands around it, from the picture's centre ----
const char* const kCardPicture = "OtherPic/CardPic/card%d.pvr.ccz";
constexpr float kPictureScale = 0.9f;
const eng::Point kBadgeFromPicture{-113, 190};
const char* const kCombButton[] = {"InterfaceUI/CardDetailed/embattleBt1.png",
                                   "InterfaceUI/CardDetailed/embattleBt2.png"};
const eng::Point kCombButtonFromPicture{190, 120};
const char* const kCombCaption = "InterfaceUI/CardDetailed/Comb/CombT%d.png";
constexpr float kCombCaptionBelow = 20;
const char* const kAdvanceButton[] = {"InterfaceUI/CardDetailed/jinjieBt1.png", "InterfaceUI/CardDetailed/jinjieBt2.png"};
const eng::Point kAdvanceFromPicture{160, -235};
const char* const kLevelUpButton[] = {"InterfaceUI/CardDetailed/updateBt1.png", "InterfaceUI/CardDetailed/updateBt2.png"};
const eng::Point kLevelUpFromPicture{-160, -235};
const char* const kBarBack = "InterfaceUI/CardDetailed/CardExpBg.png";
constexpr float kBarBelowButton = 60;
const char* const kSoulBar = "InterfaceUI/CardDetailed/JinJieBg2.png";
const char* const kExperienceBar = "InterfaceUI/CardDetailed/CardExp.png";
const char* const kDigitFont = "battle/costFont.png";
constexpr unsigned kDigitWidth = 30, kDigitHeight = 44;
constexpr char kDigitFirst = '/';
const eng::Point kLevelFromPicture{-100, -168};
const eng::Point kAttackFromPicture{40, -160};
const eng::Point kHpFromPicture{5, -210};
constexpr float kLevelScale = 1.2f;
constexpr float kStatScale = 0.8f;

// ---- Deck buttons: x the window centre, y from the window's middle ----
const char* const kPutOn[] = {"InterfaceUI/CardDetailed/UpBattle0.png", "InterfaceUI/CardDetailed/UpBattle1.png"};
const char* const kTakeOff[] = {"InterfaceUI/CardDetailed/Unload0.png", "InterfaceUI/CardDetailed/Unload1.png"};
constexpr float kDeckButtonsBelowMiddle = 415;

// ---- Pages ----
const eng::Color3B kTextColour{139, 100, 50};
const eng::Size kDescriptionBox{440, 130};
constexpr float kDescriptionFontSize = 24;
const eng::Point kDescriptionFromCentre{30, -280};
const std::vector<layout::Row> kSkillPageRows = {
    picture("InterfaceUI/CardDetailed/SkillInfo/skillTitle.png", {-250, -285}).fromCentre(),
    picture("InterfaceUI/CardDetailed/SkillInfo/skillBg.png", {-130, -270}).fromCentre(),
    picture("InterfaceUI/CardDetailed/SkillInfo/skillBg.png", {10, -270}).fromCentre(),
    picture("InterfaceUI/CardDetailed/SkillInfo/skillBg.png", {150, -270}).fromCentre(),
};
const std::vector<layout::Row> kDescriptionPageRows = {
    picture("InterfaceUI/CardDetailed/SkillInfo/infoTitle.png", {-250, -285}).fromCentre(),
};
// Each skill slot's icon and name, from the window centre.
struct SkillPlace {
    eng::Point icon;
    eng::Point name;
};
const SkillPlace kSkillPlaces[] = {
    {{-130, -270}, {-130, -335}},
    {{15, -270}, {15, -335}},
    {{150, -270}, {150, -335}},
};
const char* const kSkillIcon = "OtherPic/SkillPic/SkillIcon%d.pvr.ccz";
constexpr int kSkillMenuPriority = -128;
constexpr float kSkillNameFontSize = 26;

// ---- Skill bubble ----
const char* const kBubble = "InterfaceUI/CardDetailed/CardDialog6.png";
const eng::Point kBubbleFromCentre{0, -140};
constexpr float kBubbleNameFontSize = 28;
constexpr float kBubbleNameFromTop = 20;
constexpr float kBubbleNameLeftOfMiddle = 10;
const eng::Size kBubbleMemoBox{330, 150};
constexpr float kBubbleMemoFontSize = 24;
constexpr float kBubbleMemoAboveBottom = 50;

// ---- Panel, popup, texts ----
constexpr float kBarMoveSeconds = 0.3f;
constexpr int kAdvancePopupZ = 9000;
constexpr int kLastMovingGrade = 4;

eng::Point plus(const eng::Point& a, const eng::Point& b) { return {a.x + b.x, a.y + b.y}; }

eng::Point fromWindowCentre(const eng::Point& p) {
    const eng::Size w = eng::Director::instance().winSize();
    return {w.width / 2 + p.x, w.height / 2 + p.y};
}

eng::ProgressTimer* leftToRightBar(const char* file) {
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(file));
    bar->setType(eng::ProgressTimerType::Bar);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    return bar;
}

eng::LabelTTF* textLabel(const std::string& text, float fontSize, const eng::Size& box) {
    eng::LabelTTF* label =
        eng::LabelTTF::create(text, "Arial", fontSize, box, eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    label->setColor(kTextColour);
    return label;
}

eng::Node* skillPicture(const std::string& file, bool grey) {
    // The grey sprite of the cached texture, so a locked skill shows even without its art.
    if (grey) return BYGraySprite::createWithTexture(eng::TextureCache::instance().addImage(file));
    return eng::Sprite::create(file);
}

int universalSoulId(int star) { return CardAdvanceRules::kUniversalSoulBase + 10 * star; }

// The advancement popup's button sits in its menu, in the popup.
void removePopupOf(eng::Object* button) {
    auto* node = dynamic_cast<eng::Node*>(button);
    eng::Node* menu = node ? node->getParent() : nullptr;
    if (eng::Node* popup = menu ? menu->getParent() : nullptr) popup->removeFromParentAndCleanup(true);
}
}  // namespace

CardsIntroduce* CardsIntroduce::create(int cardId, int level, int star, int experience, int hierarchy,
                                       bool withAdvance, int deckState, bool withLevelUp) {
    auto* layer = new CardsIntroduce();
    if (!layer->initCard(cardId, level, star, experience, hierarchy, withAdvance, deckState, withLevelUp)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CardsIntroduce::~CardsIntroduce() {
    leaveSlot();
    MyListener::sharedListener()->removeTexturesScheduler();
}

void CardsIntroduce::leaveSlot() { slot_.leave(MyListener::sharedListener()->registry.cardsIntroduce, this); }

void CardsIntroduce::setDeckHost(CardPackageLayer* host) { deckHost_ = eng::WeakRef<CardPackageLayer>(host); }

bool CardsIntroduce::initCard(int cardId, int level, int star, int experience, int hierarchy, bool withAdvance,
                              int deckState, bool withLevelUp) {
    if (!eng::Layer::init()) return false;
    slot_.take(MyListener::sharedListener()->registry.cardsIntroduce, this);
    cardId_ = cardId;
    level_ = level;
    star_ = star;
    experience_ = experience;
    hierarchy_ = hierarchy;
    withAdvance_ = withAdvance;
    deckState_ = deckState;
    openingDeckState_ = deckState;
    withLevelUp_ = withLevelUp;
    openedAtTopGrade_ = hierarchy >= CardAdvanceRules::kTopGrade;
    infoPage_ = kDescriptionPage;
    setContentSize(eng::Director::instance().winSize());

    detail_ = CardDetailRules::of(cardId, level, hierarchy);
    if (const eng::Dictionary* entry = CardLevelUp::findTemplate(cardGlobal_array.get(), cardId)) {
        attackBase_ = entry->intForKey("attack");
        hpBase_ = entry->intForKey("hp");
    }
    addFrame();
    addPicture();
    addCombinationButton();
    if (withAdvance_) addAdvanceButton();
    if (withLevelUp_) addLevelUpButton();
    addDeckButtons();
    addNumbers();
    // The screen opens on the skills page.
    onClickInfo(pageButton_);
    return true;
}

void CardsIntroduce::onEnter() {
    eng::Layer::onEnter();
    // Back from the upgrade screen, whose stones may have spent some of the card's souls.
    if (withAdvance_ && soulBar_) {
        readOwnedSouls();
        soulBar_->setPercentage(CardAdvanceRules::soulBarPercent(cardSouls_, soulsNeeded_, hierarchy_));
    }
}

// ---- Building ----

void CardsIntroduce::addFrame() {
    global_createBg_title(this, kBackground, kTitle);
    const eng::Size window = eng::Director::instance().winSize();
    eng::MenuItemImage* close = eng::MenuItemImage::create(kClose[0], kClose[1]);
    close->setTarget(this, &CardsIntroduce::cardQuitClose);
    close->setPosition({window.width - kCloseFromTopRight.x, window.height - kCloseFromTopRight.y});
    // Nothing under the screen takes a touch.
    eng::MenuItem* blocker = eng::MenuItem::createWithSize(window);
    blocker->setAnchorPoint({0, 0});
    blocker->setPosition({0, 0});
    addChild(layout::menuAtOrigin(eng::Menu::create(close, blocker)));

    const layout::Placed decorations = layout::place(this, kDecorationRows);
    lowerDialog_ = dynamic_cast<eng::Sprite*>(decorations.byTag(kLowerDialogTag));
    infoLayer_ = eng::Layer::create();
    addChild(infoLayer_, 1);

    pageButton_ = eng::MenuItemImage::create(kInfoButton[0], kInfoButton[1]);
    pageButton_->setTarget(this, &CardsIntroduce::onClickInfo);
    const eng::Rect dialog = lowerDialog_->boundingBox();
    pageButton_->setPosition({dialog.maxX() - kPageButtonInset, dialog.maxY() - kPageButtonInset});
    addChild(layout::menuAtOrigin(eng::Menu::createWithItem(pageButton_)), 1);
}

void CardsIntroduce::addPicture() {
    picture_ = eng::Sprite::create(numberedName(kCardPicture, cardId_));
    picture_->setScale(kPictureScale);
    picture_->setPosition(fromWindowCentre(kDecorationRows[6].at));
    addChild(picture_);
    showBadge();
}

void CardsIntroduce::showBadge() {
    if (hierarchy_ <= 0) return;
    if (badge_) badge_->removeFromParentAndCleanup(true);
    badge_ = eng::Sprite::create(CardRules::badgePicture(cardId_, hierarchy_));
    badge_->setScale(kPictureScale);
    badge_->setPosition(plus(picture_->getPosition(), kBadgeFromPicture));
    addChild(badge_);
}

void CardsIntroduce::addCombinationButton() {
    if (detail_.group <= 0) return;
    eng::MenuItemImage* comb = eng::MenuItemImage::create(kCombButton[0], kCombButton[1]);
    comb->setTarget(this, &CardsIntroduce::selectCombMenu);
    const eng::Point at = plus(picture_->getPosition(), kCombButtonFromPicture);
    comb->setPosition(at);
    addChild(layout::menuAtOrigin(eng::Menu::createWithItem(comb)));
    eng::Sprite* caption = eng::Sprite::create(numberedName(kCombCaption, detail_.group));
    caption->setPosition({at.x, at.y - kCombCaptionBelow});
    addChild(caption);
}

void CardsIntroduce::addAdvanceButton() {
    advanceButton_ = eng::MenuItemImage::create(kAdvanceButton[0], kAdvanceButton[1]);
    advanceButton_->setTarget(this, &CardsIntroduce::selectHieMenu);
    advanceButton_->setPosition(plus(picture_->getPosition(), kAdvanceFromPicture));
    addChild(layout::menuAtOrigin(eng::Menu::createWithItem(advanceButton_)));
    eng::Sprite* back = eng::Sprite::create(kBarBack);
    back->setPosition({advanceButton_->getPosition().x, advanceButton_->getPosition().y - kBarBelowButton});
    addChild(back);
    soulBar_ = leftToRightBar(kSoulBar);
    soulBar_->setTag(kSoulBarTag);
    soulBar_->setPosition({back->getContentSize().width / 2, back->getContentSize().height / 2});
    back->addChild(soulBar_);
    readOwnedSouls();
    soulsNeeded_ = CardAdvanceRules::soulsNeeded(hierarchy_, openedAtTopGrade_);
    soulBar_->setPercentage(CardAdvanceRules::soulBarPercent(cardSouls_, soulsNeeded_, hierarchy_));
}

void CardsIntroduce::addLevelUpButton() {
    levelUpButton_ = eng::MenuItemImage::create(kLevelUpButton[0], kLevelUpButton[1]);
    levelUpButton_->setTarget(this, &CardsIntroduce::selectUpLevelMenu);
    levelUpButton_->setPosition(plus(picture_->getPosition(), kLevelUpFromPicture));
    addChild(layout::menuAtOrigin(eng::Menu::createWithItem(levelUpButton_)));
    eng::Sprite* back = eng::Sprite::create(kBarBack);
    back->setPosition({levelUpButton_->getPosition().x, levelUpButton_->getPosition().y - kBarBelowButton});
    addChild(back);
    experienceBar_ = leftToRightBar(kExperienceBar);
    experienceBar_->setPosition({back->getContentSize().width / 2, back->getContentSize().height / 2});
    back->addChild(experienceBar_);
    experienceBar_->setPercentage(BarPercent::of(experience_, backNeedExp(level_, star_)));
}

void CardsIntroduce::addDeckButtons() {
    if (!MyListener::sharedListener()->registry.cardPackageLayer) return;
    const eng::Size window = eng::Director::instance().winSize();
    const eng::Point at{window.width / 2, window.height / 2 - kDeckButtonsBelowMiddle - (window.height - 960) / 4};
    putOnButton_ = eng::MenuItemImage::create(kPutOn[0], kPutOn[1]);
    putOnButton_->setTag(kPutOnTag);
    takeOffButton_ = eng::MenuItemImage::create(kTakeOff[0], kTakeOff[1]);
    takeOffButton_->setTag(kTakeOffTag);
    for (eng::MenuItemImage* item : {putOnButton_, takeOffButton_}) {
        item->setTarget(this, &CardsIntroduce::shangXiaZhen);
        item->setPosition(at);
    }
    putOnButton_->setVisible(deckState_ == kNotInDeck);
    takeOffButton_->setVisible(deckState_ == kInDeck);
    addChild(layout::menuAtOrigin(eng::Menu::create(putOnButton_, takeOffButton_)));
}

void CardsIntroduce::addNumbers() {
    struct Number {
        eng::LabelAtlas** label;
        eng::Point from;
        float scale;
    };
    const Number numbers[] = {
        {&levelLabel_, kLevelFromPicture, kLevelScale},
        {&attackLabel_, kAttackFromPicture, kStatScale},
        {&hpLabel_, kHpFromPicture, kStatScale},
    };
    for (const Number& n : numbers) {
        *n.label = eng::LabelAtlas::create("", kDigitFont, kDigitWidth, kDigitHeight, kDigitFirst);
        (*n.label)->setAnchorPoint({0.5f, 0.5f});
        (*n.label)->setScale(n.scale * kPictureScale);
        (*n.label)->setPosition(plus(picture_->getPosition(), n.from));
        addChild(*n.label);
    }
    showValues();
}

void CardsIntroduce::showValues() {
    levelLabel_->setString(std::to_string(level_));
    attackLabel_->setString(std::to_string(backCardAtt(attackBase_, level_, hierarchy_)));
    hpLabel_->setString(std::to_string(backCardHp(hpBase_, level_, hierarchy_)));
}

// ---- Pages and skills ----

void CardsIntroduce::onClickInfo(eng::Object*) {
    infoLayer_->removeAllChildrenWithCleanup(true);
    zeroIcon_ = fiveIcon_ = tenIcon_ = nullptr;
    if (infoPage_ == kDescriptionPage) {
        showSkillPage();
    } else {
        showDescriptionPage();
    }
}

void CardsIntroduce::showSkillPage() {
    infoPage_ = kSkillPage;
    pageButton_->setNormalImage(eng::Sprite::create(kInfoButton[0]));
    pageButton_->setSelectedImage(eng::Sprite::create(kInfoButton[1]));
    layout::place(infoLayer_, kSkillPageRows);
    MyMenu4* menu = MyMenu4::create();
    layout::menuAtOrigin(menu);
    menu->setTouchPriority(kSkillMenuPriority);
    infoLayer_->addChild(menu);
    for (int slot = 1; slot <= 3; ++slot) addSkillIcon(menu, slot);
}

void CardsIntroduce::addSkillIcon(eng::Node* menu, int slot) {
    const CardDetailRules::Skill& skill = detail_.skills[static_cast<std::size_t>(slot - 1)];
    if (skill.id == 0) return;
    const std::string file = numberedName(kSkillIcon, skill.id);
    const bool locked = level_ < CardDetailRules::unlockLevel(slot - 1);
    eng::MenuItemSprite* icon = eng::MenuItemSprite::create(skillPicture(file, locked), skillPicture(file, locked));
    icon->setTag(slot);
    icon->setTarget(this, &CardsIntroduce::showSkillLayer);
    const SkillPlace& place = kSkillPlaces[slot - 1];
    icon->setPosition(fromWindowCentre(place.icon));
    menu->addChild(icon);
    if (locked) {
        const char* const lock = slot == 2 ? "InterfaceUI/CardDetailed/SkillInfo/lock5.png"
                                           : "InterfaceUI/CardDetailed/SkillInfo/lock10.png";
        eng::Sprite* mark = eng::Sprite::create(lock);
        mark->setPosition({icon->getContentSize().width / 2, icon->getContentSize().height / 2});
        icon->addChild(mark);
    }
    eng::LabelTTF* name = eng::LabelTTF::create(skill.name, "Arial", kSkillNameFontSize);
    name->setColor(kTextColour);
    name->setPosition(fromWindowCentre(place.name));
    infoLayer_->addChild(name);
    (slot == 1 ? zeroIcon_ : slot == 2 ? fiveIcon_ : tenIcon_) = icon;
}

void CardsIntroduce::showDescriptionPage() {
    infoPage_ = kDescriptionPage;
    pageButton_->setNormalImage(eng::Sprite::create(kSkillButton[0]));
    pageButton_->setSelectedImage(eng::Sprite::create(kSkillButton[1]));
    layout::place(infoLayer_, kDescriptionPageRows);
    eng::LabelTTF* description = textLabel(detail_.description, kDescriptionFontSize, kDescriptionBox);
    description->setPosition(fromWindowCentre(kDescriptionFromCentre));
    infoLayer_->addChild(description);
}

eng::MenuItemSprite* CardsIntroduce::skillIcon(int slot) const {
    switch (slot) {
        case 1: return zeroIcon_;
        case 2: return fiveIcon_;
        case 3: return tenIcon_;
        default: return nullptr;
    }
}

void CardsIntroduce::showSkillLayer(eng::Object* sender) {
    if (shownSkill_ != 0) {
        skillBubble_->removeFromParentAndCleanup(true);
        shownSkill_ = 0;
        return;
    }
    auto* icon = dynamic_cast<eng::Node*>(sender);
    const int slot = icon ? icon->getTag() : 0;
    if (slot < 1 || slot > 3) return;
    if (!skillBubble_) {
        skillBubble_ = eng::Sprite::create(kBubble);
        const eng::Size size = skillBubble_->getContentSize();
        bubbleName_ = eng::LabelTTF::create("", "Arial", kBubbleNameFontSize);
        bubbleName_->setColor(kTextColour);
        bubbleName_->setPosition({size.width / 2 - kBubbleNameLeftOfMiddle, size.height - kBubbleNameFromTop});
        skillBubble_->addChild(bubbleName_);
        bubbleMemo_ = textLabel("", kBubbleMemoFontSize, kBubbleMemoBox);
        bubbleMemo_->setPosition({size.width / 2, kBubbleMemoAboveBottom});
        skillBubble_->addChild(bubbleMemo_);
    }
    const CardDetailRules::Skill& skill = detail_.skills[static_cast<std::size_t>(slot - 1)];
    bubbleName_->setString(skill.name);
    bubbleMemo_->setString(skill.memo);
    skillBubble_->setPosition(fromWindowCentre(kBubbleFromCentre));
    addChild(skillBubble_.get(), kPopupZ);
    shownSkill_ = slot;
}

void CardsIntroduce::selectCombMenu(eng::Object*) {
    if (CardComb* comb = CardComb::create(detail_.group)) addChild(comb, kPopupZ);
}

// ---- Souls ----

void CardsIntroduce::readOwnedSouls() {
    const eng::Dictionary* card = findRow(UserInfo::shareSingleton()->cards.get(), cardId_, "baseId");
    cardSouls_ = card ? static_cast<float>(card->doubleForKey("soul")) : 0;
}

void CardsIntroduce::readUniversalSouls() {
    const eng::Dictionary* soul = findRow(UserInfo::shareSingleton()->universalSouls.get(), universalSoulId(star_), "baseId");
    universalSouls_ = soul ? soul->intForKey("quantity") : 0;
}

void CardsIntroduce::setUniversalSoulsOwned(int universal) const {
    eng::Array* souls = UserInfo::shareSingleton()->universalSouls.get();
    eng::Dictionary* entry = findRow(souls, universalSoulId(star_), "baseId");
    if (!entry) {
        if (universal > 0) eng::log("no universal soul %d to keep %d in", universalSoulId(star_), universal);
        return;
    }
    if (universal > 0) {
        entry->setDouble(universal, "quantity");
        return;
    }
    // Used up: the stone leaves the list rather than stay at 0.
    souls->removeObject(entry);
}

// ---- Advancement ----

CardAdvancePanel* CardsIntroduce::advancePanel() const {
    return dynamic_cast<CardAdvancePanel*>(getChildByTag(kAdvancePanelTag));
}

void CardsIntroduce::selectHieMenu(eng::Object*) {
    if (advancePanel()) return;
    readOwnedSouls();
    readUniversalSouls();
    useUniversalSouls_ = false;
    CardAdvancePanel::Card card{cardId_, level_, star_, hierarchy_, cardSouls_, soulsNeeded_};
    CardAdvancePanel::Buttons buttons{eng::bindWeak(this, &CardsIntroduce::starJinJie),
                                      eng::bindWeak(this, &CardsIntroduce::colseHie),
                                      eng::bindWeak(this, &CardsIntroduce::useWanNeng)};
    CardAdvancePanel* panel = CardAdvancePanel::create(card, std::move(buttons));
    if (!panel) return;
    addChild(panel, kPopupZ, kAdvancePanelTag);
    refreshData(true);
}

void CardsIntroduce::colseHie(eng::Object*) {
    eng::KeepAlive alive(this);
    removeChildByTag(kAdvancePanelTag, true);
}

void CardsIntroduce::useWanNeng(eng::Object* sender) {
    auto* box = dynamic_cast<eng::MenuItem*>(sender);
    useUniversalSouls_ = box ? box->isSelected() : !useUniversalSouls_;
    refreshData(false);
}

void CardsIntroduce::refreshData(bool fromZero) {
    CardAdvancePanel* panel = advancePanel();
    if (!panel) return;
    const CardAdvanceRules::Counts counts =
        CardAdvanceRules::counts(cardSouls_, universalSouls_, soulsNeeded_, useUniversalSouls_);
    panel->universalLabel()->setString(counts.universalLabel);
    panel->ownLabel()->setString(counts.ownLabel);
    if (hierarchy_ > kLastMovingGrade) return;
    eng::ProgressTimer* bar = panel->bar();
    bar->stopAllActions();
    bar->runAction(eng::ProgressFromTo::create(kBarMoveSeconds, fromZero ? 0 : bar->getPercentage(), counts.barPercent));
}

void CardsIntroduce::starJinJie(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    if (!CardAdvanceRules::mayAdvance(cardSouls_, universalSouls_, soulsNeeded_, useUniversalSouls_)) {
        listener->addPopBox(kTooFewSoulsText);
        return;
    }
    RequestParam params;
    params.addParam("cardId", std::to_string(cardId_));
    if (useUniversalSouls_) params.addParam("isUseUniversalSoul", "1");
    slot_.take(listener->registry.cardsIntroduce, this);
    listener->sendRequest(serverUrl_str + kAdvanceTag, kAdvanceTag, true, params.toString("&"));
}

void CardsIntroduce::jinJieCallBack(eng::Dictionary*) {
    cardChanged_ = true;
    if (hierarchy_ >= CardAdvanceRules::kTopGrade) {
        // The server took an advance past the top grade: the card stays at it.
        eng::log("card %d is at the top grade already: the accepted advance keeps grade %d", cardId_, hierarchy_);
        return;
    }
    const CardAdvanceRules::Left left = CardAdvanceRules::afterAdvance(cardSouls_, universalSouls_, soulsNeeded_);
    cardSouls_ = left.souls;
    universalSouls_ = left.universal;
    if (soulBar_) soulBar_->setPercentage(BarPercent::of(static_cast<long long>(cardSouls_), static_cast<long long>(soulsNeeded_)));
    if (eng::Dictionary* owned = findRow(UserInfo::shareSingleton()->cards.get(), cardId_, "baseId")) {
        owned->setDouble(cardSouls_, "soul");
        owned->setDouble(hierarchy_ + 1, "hierarchy");
    } else {
        eng::log("card %d is not among the player's cards: its advance is not stored", cardId_);
    }
    setUniversalSoulsOwned(universalSouls_);

    eng::Dictionary* record = eng::Dictionary::create();
    record->setDouble(hierarchy_, "hie");
    record->setDouble(cardId_, "id");
    record->setDouble(level_, "lv");
    // A screen closed meanwhile still lets the popup go.
    eng::WeakRef<CardsIntroduce> weak(this);
    UpLevelLayer* popup = UpLevelLayer::createCardJinJie(record, [weak](eng::Object* button) {
        if (CardsIntroduce* screen = weak.get()) {
            screen->settingHie(button);
        } else {
            removePopupOf(button);
        }
    });
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!popup || !scene) {
        settingHie(nullptr);
        return;
    }
    popup->boxLayer->setScale(0);
    scene->addChild(popup, kAdvancePopupZ);
}

void CardsIntroduce::settingHie(eng::Object* sender) {
    eng::KeepAlive alive(this);
    if (hierarchy_ < CardAdvanceRules::kTopGrade) ++hierarchy_;
    soulsNeeded_ = CardAdvanceRules::soulsNeeded(hierarchy_, false);
    showBadge();
    showValues();
    if (CardPackageLayer* deck = host()) {
        if (CardScrollLayer* chooser = deck->chooser())
            chooser->refreshCard(cardId_, -1, -1, hierarchy_, static_cast<int>(cardSouls_));
        deck->reloadDeckTable();
    }
    if (advancePanel()) {
        removeChildByTag(kAdvancePanelTag, true);
        selectHieMenu(nullptr);
    }
    removePopupOf(sender);
}

// ---- Level-up ----

void CardsIntroduce::selectUpLevelMenu(eng::Object*) {
    eng::TextureCache::instance().removeUnusedTextures();
    eng::Director::instance().pushScene(MeltingCards::scene(cardId_, level_, hierarchy_, experience_));
}

void CardsIntroduce::upLevelCallBack(eng::Dictionary* reply) {
    cardChanged_ = true;
    const bool hasExp = reply && reply->hasKey("cardExp");
    const bool hasLevel = reply && reply->hasKey("cardLevel");
    if (hasExp) experience_ = reply->intForKey("cardExp");
    if (hasLevel) level_ = reply->intForKey("cardLevel");
    if (!hasExp || !hasLevel) eng::log("card!updateCard reply without %s: kept as it was", hasExp ? "cardLevel" : "cardExp");
    if (reply && reply->hasKey("cardId") && reply->intForKey("cardId") == cardId_) {
        detail_ = CardDetailRules::of(cardId_, level_, hierarchy_);
        showValues();
        if (experienceBar_) experienceBar_->setPercentage(BarPercent::of(experience_, backNeedExp(level_, star_)));
        // Skills a new level unlocked show in colour; their lock marks stay.
        for (int slot = 2; slot <= 3; ++slot) {
            eng::MenuItemSprite* icon = skillIcon(slot);
            if (!icon || level_ < CardDetailRules::unlockLevel(slot - 1)) continue;
            const std::string file = numberedName(kSkillIcon, detail_.skills[static_cast<std::size_t>(slot - 1)].id);
            icon->setNormalImage(eng::Sprite::create(file));
            icon->setSelectedImage(eng::Sprite::create(file));
        }
    }
    if (CardPackageLayer* deck = host())
        if (CardScrollLayer* chooser = deck->chooser())
            chooser->refreshCard(cardId_, hasLevel ? level_ : -1, hasExp ? experience_ : -1, -1, -1);
}

// ---- Deck and close ----

void CardsIntroduce::shangXiaZhen(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int tag = item ? item->getTag() : 0;
    if (tag == kPutOnTag) {
        deckState_ = kInDeck;
    } else if (tag == kTakeOffTag) {
        deckState_ = kNotInDeck;
    } else {
        return;
    }
    if (putOnButton_) putOnButton_->setVisible(deckState_ == kNotInDeck);
    if (takeOffButton_) takeOffButton_->setVisible(deckState_ == kInDeck);
    if (CardPackageLayer* editor = MyListener::sharedListener()->registry.cardPackageLayer) editor->enableSaveButton();
}

void CardsIntroduce::cardQuitClose(eng::Object*) {
    eng::KeepAlive alive(this);
    MyListener* listener = MyListener::sharedListener();
    CardPackageLayer* deck = host();
    if (deck) deck->reloadDeckTable();
    if (cardChanged_ && listener->registry.mapSpecialty) listener->links.itemBagSoulsChanged(listener->registry.mapSpecialty);
    if (deckState_ != kNoDeckButtons && deck && deckState_ != openingDeckState_) {
        CardScrollLayer* chooser = deck->chooser();
        CardLayer* face = nullptr;
        if (chooser) {
            for (CardLayer* shown : chooser->shownCards())
                if (shown->baseId == cardId_) face = shown;
            for (const auto& any : chooser->allCards())
                if (!face && any->baseId == cardId_) face = any.get();
        }
        if (face && face->cardItem) {
            chooser->selectCardHook(face->cardItem);
        } else {
            eng::log("card %d has no face in the chooser: its deck change is dropped", cardId_);
        }
    }
    leaveSlot();
    removeFromParentAndCleanup(true);
}
