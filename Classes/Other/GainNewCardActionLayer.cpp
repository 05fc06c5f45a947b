#include "Other/GainNewCardActionLayer.h"

#include <string>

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
constexpr int kButtonPriority = -302;
constexpr unsigned char kDimOpacity = 220;
constexpr float kDimSeconds = 0.5f;
constexpr float kSpinSeconds = 0.5f;
constexpr float kSpinDegrees = 720.0f;
constexpr float kLandedWait = 0.5f;
constexpr float kCardScale = 1.145f;
constexpr float kLightFadeSeconds = 1.0f;
constexpr float kLightTurnSeconds = 16.0f;
constexpr float kBlinkSeconds = 1.0f;

// ---- Layout (design points; card texts in the card picture's own coordinates) ----
const eng::Point kLightAt{320, 480};
const eng::Point kFrameAt{319, 480};
const eng::Point kCardAt{319.5f, 480};
const eng::Point kShareAt{310, 490};
const eng::Point kLevelAt{60, 75};
const eng::Point kAttackAt{255, 93};
const eng::Point kHpAt{225, 39};
constexpr float kLevelScale = 1.2f;
constexpr float kValueScale = 0.8f;
constexpr float kCloseInset = 45;
constexpr int kZShareMenu = 8;

// ---- Pictures ----
const char* const kLight = "InterfaceUI/UpLevelPic/GainCardLight.png";
const char* const kCardFrame = "InterfaceUI/UpLevelPic/GainCardBg.png";
const char* const kShareWord = "InterfaceUI/ControlPic/gqShare.png";
const char* const kShareButton = "InterfaceUI/ControlPic/cardShare0.png";
const char* const kCloseButton = "InterfaceUI/ControlPic/closeShare0.png";
const char* const kDigits = "battle/costFont.png";
constexpr unsigned kDigitWidth = 30, kDigitHeight = 44;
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
}  // namespace

GainNewCardActionLayer* GainNewCardActionLayer::create(eng::Dictionary* record, eng::MenuItem::Callback onClose) {
    return eng::makeAutoreleased<GainNewCardActionLayer>(record, std::move(onClose));
}

bool GainNewCardActionLayer::init(eng::Dictionary* record, eng::MenuItem::Callback onClose) {
    if (!eng::Layer::init()) return false;
    // A share made from here asks for the new-card share reward.
    shareCardSuccess_int = 1;
    MyListener::sharedListener()->registry.gainNewCardActionLayer = this;

    const eng::Size window = eng::Director::instance().winSize();
    setContentSize(window);
    dimLayer_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), window.width, window.height);
    addChild(dimLayer_);

    light_ = eng::Sprite::create(kLight);
    light_->setPosition(layout::designPoint(kLightAt.x, kLightAt.y));
    light_->setOpacity(0);
    addChild(light_);

    cardFrame_ = eng::Sprite::create(kCardFrame);
    cardFrame_->setPosition(layout::designPoint(kFrameAt.x, kFrameAt.y));
    cardFrame_->setScale(0);
    addChild(cardFrame_);

    const int cardId = record ? record->intForKey("id") : 0;
    const int level = record ? record->intForKey("lv") : 0;
    eng::Layer* cardLayer = eng::Layer::create();
    cardLayer->setContentSize(window);
    addChild(cardLayer);
    cardSprite_ = eng::Sprite::create("OtherPic/CardPic/card" + std::to_string(cardId) + ".pvr.ccz");
    cardSprite_->setPosition(layout::designPoint(kCardAt.x, kCardAt.y));
    cardSprite_->setScale(0);
    cardLayer->addChild(cardSprite_);
    addShare();
    addCardTexts(cardId, level);

    closeItem_ = eng::MenuItemImage::create(kCloseButton, kCloseButton,
                                            onClose ? std::move(onClose)
                                                    : eng::bindWeak(this, &GainNewCardActionLayer::removeSelf));
    closeItem_->setPosition(eng::Point(window.width - kCloseInset, window.height - kCloseInset));
    closeItem_->setEnabled(false);
    addChild(menuOf(closeItem_, kButtonPriority));

    openLock_ = eng::MenuItem::createWithSize(window);
    openLock_->setAnchorPoint(eng::Point(0, 0));
    openLock_->setPosition(eng::Point(0, 0));
    addChild(menuOf(openLock_, kLockPriority));

    performAction();
    return true;
}

GainNewCardActionLayer::~GainNewCardActionLayer() {
    ScreenRegistry::leave(MyListener::sharedListener()->registry.gainNewCardActionLayer, this);
}

void GainNewCardActionLayer::addShare() {
    eng::Sprite* word = eng::Sprite::create(kShareWord);
    word->setPosition(kShareAt);
    word->setTag(kShareTag);
    cardSprite_->addChild(word);
    word->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeOut::create(kBlinkSeconds), eng::FadeIn::create(kBlinkSeconds))));

    eng::MenuItemImage* share = eng::MenuItemImage::create(
        kShareButton, kShareButton, [](eng::Object* sender) { MyListener::sharedListener()->shareMenuItemClick(sender); });
    share->setTag(kShareTag);
    share->setPosition(kShareAt);
    cardSprite_->addChild(menuOf(share, kButtonPriority), kZShareMenu);
}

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
    cardSprite_->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(kSpinSeconds, kCardScale), eng::RotateTo::create(kSpinSeconds, kSpinDegrees)),
        eng::DelayTime::create(kLandedWait), eng::CallFunc::create([this] { setCloseItemEnable(); })));
    cardFrame_->runAction(
        eng::Spawn::create(eng::RotateTo::create(kSpinSeconds, kSpinDegrees), eng::ScaleTo::create(kSpinSeconds, 1.0f)));
    light_->runAction(eng::FadeIn::create(kLightFadeSeconds));
    light_->runAction(eng::RepeatForever::create(eng::RotateTo::create(kLightTurnSeconds, kSpinDegrees)));
}

void GainNewCardActionLayer::onEnter() {
    eng::Layer::onEnter();
    dimLayer_->runAction(eng::FadeTo::create(kDimSeconds, kDimOpacity));
}

void GainNewCardActionLayer::setCloseItemEnable() { closeItem_->setEnabled(true); }

void GainNewCardActionLayer::removeSelf(eng::Object*) {
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}
