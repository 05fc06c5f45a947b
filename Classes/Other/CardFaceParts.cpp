#include "Other/CardFaceParts.h"

#include "Other/CardRules.h"
#include "Other/MyMenu.h"
#include "Other/MyMenu1.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"

namespace {
constexpr float kPictureScale = 0.8f;
const eng::Point kBadgeAt{20, 235};  // in the picture's own space
constexpr float kBadgeScale = 0.49f;

const char* const kDigitAtlas = "battle/costFont.png";
constexpr unsigned kDigitWidth = 30;
constexpr unsigned kDigitHeight = 44;
constexpr unsigned kCostDigitHeight = 45;
constexpr char kFirstDigitGlyph = '/';

const char* const kFlyMarkPicture = "battle/fly_sp.png";
const eng::Point kFlyMarkAt{82, 215};
constexpr float kFlyMarkScale = 1.4f;

const char* const kCostBadgePicture = "battle/powerCost.png";
const eng::Point kCostBadgeAt{140, 190};
constexpr int kCostBadgeZ = 10;
const eng::Point kCostLabelAt{11, 13};  // in the badge
constexpr float kCostLabelScale = 0.6f;

const char* const kLightFramePicture = "battle/lightBox.png";
const eng::Point kLightFrameAt{82, 102};
constexpr float kLightFrameScale = 0.8f;
constexpr int kLightFrameZ = 100;

constexpr int kMyMenuKind = 1;
constexpr int kMyMenu1Kind = 2;
}  // namespace

const eng::Size CardFaceParts::kButtonSize{148, 204};
const eng::Size CardFaceParts::kBattleSize{140, 192};
const CardFaceParts::Layout CardFaceParts::kBattleLayout{
    {1, 0.5f}, {148, 102}, true, {38, 30}, 0.6f, {116, 47}, 0.45f, {107, 19}, 0.45f};
const eng::Color3B CardFaceParts::kFullColour{255, 255, 255};
const eng::Color3B CardFaceParts::kShadeColour{100, 100, 100};

eng::Sprite* CardFaceParts::addPicture(eng::Node* face, const std::string& file, const Layout& layout) {
    eng::Sprite* picture = eng::Sprite::create(file);
    picture->setScale(kPictureScale);
    picture->setAnchorPoint(layout.pictureAnchor);
    picture->setPosition(layout.pictureAt);
    if (layout.pictureTagged) face->addChild(picture, 0, kPictureTag);
    else face->addChild(picture);
    return picture;
}

eng::Sprite* CardFaceParts::addBadge(eng::Sprite* picture, int baseId, int hierarchy) {
    if (hierarchy <= 0 || !picture) return nullptr;
    eng::Sprite* badge = eng::Sprite::create(CardRules::badgePicture(baseId, hierarchy));
    badge->setPosition(kBadgeAt);
    badge->setScale(kBadgeScale);
    picture->addChild(badge);
    return badge;
}

eng::Sprite* CardFaceParts::changeBadge(eng::Sprite* picture, eng::Sprite* badge, int baseId, int hierarchy) {
    if (hierarchy <= 0) {
        if (badge) badge->removeFromParent();
        return nullptr;
    }
    if (!badge) return addBadge(picture, baseId, hierarchy);
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(CardRules::badgePicture(baseId, hierarchy));
    badge->setTexture(texture);
    const eng::Size size = texture->contentSize();
    badge->setTextureRect(eng::Rect(0, 0, size.width, size.height));
    return badge;
}

eng::MenuItem* CardFaceParts::addButton(eng::Node* face, int tag, int menuType, bool highPriority,
                                        eng::MenuItem::Callback callback) {
    eng::MenuItem* item = eng::MenuItem::createWithSize(kButtonSize, std::move(callback));
    item->setAnchorPoint(eng::Point(0, 0));
    item->setPosition(eng::Point(0, 0));
    item->setTag(tag);
    eng::Menu* menu = nullptr;
    if (menuType == kMyMenuKind) {
        MyMenu* own = MyMenu::createWithItem(item);
        own->highPriority = highPriority;
        menu = own;
    } else if (menuType == kMyMenu1Kind) {
        menu = MyMenu1::createWithItem(item);
    } else {
        menu = eng::Menu::createWithItem(item);
    }
    menu->setAnchorPoint(eng::Point(0, 0));
    menu->setPosition(eng::Point(0, 0));
    face->addChild(menu);
    return item;
}

eng::LabelAtlas* CardFaceParts::addDigits(eng::Node* parent, int value, const eng::Point& at, float scale) {
    eng::LabelAtlas* label =
        eng::LabelAtlas::create(std::to_string(value), kDigitAtlas, kDigitWidth, kDigitHeight, kFirstDigitGlyph);
    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    label->setPosition(at);
    label->setScale(scale);
    parent->addChild(label);
    return label;
}

void CardFaceParts::addLevelAndValueLabels(eng::Node* face, const Layout& layout, int level, int attack, int hp,
                                           eng::LabelAtlas*& levelLabel, eng::LabelAtlas*& attackLabel,
                                           eng::LabelAtlas*& hpLabel) {
    levelLabel = addDigits(face, level, layout.levelAt, layout.levelScale);
    attackLabel = addDigits(face, attack, layout.attackAt, layout.attackScale);
    hpLabel = addDigits(face, hp, layout.hpAt, layout.hpScale);
}

void CardFaceParts::showNumber(eng::LabelAtlas* label, int value) {
    if (label) label->setString(std::to_string(value));
}

eng::Sprite* CardFaceParts::addFlyMark(eng::Node* face) {
    eng::Sprite* mark = eng::Sprite::create(kFlyMarkPicture);
    mark->setPosition(kFlyMarkAt);
    mark->setScale(kFlyMarkScale);
    mark->setVisible(false);
    face->addChild(mark);
    return mark;
}

eng::Sprite* CardFaceParts::addCostBadge(eng::Node* face, eng::LabelAtlas*& costLabel) {
    eng::Sprite* badge = eng::Sprite::create(kCostBadgePicture);
    badge->setPosition(kCostBadgeAt);
    badge->setVisible(false);
    face->addChild(badge, kCostBadgeZ);
    costLabel = eng::LabelAtlas::create("0", kDigitAtlas, kDigitWidth, kCostDigitHeight, kFirstDigitGlyph);
    costLabel->setAnchorPoint(eng::Point(0.5f, 0.5f));
    costLabel->setPosition(kCostLabelAt);
    costLabel->setScale(kCostLabelScale);
    badge->addChild(costLabel);
    return badge;
}

eng::Sprite* CardFaceParts::addLightFrame(eng::Node* face) {
    eng::Sprite* light = eng::Sprite::create(kLightFramePicture);
    light->setPosition(kLightFrameAt);
    light->setScale(kLightFrameScale);
    light->setVisible(false);
    face->addChild(light, kLightFrameZ);
    return light;
}

void CardFaceParts::setShown(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void CardFaceParts::setColour(eng::Node* node, const eng::Color3B& colour) {
    if (node) node->setColor(colour);
}

void CardFaceParts::shade(eng::Node* costBadge, eng::Node* picture, bool dark) {
    const eng::Color3B colour = dark ? kShadeColour : kFullColour;
    if (costBadge) costBadge->setColor(colour);
    if (picture) picture->setColor(colour);
}
