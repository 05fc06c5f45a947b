#include "Cards/CardDetailLayer.h"

#include <cstdio>

#include "Cards/CardComb.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Other/BYGraySprite.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyMenu4.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

namespace {
using layout::button;
using layout::picture;

// ---- Frame: positions from the window centre ----
constexpr int kPanelTag = 1;
constexpr int kUpperDialogTag = 2;
constexpr int kLowerDialogTag = 3;
const std::vector<layout::Row> kFrameRows = {
    picture("InterfaceUI/CardDetailed/cardDetailBg.png", {0, 0}, 0, kPanelTag).fromCentre(),
    picture("InterfaceUI/CardDetailed/CardDialog1.png", {0, 110}, 0, kUpperDialogTag).fromCentre(),
    picture("InterfaceUI/CardDetailed/CardDialog3.png", {0, 115}).fromCentre(),
    picture("InterfaceUI/CardDetailed/CardDialog2.png", {0, -280}, 0, kLowerDialogTag).fromCentre(),
};
const char* const kTitle = "InterfaceUI/CardDetailed/cardDetailTitle.png";
constexpr unsigned char kDimOpacity = 200;
constexpr int kPageZ = 1;
constexpr int kPageMenuZ = 1;
constexpr float kPageButtonInset = 45;  // from the lower dialog's top right corner

// ---- Page button pictures ----
const char* const kInfoButton[] = {"InterfaceUI/CardDetailed/SkillInfo/infoBt1.png",
                                   "InterfaceUI/CardDetailed/SkillInfo/infoBt2.png"};
const char* const kSkillButton[] = {"InterfaceUI/CardDetailed/SkillInfo/skillBt1.png",
                                    "InterfaceUI/CardDetailed/SkillInfo/skillBt2.png"};

// ---- Card picture and its numbers, from the picture's centre ----
const char* const kCardPicture = "OtherPic/CardPic/card%d.pvr.ccz";
constexpr float kPictureScale = 0.9f;
const eng::Point kBadgeFromPicture{-113, 190};
const char* const kCombButton[] = {"InterfaceUI/CardDetailed/embattleBt1.png",
                                   "InterfaceUI/CardDetailed/embattleBt2.png"};
const eng::Point kCombButtonFromPicture{190, 120};
const char* const kCombCaption = "InterfaceUI/CardDetailed/Comb/CombT%d.png";
constexpr float kCombCaptionBelow = 20;
const char* const kDigitFont = "battle/costFont.png";
constexpr unsigned kDigitWidth = 30, kDigitHeight = 44;
constexpr char kDigitFirst = '/';
const eng::Point kLevelFromPicture{-100, -164};
const eng::Point kAttackFromPicture{40, -160};
const eng::Point kHpFromPicture{5, -210};
constexpr float kLevelScale = 1.2f;
constexpr float kStatScale = 0.8f;

// ---- Pages ----
const eng::Color3B kTextColour{139, 100, 50};
const eng::Size kDescriptionBox{440, 130};
constexpr float kDescriptionFontSize = 24;
constexpr float kDescriptionRightOfDialog = 30;
const std::vector<layout::Row> kSkillPageRows = {
    picture("InterfaceUI/CardDetailed/SkillInfo/skillTitle.png", {-250, -285}).fromCentre(),
    picture("InterfaceUI/CardDetailed/SkillInfo/skillBg.png", {-130, -270}).fromCentre(),
    picture("InterfaceUI/CardDetailed/SkillInfo/skillBg.png", {10, -270}).fromCentre(),
    picture("InterfaceUI/CardDetailed/SkillInfo/skillBg.png", {150, -270}).fromCentre(),
};
const std::vector<layout::Row> kDescriptionPageRows = {
    picture("InterfaceUI/CardDetailed/SkillInfo/infoTitle.png", {-250, -285}).fromCentre(),
};
const eng::Point kSkillPlaces[] = {{-130, -270}, {10, -270}, {150, -270}};  // from the window centre
const char* const kSkillIcon = "OtherPic/SkillPic/SkillIcon%d.pvr.ccz";
constexpr int kSkillMenuPriority = -128;
constexpr float kSkillNameFontSize = 26;
constexpr float kSkillNameBelow = 65;

// ---- Skill bubble ----
const char* const kBubble = "InterfaceUI/CardDetailed/CardDialog6.png";
const eng::Point kBubbleFromCentre{0, -140};
constexpr int kBubbleZ = 5;
constexpr float kBubbleNameFontSize = 28;
constexpr float kBubbleNameBelowTop = 20;
const eng::Size kBubbleMemoBox{330, 150};
constexpr float kBubbleMemoFontSize = 24;
constexpr float kBubbleMemoAboveBottom = 50;

eng::Point plus(const eng::Point& a, const eng::Point& b) { return {a.x + b.x, a.y + b.y}; }

eng::Point fromWindowCentre(const eng::Point& p) {
    const eng::Size w = eng::Director::instance().winSize();
    return {w.width / 2 + p.x, w.height / 2 + p.y};
}

eng::LabelTTF* textLabel(const std::string& text, float fontSize, const eng::Size& box) {
    eng::LabelTTF* label =
        eng::LabelTTF::create(text, "Arial", fontSize, box, eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    label->setColor(kTextColour);
    return label;
}
}  // namespace

CardDetailLayer* CardDetailLayer::create(int cardId, int level, int hierarchy) {
    auto* layer = new CardDetailLayer();
    if (!layer->initDetail(cardId, level, hierarchy)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CardDetailLayer::~CardDetailLayer() { MyListener::sharedListener()->removeTexturesScheduler(); }

bool CardDetailLayer::initDetail(int cardId, int level, int hierarchy) {
    if (!eng::Layer::init()) return false;
    cardId_ = cardId;
    level_ = level;
    hierarchy_ = hierarchy;
    detail_ = CardDetailRules::of(cardId, level, hierarchy);
    setContentSize(eng::Director::instance().winSize());
    addFrame();
    addCardPicture();
    addDescription();
    addCombinationButton();
    addNumbers();
    // The popup opens on the skill page.
    onClickInfo(pageButton_);
    return true;
}

void CardDetailLayer::addFrame() {
    const eng::Size window = eng::Director::instance().winSize();
    addChild(eng::LayerColor::create({0, 0, 0, kDimOpacity}, window.width, window.height));
    eng::MenuItem* outside = eng::MenuItem::createWithSize(window);
    outside->setAnchorPoint({0, 0});
    outside->setPosition({0, 0});
    outside->setTarget(this, &CardDetailLayer::closeLayer);
    addChild(layout::menuAtOrigin(outside));

    const layout::Placed frame = layout::place(this, kFrameRows);
    eng::Node* panel = frame.byTag(kPanelTag);
    lowerDialog_ = dynamic_cast<eng::Sprite*>(frame.byTag(kLowerDialogTag));
    const eng::Size panelSize = panel->getContentSize();
    eng::Sprite* title = eng::Sprite::create(kTitle);
    title->setPosition({panelSize.width / 2, panelSize.height});
    panel->addChild(title);
    // Touches on the panel stay on it; only touches outside close the popup.
    eng::MenuItem* onPanel = eng::MenuItem::createWithSize(panelSize);
    onPanel->setAnchorPoint({0, 0});
    onPanel->setPosition({0, 0});
    panel->addChild(layout::menuAtOrigin(onPanel));

    pageLayer_ = eng::Layer::create();
    addChild(pageLayer_, kPageZ);

    pageButton_ = eng::MenuItemImage::create(kInfoButton[0], kInfoButton[1]);
    pageButton_->setTarget(this, &CardDetailLayer::onClickInfo);
    const eng::Point dialog = lowerDialog_->getPosition();
    const eng::Size dialogSize = lowerDialog_->getContentSize();
    pageButton_->setPosition({dialog.x + dialogSize.width / 2 - kPageButtonInset,
                              dialog.y + dialogSize.height / 2 - kPageButtonInset});
    addChild(layout::menuAtOrigin(pageButton_), kPageMenuZ);
}

void CardDetailLayer::addCardPicture() {
    picture_ = eng::Sprite::create(numberedName(kCardPicture, cardId_));
    picture_->setScale(kPictureScale);
    picture_->setPosition(fromWindowCentre(kFrameRows[1].at));
    addChild(picture_);
    if (!detail_.badge.empty()) {
        eng::Sprite* badge = eng::Sprite::create(detail_.badge);
        badge->setScale(kPictureScale);
        badge->setPosition(plus(picture_->getPosition(), kBadgeFromPicture));
        addChild(badge);
    }
}

void CardDetailLayer::addCombinationButton() {
    if (detail_.group <= 0) return;
    eng::MenuItemImage* comb = eng::MenuItemImage::create(kCombButton[0], kCombButton[1]);
    comb->setTarget(this, &CardDetailLayer::selectCombMenu);
    const eng::Point at = plus(picture_->getPosition(), kCombButtonFromPicture);
    comb->setPosition(at);
    addChild(layout::menuAtOrigin(comb));
    eng::Sprite* caption = eng::Sprite::create(numberedName(kCombCaption, detail_.group));
    caption->setPosition({at.x, at.y - kCombCaptionBelow});
    addChild(caption);
}

void CardDetailLayer::addNumbers() {
    struct Number { std::string text; eng::Point from; float scale; };
    const Number numbers[] = {
        {std::to_string(level_), kLevelFromPicture, kLevelScale},
        {detail_.attack, kAttackFromPicture, kStatScale},
        {detail_.hp, kHpFromPicture, kStatScale},
    };
    for (const Number& n : numbers) {
        eng::LabelAtlas* digits = eng::LabelAtlas::create(n.text, kDigitFont, kDigitWidth, kDigitHeight, kDigitFirst);
        digits->setAnchorPoint({0.5f, 0.5f});
        digits->setScale(n.scale * kPictureScale);
        digits->setPosition(plus(picture_->getPosition(), n.from));
        addChild(digits);
    }
}

void CardDetailLayer::addDescription() {
    eng::LabelTTF* description = textLabel(detail_.description, kDescriptionFontSize, kDescriptionBox);
    const eng::Point dialog = lowerDialog_->getPosition();
    description->setPosition({dialog.x + kDescriptionRightOfDialog, dialog.y});
    pageLayer_->addChild(description);
}

void CardDetailLayer::onClickInfo(eng::Object*) {
    pageLayer_->removeAllChildrenWithCleanup(true);
    if (page_ == kDescriptionPage) {
        showSkillPage();
    } else {
        showDescriptionPage();
    }
}

void CardDetailLayer::showSkillPage() {
    page_ = kSkillPage;
    pageButton_->setNormalImage(eng::Sprite::create(kInfoButton[0]));
    pageButton_->setSelectedImage(eng::Sprite::create(kInfoButton[1]));
    layout::place(pageLayer_, kSkillPageRows);
    MyMenu4* menu = MyMenu4::create();
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    menu->setTouchPriority(kSkillMenuPriority);
    pageLayer_->addChild(menu);
    for (int place = 0; place < 3; ++place) addSkillIcon(menu, place);
}

void CardDetailLayer::addSkillIcon(eng::Node* menu, int place) {
    const CardDetailRules::Skill& skill = detail_.skills[static_cast<std::size_t>(place)];
    if (skill.id == 0) return;
    const std::string file = numberedName(kSkillIcon, skill.id);
    auto picture = [&]() -> eng::Node* {
        // The grey sprite of the cached texture, so a locked skill shows even without its art.
        if (skill.locked) return BYGraySprite::createWithTexture(eng::TextureCache::instance().addImage(file));
        return eng::Sprite::create(file);
    };
    eng::Node* normal = picture();
    eng::Node* pressed = picture();
    if (!normal || !pressed) return;
    eng::MenuItemSprite* icon = eng::MenuItemSprite::create(normal, pressed);
    icon->setTag(place + 1);
    icon->setTarget(this, &CardDetailLayer::showSkillLayer);
    const eng::Point at = fromWindowCentre(kSkillPlaces[place]);
    icon->setPosition(at);
    menu->addChild(icon);
    if (skill.locked) {
        eng::Sprite* lock = eng::Sprite::create(skill.lockPicture);
        lock->setPosition({icon->getContentSize().width / 2, icon->getContentSize().height / 2});
        icon->addChild(lock);
    }
    eng::LabelTTF* name = eng::LabelTTF::create(skill.name, "Arial", kSkillNameFontSize);
    name->setColor(kTextColour);
    name->setPosition({at.x, at.y - kSkillNameBelow});
    pageLayer_->addChild(name);
}

void CardDetailLayer::showDescriptionPage() {
    page_ = kDescriptionPage;
    pageButton_->setNormalImage(eng::Sprite::create(kSkillButton[0]));
    pageButton_->setSelectedImage(eng::Sprite::create(kSkillButton[1]));
    layout::place(pageLayer_, kDescriptionPageRows);
    addDescription();
}

void CardDetailLayer::showSkillLayer(eng::Object* sender) {
    if (shownSkill_ != 0) {
        skillBubble_->setVisible(false);
        shownSkill_ = 0;
        return;
    }
    auto* icon = dynamic_cast<eng::Node*>(sender);
    const int place = icon ? icon->getTag() : 0;
    if (place < 1 || place > 3) return;
    if (!skillBubble_) {
        skillBubble_ = eng::Sprite::create(kBubble);
        skillBubble_->setPosition(fromWindowCentre(kBubbleFromCentre));
        const eng::Size size = skillBubble_->getContentSize();
        bubbleName_ = eng::LabelTTF::create("", "Arial", kBubbleNameFontSize);
        bubbleName_->setColor(kTextColour);
        bubbleName_->setAnchorPoint({0.5f, 1});
        bubbleName_->setPosition({size.width / 2, size.height - kBubbleNameBelowTop});
        skillBubble_->addChild(bubbleName_);
        bubbleMemo_ = textLabel("", kBubbleMemoFontSize, kBubbleMemoBox);
        bubbleMemo_->setAnchorPoint({0.5f, 0});
        bubbleMemo_->setPosition({size.width / 2, kBubbleMemoAboveBottom});
        skillBubble_->addChild(bubbleMemo_);
        addChild(skillBubble_.get(), kBubbleZ);
    }
    const CardDetailRules::Skill& skill = detail_.skills[static_cast<std::size_t>(place - 1)];
    bubbleName_->setString(skill.name);
    bubbleMemo_->setString(skill.memo);
    skillBubble_->setVisible(true);
    shownSkill_ = place;
}

void CardDetailLayer::selectCombMenu(eng::Object*) {
    if (CardComb* comb = CardComb::create(detail_.group)) addChild(comb, kCombinationZ);
}

void CardDetailLayer::closeLayer(eng::Object*) {
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}
