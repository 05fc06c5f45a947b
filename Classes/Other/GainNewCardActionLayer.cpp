/*
 * Builds the card screen in init and starts its animation there, while the background dims once
 * the layer enters the scene. The share button and the numbers are children of the card sprite, so
 * they grow and spin with it and the sprite has to exist first. An invisible full-window item
 * takes the taps that the buttons do not. The close item is created disabled, and the last step of
 * the card's animation enables it. Closing runs the caller's callback or, without one, removes the
 * layer.
 */
#include "Other/GainNewCardActionLayer.h"

#include <string>
#include <vector>

#include "Frame/CardLevelUp.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Other/ModalShape.h"
#include "Other/Layout.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/ui/LabelAtlas.h"

namespace {
// ---- Touch priorities and timings ----
constexpr int kLockPriority = -301;
// One below the lock's -301, so the buttons are offered a tap before the lock swallows it. Raising
// this to the lock's value or above would leave them dead.
constexpr int kButtonPriority = -302;
constexpr unsigned char kDimOpacity = 220;
constexpr float kDimSeconds = 0.5f;
constexpr float kSpinSeconds = 0.5f;
// A multiple of 360, so the card and the frame come to rest upright.
constexpr float kSpinDegrees = 720.0f;
// Added to the spin time, this makes the close button work one second after the animation starts.
constexpr float kLandedWait = 0.5f;
constexpr float kCardScale = 1.145f;
constexpr float kLightFadeSeconds = 1.0f;
constexpr float kLightTurnSeconds = 16.0f;
constexpr float kBlinkSeconds = 1.0f;

// ---- Layout (design points; card texts in the card picture's own coordinates) ----
// The light and the frame start unseen (no opacity, no size) and open up with the card.
const std::vector<layout::Row> kLightAndFrame = {
    layout::picture("InterfaceUI/UpLevelPic/GainCardLight.png", {320, 480}).inDesign(),
    layout::picture("InterfaceUI/UpLevelPic/GainCardBg.png", {319, 480}).inDesign().scaled(0),
};
// Scale 0 hides the card until performAction grows it. The picture depends on the card id, so init
// fills it in on a copy of this row.
const layout::Row kCard = layout::picture("", {319.5f, 480}).inDesign().scaled(0);  // on its own layer
// The share word blinks over the card, under the share button at the same place.
const layout::Row kShareWord = layout::picture("InterfaceUI/ControlPic/gqShare.png", {310, 490}, 0,
                                               GainNewCardActionLayer::kShareTag);
const layout::Row kShareButton = layout::button("InterfaceUI/ControlPic/cardShare0.png", "InterfaceUI/ControlPic/cardShare0.png",
                                                {310, 490}, 0, GainNewCardActionLayer::kShareTag);
const layout::Row kClose =
    layout::button("InterfaceUI/ControlPic/closeShare0.png", "InterfaceUI/ControlPic/closeShare0.png", {45, 45})
        .fromTopRight();
const eng::Point kLevelAt{60, 75};
const eng::Point kAttackAt{255, 93};
const eng::Point kHpAt{225, 39};
constexpr float kLevelScale = 1.2f;
constexpr float kValueScale = 0.8f;
constexpr int kZShareMenu = 8;

// ---- Pictures ----
const char* const kDigits = "battle/costFont.png";
constexpr unsigned kDigitWidth = 30, kDigitHeight = 44;
// The digit picture starts at '/', one character before '0', so '0' is its second glyph. A minus
// sign comes before '/', so the values shown must not be negative.
constexpr char kFirstDigit = '/';

constexpr double kLevelStep = 0.1;

eng::LabelAtlas* digits(int value, const eng::Point& at, float scale) {
    eng::LabelAtlas* label = eng::LabelAtlas::create(std::to_string(value), kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    label->setPosition(at);
    label->setScale(scale);
    return label;
}

eng::Menu* menuOf(eng::MenuItem* item, int priority) {
    eng::Menu* menu = eng::Menu::createWithItem(item);
    menu->setPosition(eng::Point(0, 0));
    menu->setTouchPriority(priority);
    return menu;
}

// One row goes in, so the button is item 0 of what place returns.
eng::MenuItem* placeButton(eng::Node* parent, const layout::Row& row, int priority, eng::MenuItem::Callback callback,
                           int z = 0) {
    auto* item = layout::place(parent, {row}, {z, priority}).get<eng::MenuItem>(0);
    item->setCallback(std::move(callback));
    return item;
}
}  // namespace

GainNewCardActionLayer* GainNewCardActionLayer::create(eng::Dictionary* record, eng::MenuItem::Callback onClose) {
    return eng::makeAutoreleased<GainNewCardActionLayer>(record, std::move(onClose));
}

bool GainNewCardActionLayer::init(eng::Dictionary* record, eng::MenuItem::Callback onClose) {
    if (!eng::Layer::init()) return false;
    // A share made from here asks for the new-card share reward.
    shareCardSuccess_int = 1;
    // Taken before the children are built; the destructor gives the slot back.
    MyListener::sharedListener()->registry.gainNewCardActionLayer = this;

    const eng::Size window = eng::Director::instance().winSize();
    setContentSize(window);
    dimLayer_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), window.width, window.height);
    addChild(dimLayer_);

    const layout::Placed placed = layout::place(this, kLightAndFrame);
    light_ = placed.get<eng::Sprite>(0);
    light_->setOpacity(0);
    cardFrame_ = placed.get<eng::Sprite>(1);

    // A null record counts as id 0 and level 0, so the steps below need no null check of their
    // own.
    const int cardId = record ? record->intForKey("id") : 0;
    const int level = record ? record->intForKey("lv") : 0;
    // Added after the light and the frame, so the card is drawn over them.
    eng::Layer* cardLayer = eng::Layer::create();
    cardLayer->setContentSize(window);
    addChild(cardLayer);
    const std::string card = "OtherPic/CardPic/card" + std::to_string(cardId) + ".pvr.ccz";
    // The path stays in a named string because withFile receives a bare character pointer, which
    // must remain valid while place runs.
    cardSprite_ = layout::place(cardLayer, {kCard.withFile(card.c_str())}).get<eng::Sprite>(0);
    addShare();
    addCardTexts(cardId, level);

    // With an onClose given, removeSelf is not bound, so taking the layer down is then up to the
    // caller. The default is bound weakly, so the button does not keep its own layer alive.
    closeItem_ = placeButton(this, kClose, kButtonPriority,
                             onClose ? std::move(onClose) : eng::bindWeak(this, &GainNewCardActionLayer::removeSelf));
    closeItem_->setEnabled(false);

    // Anchor, item and menu all sit at the origin, so the item covers the whole window. It has no
    // callback: its one job is to catch taps, and it stays after the card has landed.
    openLock_ = eng::MenuItem::createWithSize(window);
    openLock_->setAnchorPoint(eng::Point(0, 0));
    openLock_->setPosition(eng::Point(0, 0));
    addChild(menuOf(openLock_, kLockPriority));

    // Comes last because it animates the card, frame and light, and its callback uses closeItem_.
    performAction();
    return true;
}

GainNewCardActionLayer::~GainNewCardActionLayer() {
    // The slot must not go on naming a destroyed layer. This also runs for a layer whose base init
    // failed before it took the slot.
    ScreenRegistry::leave(MyListener::sharedListener()->registry.gainNewCardActionLayer, this);
}

void GainNewCardActionLayer::addShare() {
    eng::Node* word = layout::place(cardSprite_, {kShareWord}).at(0);
    // One blink lasts two seconds, one to fade out and one to fade back in.
    word->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeOut::create(kBlinkSeconds), eng::FadeIn::create(kBlinkSeconds))));
    // The callback captures nothing and goes through the shared listener, so it does not depend on
    // this layer. The z order keeps the button above the blinking word.
    placeButton(cardSprite_, kShareButton, kButtonPriority,
                [](eng::Object* sender) { MyListener::sharedListener()->shareMenuItemClick(sender); }, kZShareMenu);
}

// Level 0 gives the base value. A base of 155 at level 3 gives 155 * 1.3 = 201.5, shown as 201.
int GainNewCardActionLayer::scaledValue(int base, int level) {
    const double factor = 1 + kLevelStep * level;
    return static_cast<int>(base * factor);
}

void GainNewCardActionLayer::addCardTexts(int cardId, int level) {
    cardSprite_->addChild(digits(level, kLevelAt, kLevelScale));
    // A card missing from the table shows 0 and 0.
    const eng::Dictionary* cardTemplate = CardLevelUp::findTemplate(cardGlobal_array.get(), cardId);
    const int attack = cardTemplate ? scaledValue(cardTemplate->intForKey("attack"), level) : 0;
    const int hp = cardTemplate ? scaledValue(cardTemplate->intForKey("hp"), level) : 0;
    cardSprite_->addChild(digits(attack, kAttackAt, kValueScale));
    cardSprite_->addChild(digits(hp, kHpAt, kValueScale));
}

void GainNewCardActionLayer::performAction() {
    // Growing and turning run together, and the wait starts when both are done. Without the final
    // call the close button would stay disabled for good.
    cardSprite_->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(kSpinSeconds, kCardScale), eng::RotateTo::create(kSpinSeconds, kSpinDegrees)),
        eng::DelayTime::create(kLandedWait), eng::CallFunc::create([this] { setCloseItemEnable(); })));
    cardFrame_->runAction(
        eng::Spawn::create(eng::RotateTo::create(kSpinSeconds, kSpinDegrees), eng::ScaleTo::create(kSpinSeconds, 1.0f)));
    light_->runAction(eng::FadeIn::create(kLightFadeSeconds));
    // Run apart from the fade because a RepeatForever never finishes and so cannot be a step of a
    // sequence.
    light_->runAction(eng::RepeatForever::create(eng::RotateTo::create(kLightTurnSeconds, kSpinDegrees)));
}

void GainNewCardActionLayer::onEnter() {
    eng::Layer::onEnter();
    // The fade starts from the current opacity, which is 0 on first entry.
    dimLayer_->runAction(eng::FadeTo::create(kDimSeconds, kDimOpacity));
}

void GainNewCardActionLayer::setCloseItemEnable() { closeItem_->setEnabled(true); }

void GainNewCardActionLayer::removeSelf(eng::Object*) {
    // Leaving the parent may drop the last reference while this method is still running, so the
    // layer is held until it returns.
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}
