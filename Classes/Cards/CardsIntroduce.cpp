/*
 * Shows one card full screen, with its numbers, skills and combination, and lets the player
 * advance its grade, level it up or move it in and out of the deck. An advance runs in stages: the
 * panel opens, starJinJie checks the souls and sends the request, jinJieCallBack takes the cost
 * and stores the new grade, and settingHie raises the grade on screen once the popup's button is
 * pressed. These stages share the soul counts, soulsNeeded_ and hierarchy_, so their order
 * matters. A deck change is only noted while the screen is open and is passed to the chooser when
 * it closes. CardWindow draws the card and its pages, while this code owns the values behind them.
 */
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
using layout::fromWindowCentre;
using layout::button;
using layout::picture;

// ---- Frame, from the window centre ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/CardDetailed/CardTitle.png";
const char* const kClose[] = {"InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png"};
// Distances inward from the window's top right corner: in a 640 by 960 window the button's
// position is (600, 921).
const eng::Point kCloseFromTopRight{40, 39};
constexpr int kPictureDialogTag = 1;
constexpr int kLowerDialogTag = 2;
// initCard reads the picture dialog's place as row 6, counted from 0, so a row added or removed
// above it must be matched there. The lower dialog is found by its tag and may move freely in the
// list.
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
constexpr int kPagesZ = 1;

// ---- What stands around the card picture, from the picture's centre ----
const char* const kAdvanceButton[] = {"InterfaceUI/CardDetailed/jinjieBt1.png", "InterfaceUI/CardDetailed/jinjieBt2.png"};
// The picture is placed 115 above the window centre, so this button ends up 160 right of the
// centre and 120 below it.
const eng::Point kAdvanceFromPicture{160, -235};
const char* const kLevelUpButton[] = {"InterfaceUI/CardDetailed/updateBt1.png", "InterfaceUI/CardDetailed/updateBt2.png"};
const eng::Point kLevelUpFromPicture{-160, -235};
const char* const kBarBack = "InterfaceUI/CardDetailed/CardExpBg.png";
constexpr float kBarBelowButton = 60;
const char* const kSoulBar = "InterfaceUI/CardDetailed/JinJieBg2.png";
const char* const kExperienceBar = "InterfaceUI/CardDetailed/CardExp.png";

// ---- Deck buttons: x the window centre, y from the window's middle ----
const char* const kPutOn[] = {"InterfaceUI/CardDetailed/UpBattle0.png", "InterfaceUI/CardDetailed/UpBattle1.png"};
const char* const kTakeOff[] = {"InterfaceUI/CardDetailed/Unload0.png", "InterfaceUI/CardDetailed/Unload1.png"};
constexpr float kDeckButtonsBelowMiddle = 415;

// ---- Panel, popup, texts ----
constexpr float kBarMoveSeconds = 0.3f;
// Used in the running scene, not in this layer, so it ranks the popup among the scene's children.
constexpr int kAdvancePopupZ = 9000;
// Above this grade refreshData still updates the panel's soul texts but leaves its bar alone.
constexpr int kLastMovingGrade = 4;

eng::Point plus(const eng::Point& a, const eng::Point& b) { return {a.x + b.x, a.y + b.y}; }

// Fields not set here keep their defaults: the bubble's name is centred rather than hung, its memo
// is centred above the bottom, and a closed bubble is taken off the screen.
CardWindow::Places screenPlaces() {
    CardWindow::Places places;
    places.levelFromPicture = {-100, -168};
    places.middleSkillX = 15;
    places.bubbleNameLeftOfMiddle = 10;
    places.bubbleZ = CardsIntroduce::kPopupZ;
    return places;
}

// The midpoint at x 0 pins the left edge and the change rate {1, 0} lets only the width vary, so
// 25 percent shows the left quarter at full height.
eng::ProgressTimer* leftToRightBar(const char* file) {
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(file));
    bar->setType(eng::ProgressTimerType::Bar);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    return bar;
}

// Ids step by ten for each star: a three-star card uses the base plus 30.
int universalSoulId(int star) { return CardAdvanceRules::kUniversalSoulBase + 10 * star; }

// The advancement popup's button sits in its menu, in the popup.
void removePopupOf(eng::Object* button) {
    // Each step up may yield null, and then nothing is removed. settingHie relies on this when it
    // is called without a button.
    auto* node = dynamic_cast<eng::Node*>(button);
    eng::Node* menu = node ? node->getParent() : nullptr;
    if (eng::Node* popup = menu ? menu->getParent() : nullptr) popup->removeFromParentAndCleanup(true);
}
}  // namespace

// The returned screen is autoreleased, so the caller must add it to a parent or retain it before
// the pool is drained. Null means the layer could not be set up.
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
    // Covers a screen that goes away without its close button, for example with its whole scene.
    // After cardQuitClose this is a second leave.
    leaveSlot();
    MyListener::sharedListener()->removeTexturesScheduler();
}

void CardsIntroduce::leaveSlot() { slot_.leave(MyListener::sharedListener()->registry.cardsIntroduce, this); }

// Held weakly, so this screen does not keep the deck screen alive; whoever calls host() has to
// test for null.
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
    // Kept unchanged for the comparison at closing, so putting the card on and taking it off again
    // counts as no change.
    openingDeckState_ = deckState;
    withLevelUp_ = withLevelUp;
    // Remembers the grade at opening, because hierarchy_ can reach the top later. Only the first
    // soulsNeeded call uses it; settingHie passes false.
    openedAtTopGrade_ = hierarchy >= CardAdvanceRules::kTopGrade;
    setContentSize(eng::Director::instance().winSize());

    // Has to be filled before the combination button and the first page are built, as both read
    // it.
    detail_ = CardDetailRules::of(cardId, level, hierarchy);
    // A card without a template leaves both bases at their initial values, and showValues then
    // calculates from those.
    if (const eng::Dictionary* entry = CardLevelUp::findTemplate(cardGlobal_array.get(), cardId)) {
        attackBase_ = entry->intForKey("attack");
        hpBase_ = entry->intForKey("hp");
    }
    // The screen owns the window, so the callbacks are bound weakly: a strong hold would tie the
    // two in a cycle and neither would be freed.
    window_ = std::make_unique<CardWindow>(this, screenPlaces(),
                                           CardWindow::Calls{eng::bindWeak(this, &CardsIntroduce::onClickInfo),
                                                             eng::bindWeak(this, &CardsIntroduce::showSkillLayer),
                                                             eng::bindWeak(this, &CardsIntroduce::selectCombMenu)});
    // The frame comes first because the page button is placed by its lower dialog.
    const eng::Sprite* lowerDialog = addFrame();
    // The window starts out on the description page, which is why the single turn at the end of
    // this method lands on the skills.
    window_->addPages(lowerDialog, kPagesZ);
    // Must precede the advance and level-up buttons, which take their places from the picture's
    // position. The badge name is empty here because showBadge adds one only above grade 0.
    window_->addPicture(cardId_, fromWindowCentre(kDecorationRows[6].at), "");
    showBadge();
    window_->addCombinationButton(detail_.group);
    if (withAdvance_) addAdvanceButton();
    if (withLevelUp_) addLevelUpButton();
    addDeckButtons();
    // The labels have to exist before showValues writes into them.
    window_->addNumbers();
    showValues();
    // The screen opens on the skills page.
    onClickInfo(window_->pageButton());
    return true;
}

void CardsIntroduce::onEnter() {
    // This also runs when the screen first appears, where the block below just repeats the reading
    // made by addAdvanceButton.
    eng::Layer::onEnter();
    // Back from the upgrade screen, whose stones may have spent some of the card's souls.
    if (withAdvance_ && soulBar_) {
        readOwnedSouls();
        soulBar_->setPercentage(CardAdvanceRules::soulBarPercent(cardSouls_, soulsNeeded_, hierarchy_));
    }
}

// ---- Building ----

const eng::Sprite* CardsIntroduce::addFrame() {
    global_createBg_title(this, kBackground, kTitle);
    const eng::Size window = eng::Director::instance().winSize();
    eng::MenuItemImage* close = eng::MenuItemImage::create(kClose[0], kClose[1]);
    close->setTarget(this, &CardsIntroduce::cardQuitClose);
    close->setPosition({window.width - kCloseFromTopRight.x, window.height - kCloseFromTopRight.y});
    // Nothing under the screen takes a touch.
    eng::MenuItem* blocker = eng::MenuItem::createWithSize(window);
    // With the corner as anchor the item covers the whole window from the origin; anchored at its
    // middle it would cover only the lower left quarter.
    blocker->setAnchorPoint({0, 0});
    blocker->setPosition({0, 0});
    addChild(layout::menuAtOrigin(eng::Menu::create(close, blocker)));

    const layout::Placed decorations = layout::place(this, kDecorationRows);
    return dynamic_cast<eng::Sprite*>(decorations.byTag(kLowerDialogTag));
}

void CardsIntroduce::showBadge() {
    // Grade 0 has no badge. The grade never falls while the screen is open, so a shown badge never
    // has to be taken away, only replaced.
    if (hierarchy_ > 0) window_->showBadge(CardRules::badgePicture(cardId_, hierarchy_));
}

void CardsIntroduce::addAdvanceButton() {
    advanceButton_ = eng::MenuItemImage::create(kAdvanceButton[0], kAdvanceButton[1]);
    advanceButton_->setTarget(this, &CardsIntroduce::selectHieMenu);
    advanceButton_->setPosition(plus(window_->picture()->getPosition(), kAdvanceFromPicture));
    addChild(layout::menuAtOrigin(eng::Menu::createWithItem(advanceButton_)));
    eng::Sprite* back = eng::Sprite::create(kBarBack);
    back->setPosition({advanceButton_->getPosition().x, advanceButton_->getPosition().y - kBarBelowButton});
    addChild(back);
    soulBar_ = leftToRightBar(kSoulBar);
    soulBar_->setTag(kSoulBarTag);
    // The bar is a child of its background, whose coordinates start at the lower left corner, so
    // half the size is the middle.
    soulBar_->setPosition({back->getContentSize().width / 2, back->getContentSize().height / 2});
    back->addChild(soulBar_);
    readOwnedSouls();
    // The need depends on the grade and must be worked out before the percentage on the next line;
    // settingHie renews it after each advance.
    soulsNeeded_ = CardAdvanceRules::soulsNeeded(hierarchy_, openedAtTopGrade_);
    soulBar_->setPercentage(CardAdvanceRules::soulBarPercent(cardSouls_, soulsNeeded_, hierarchy_));
}

void CardsIntroduce::addLevelUpButton() {
    levelUpButton_ = eng::MenuItemImage::create(kLevelUpButton[0], kLevelUpButton[1]);
    levelUpButton_->setTarget(this, &CardsIntroduce::selectUpLevelMenu);
    levelUpButton_->setPosition(plus(window_->picture()->getPosition(), kLevelUpFromPicture));
    addChild(layout::menuAtOrigin(eng::Menu::createWithItem(levelUpButton_)));
    eng::Sprite* back = eng::Sprite::create(kBarBack);
    back->setPosition({levelUpButton_->getPosition().x, levelUpButton_->getPosition().y - kBarBelowButton});
    addChild(back);
    experienceBar_ = leftToRightBar(kExperienceBar);
    experienceBar_->setPosition({back->getContentSize().width / 2, back->getContentSize().height / 2});
    back->addChild(experienceBar_);
    // Both the level and the star decide how much experience fills the bar, so the percentage must
    // be set again whenever level_ changes.
    experienceBar_->setPercentage(BarPercent::of(experience_, backNeedExp(level_, star_)));
}

void CardsIntroduce::addDeckButtons() {
    // Without a registered deck screen neither button is made, which is why shangXiaZhen tests
    // both pointers.
    if (!MyListener::sharedListener()->registry.cardPackageLayer) return;
    const eng::Size window = eng::Director::instance().winSize();
    // A taller window lowers the buttons against the middle by a quarter of the extra height. At
    // 960 high y is 480 - 415 = 65; at 1136 it is 568 - 415 - 44 = 109.
    const eng::Point at{window.width / 2, window.height / 2 - kDeckButtonsBelowMiddle - (window.height - 960) / 4};
    putOnButton_ = eng::MenuItemImage::create(kPutOn[0], kPutOn[1]);
    putOnButton_->setTag(kPutOnTag);
    takeOffButton_ = eng::MenuItemImage::create(kTakeOff[0], kTakeOff[1]);
    takeOffButton_->setTag(kTakeOffTag);
    for (eng::MenuItemImage* item : {putOnButton_, takeOffButton_}) {
        item->setTarget(this, &CardsIntroduce::shangXiaZhen);
        item->setPosition(at);
    }
    // Both buttons stand on the same spot, so at most one may show. A deck state that is neither
    // of the two hides both.
    putOnButton_->setVisible(deckState_ == kNotInDeck);
    takeOffButton_->setVisible(deckState_ == kInDeck);
    addChild(layout::menuAtOrigin(eng::Menu::create(putOnButton_, takeOffButton_)));
}

void CardsIntroduce::showValues() {
    // Attack and hit points are derived from base, level and grade, so every change of level_ or
    // hierarchy_ must be followed by this method.
    window_->showNumbers(std::to_string(level_), std::to_string(backCardAtt(attackBase_, level_, hierarchy_)),
                         std::to_string(backCardHp(hpBase_, level_, hierarchy_)));
}

// ---- Pages and skills ----

void CardsIntroduce::onClickInfo(eng::Object*) { window_->turnPage(detail_, level_); }

void CardsIntroduce::showSkillLayer(eng::Object* sender) { window_->toggleBubble(sender, detail_); }

void CardsIntroduce::selectCombMenu(eng::Object*) {
    // When no combination screen can be made for the group, the press does nothing.
    if (CardComb* comb = CardComb::create(detail_.group)) addChild(comb, kPopupZ);
}

// ---- Souls ----

void CardsIntroduce::readOwnedSouls() {
    const eng::Dictionary* card = findRow(UserInfo::shareSingleton()->cards.get(), cardId_, "baseId");
    // A card the player does not own counts as having 0 souls.
    cardSouls_ = card ? static_cast<float>(card->doubleForKey("soul")) : 0;
}

void CardsIntroduce::readUniversalSouls() {
    const eng::Dictionary* soul = findRow(UserInfo::shareSingleton()->universalSouls.get(), universalSoulId(star_), "baseId");
    // A missing row means 0, which matches setUniversalSoulsOwned: it removes the row when the
    // last one is spent.
    universalSouls_ = soul ? soul->intForKey("quantity") : 0;
}

void CardsIntroduce::setUniversalSoulsOwned(int universal) const {
    eng::Array* souls = UserInfo::shareSingleton()->universalSouls.get();
    eng::Dictionary* entry = findRow(souls, universalSoulId(star_), "baseId");
    // No row is added for a missing entry. With 0 to store there is nothing to do; a positive
    // number is logged and not kept.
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
    // Looked up by tag each time rather than kept in a pointer, so nothing dangles once the panel
    // is removed.
    return dynamic_cast<CardAdvancePanel*>(getChildByTag(kAdvancePanelTag));
}

void CardsIntroduce::selectHieMenu(eng::Object*) {
    // A second press must not stack another panel. For the same reason settingHie removes the old
    // panel before it calls this method.
    if (advancePanel()) return;
    // Read afresh at each opening, since the stored counts may have changed since the last one.
    readOwnedSouls();
    readUniversalSouls();
    // Every opening starts without universal souls, also when settingHie reopens the panel after
    // an advance.
    useUniversalSouls_ = false;
    CardAdvancePanel::Card card{cardId_, level_, star_, hierarchy_, cardSouls_, soulsNeeded_};
    CardAdvancePanel::Buttons buttons{eng::bindWeak(this, &CardsIntroduce::starJinJie),
                                      eng::bindWeak(this, &CardsIntroduce::colseHie),
                                      eng::bindWeak(this, &CardsIntroduce::useWanNeng)};
    CardAdvancePanel* panel = CardAdvancePanel::create(card, std::move(buttons));
    if (!panel) return;
    // The panel must be a child before refreshData runs, because that finds it by this tag.
    addChild(panel, kPopupZ, kAdvancePanelTag);
    refreshData(true);
}

void CardsIntroduce::colseHie(eng::Object*) {
    // Keeps the screen alive to the end of the method, while the panel whose button may be calling
    // is torn down.
    eng::KeepAlive alive(this);
    removeChildByTag(kAdvancePanelTag, true);
}

void CardsIntroduce::useWanNeng(eng::Object* sender) {
    auto* box = dynamic_cast<eng::MenuItem*>(sender);
    // A menu item reports its own selected state; for any other sender the choice is simply
    // flipped.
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
    // A quick second switch can come while the bar is still moving. Without the stop, two actions
    // would set the same percentage against each other.
    bar->stopAllActions();
    // On opening the bar fills from 0; after a switch it moves from where it stands, so an
    // interrupted move does not jump.
    bar->runAction(eng::ProgressFromTo::create(kBarMoveSeconds, fromZero ? 0 : bar->getPercentage(), counts.barPercent));
}

void CardsIntroduce::starJinJie(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    // Checked before anything is sent. No soul is taken here: the counts change only in
    // jinJieCallBack.
    if (!CardAdvanceRules::mayAdvance(cardSouls_, universalSouls_, soulsNeeded_, useUniversalSouls_)) {
        listener->addPopBox(kTooFewSoulsText);
        return;
    }
    RequestParam params;
    params.addParam("cardId", std::to_string(cardId_));
    if (useUniversalSouls_) params.addParam("isUseUniversalSoul", "1");
    // Taken again so that the registry names this screen while the request is under way.
    slot_.take(listener->registry.cardsIntroduce, this);
    listener->sendRequest(serverUrl_str + kAdvanceTag, kAdvanceTag, true, params.toString("&"));
}

void CardsIntroduce::jinJieCallBack(eng::Dictionary*) {
    // Set before the top-grade exit, so that closing reports the change in that case too.
    cardChanged_ = true;
    if (hierarchy_ >= CardAdvanceRules::kTopGrade) {
        // The server took an advance past the top grade: the card stays at it.
        eng::log("card %d is at the top grade already: the accepted advance keeps grade %d", cardId_, hierarchy_);
        return;
    }
    // The reply's contents are not read: what is left is worked out from the counts and the need
    // held here, so soulsNeeded_ must still be that of the old grade.
    const CardAdvanceRules::Left left = CardAdvanceRules::afterAdvance(cardSouls_, universalSouls_, soulsNeeded_);
    cardSouls_ = left.souls;
    universalSouls_ = left.universal;
    if (soulBar_) soulBar_->setPercentage(BarPercent::of(static_cast<long long>(cardSouls_), static_cast<long long>(soulsNeeded_)));
    if (eng::Dictionary* owned = findRow(UserInfo::shareSingleton()->cards.get(), cardId_, "baseId")) {
        owned->setDouble(cardSouls_, "soul");
        // The stored card is raised at once, while hierarchy_ waits for settingHie. From grade 2
        // the player's list already says 3 while this screen still shows 2 behind the popup.
        owned->setDouble(hierarchy_ + 1, "hierarchy");
    } else {
        eng::log("card %d is not among the player's cards: its advance is not stored", cardId_);
    }
    setUniversalSoulsOwned(universalSouls_);

    eng::Dictionary* record = eng::Dictionary::create();
    // This is the grade before the advance, since hierarchy_ has not been raised yet.
    record->setDouble(hierarchy_, "hie");
    record->setDouble(cardId_, "id");
    record->setDouble(level_, "lv");
    // A screen closed meanwhile still lets the popup go.
    eng::WeakRef<CardsIntroduce> weak(this);
    UpLevelLayer* popup = UpLevelLayer::createCardJinJie(record, [weak](eng::Object* button) {
        if (CardsIntroduce* screen = weak.get()) {
            screen->settingHie(button);
        } else {
            // The advance is already stored by now, so with the screen gone only the popup is left
            // to remove.
            removePopupOf(button);
        }
    });
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!popup || !scene) {
        // With no popup there is no button to wait for, so the grade is raised on screen right
        // away.
        settingHie(nullptr);
        return;
    }
    popup->boxLayer->setScale(0);
    // Added to the scene rather than to this layer, so it can outlive the screen; hence the weak
    // reference in its callback.
    scene->addChild(popup, kAdvancePopupZ);
}

void CardsIntroduce::settingHie(eng::Object* sender) {
    eng::KeepAlive alive(this);
    // The cap holds the grade at the top even if this is called once more.
    if (hierarchy_ < CardAdvanceRules::kTopGrade) ++hierarchy_;
    // Must come after the raise, as the need belongs to the new grade, and before the panel is
    // reopened, as selectHieMenu hands it on.
    soulsNeeded_ = CardAdvanceRules::soulsNeeded(hierarchy_, false);
    showBadge();
    showValues();
    if (CardPackageLayer* deck = host()) {
        // The -1 values stand for level and experience, which an advance does not change.
        if (CardScrollLayer* chooser = deck->chooser())
            chooser->refreshCard(cardId_, -1, -1, hierarchy_, static_cast<int>(cardSouls_));
        deck->reloadDeckTable();
    }
    if (advancePanel()) {
        // The panel was built with the old grade and need, so it is replaced rather than
        // refreshed.
        removeChildByTag(kAdvancePanelTag, true);
        selectHieMenu(nullptr);
    }
    // Left to the end, because removing the popup can destroy the very button whose callback is
    // running.
    removePopupOf(sender);
}

// ---- Level-up ----

void CardsIntroduce::selectUpLevelMenu(eng::Object*) {
    // Frees cached textures that nothing uses before the next scene loads its own pictures.
    eng::TextureCache::instance().removeUnusedTextures();
    // The scene is pushed, not replaced: this screen stays alive beneath it and gets onEnter again
    // on return.
    eng::Director::instance().pushScene(MeltingCards::scene(cardId_, level_, hierarchy_, experience_));
}

void CardsIntroduce::upLevelCallBack(eng::Dictionary* reply) {
    cardChanged_ = true;
    // Each value is optional: one that the reply lacks keeps its present number here and goes to
    // the chooser as -1.
    const bool hasExp = reply && reply->hasKey("cardExp");
    const bool hasLevel = reply && reply->hasKey("cardLevel");
    if (hasExp) experience_ = reply->intForKey("cardExp");
    if (hasLevel) level_ = reply->intForKey("cardLevel");
    if (!hasExp || !hasLevel) eng::log("card!updateCard reply without %s: kept as it was", hasExp ? "cardLevel" : "cardExp");
    if (reply && reply->hasKey("cardId") && reply->intForKey("cardId") == cardId_) {
        // Rebuilt with the new level first, because the skill icons below take their ids from it.
        detail_ = CardDetailRules::of(cardId_, level_, hierarchy_);
        showValues();
        if (experienceBar_) experienceBar_->setPercentage(BarPercent::of(experience_, backNeedExp(level_, star_)));
        // Skills a new level unlocked show in colour; their lock marks stay.
        for (int slot = 2; slot <= 3; ++slot)
            if (level_ >= CardDetailRules::unlockLevel(slot - 1))
                window_->showSkillInColour(slot, detail_.skills[static_cast<std::size_t>(slot - 1)].id);
    }
    if (CardPackageLayer* deck = host())
        if (CardScrollLayer* chooser = deck->chooser())
            chooser->refreshCard(cardId_, hasLevel ? level_ : -1, hasExp ? experience_ : -1, -1, -1);
}

// ---- Deck and close ----

void CardsIntroduce::shangXiaZhen(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    // A sender that is no node gets tag 0 and is meant to fall through to the plain return.
    const int tag = item ? item->getTag() : 0;
    if (tag == kPutOnTag) {
        // Only the wish is noted; pressing back and forth costs nothing until the screen closes.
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
    // Removing the screen from its parent may drop the last reference, so this holds it until the
    // method has finished.
    eng::KeepAlive alive(this);
    MyListener* listener = MyListener::sharedListener();
    CardPackageLayer* deck = host();
    if (deck) deck->reloadDeckTable();
    if (cardChanged_ && listener->registry.mapSpecialty) listener->links.itemBagSoulsChanged(listener->registry.mapSpecialty);
    // All three must hold: the screen was opened with deck buttons, the deck screen still exists,
    // and the state differs from the one at opening.
    if (deckState_ != kNoDeckButtons && deck && deckState_ != openingDeckState_) {
        CardScrollLayer* chooser = deck->chooser();
        CardLayer* face = nullptr;
        if (chooser) {
            // The faces now on show take precedence; the full list is used only if none of them is
            // this card.
            for (CardLayer* shown : chooser->shownCards())
                if (shown->baseId == cardId_) face = shown;
            for (const auto& any : chooser->allCards())
                if (!face && any->baseId == cardId_) face = any.get();
        }
        if (face && face->cardItem) {
            // The chooser makes the change from the card's own menu item, so a card without a face
            // or item cannot be switched and is only logged.
            chooser->selectCardHook(face->cardItem);
        } else {
            eng::log("card %d has no face in the chooser: its deck change is dropped", cardId_);
        }
    }
    // Given up before the removal, so the registry no longer names this screen even if something
    // else keeps the object alive for a while.
    leaveSlot();
    removeFromParentAndCleanup(true);
}
