/*
 * Makes and updates the nodes of a card face without keeping any state of its own. Each add
 * function creates a node, hangs it under the given parent and returns it, or hands it back
 * through a reference, so that the face can store the pointer for later calls. The picture has to
 * exist before the badge, which is its child. The battle marks start hidden, and later calls only
 * change visibility, colour, texture or text.
 */
#include "Other/CardFaceParts.h"

#include <string>

#include "Other/CardRules.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyMenu1.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"

namespace {
constexpr float kPictureScale = 0.8f;
// The file is filled in by addBadge. As a child of the picture the badge is scaled twice: 0.49 *
// 0.8 = 0.392 of its own size on the face.
const layout::Row kBadge = layout::picture("", {20, 235}).scaled(0.49f);  // in the picture's own space

const char* const kDigitAtlas = "battle/costFont.png";
constexpr unsigned kDigitWidth = 30;
constexpr unsigned kDigitHeight = 44;
constexpr unsigned kCostDigitHeight = 45;
// The atlas starts one character before '0', so digit n is in cell n + 1: '7' is code 55, 55 - 47
// = 8, which begins 8 * 30 = 240 pixels in.
constexpr char kFirstDigitGlyph = '/';

// The marks a battle card shows when their moment comes.
const layout::Row kFlyMark = layout::picture("battle/fly_sp.png", {82, 215}).scaled(1.4f).hidden();
const layout::Row kCostBadge = layout::picture("battle/powerCost.png", {140, 190}, 10).hidden();
const eng::Point kCostLabelAt{11, 13};  // in the badge
constexpr float kCostLabelScale = 0.6f;

const layout::Row kLightFrame = layout::picture("battle/lightBox.png", {82, 102}, 100).scaled(0.8f).hidden();

constexpr int kMyMenuKind = 1;
constexpr int kMyMenu1Kind = 2;
}  // namespace

const eng::Size CardFaceParts::kButtonSize{148, 204};
const eng::Size CardFaceParts::kBattleSize{140, 192};
// The picture is held by the middle of its right edge at (148, 102), which is the button's right
// edge and half its height of 204, not a point taken from the smaller battle size.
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
    // Kept in a named string because withFile is given only a char pointer, and the text has to
    // outlive the place call.
    const std::string file = CardRules::badgePicture(baseId, hierarchy);
    return layout::place(picture, {kBadge.withFile(file.c_str())}).get<eng::Sprite>(0);
}

// Callers must store the result, since the old pointer may be dead once the badge is removed.
// Going from grade 2 to 3 keeps the node and swaps its texture, 2 to 0 removes it and answers
// null, and 0 to 1 makes a new one through addBadge.
eng::Sprite* CardFaceParts::changeBadge(eng::Sprite* picture, eng::Sprite* badge, int baseId, int hierarchy) {
    if (hierarchy <= 0) {
        if (badge) badge->removeFromParent();
        return nullptr;
    }
    if (!badge) return addBadge(picture, baseId, hierarchy);
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(CardRules::badgePicture(baseId, hierarchy));
    badge->setTexture(texture);
    const eng::Size size = texture->contentSize();
    // The new picture may differ in size, and the old rectangle would then cut it off or reach
    // past its edge.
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
    // highPriority is a member of MyMenu, so it is set before the pointer is widened to the plain
    // menu type; for the other two kinds the argument has no effect.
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
    // The centred anchor keeps a number in the middle of its spot when its length changes, as from
    // 99 to 100.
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
    return layout::place(face, {kFlyMark}).get<eng::Sprite>(0);
}

// The label hangs in the badge, so it is hidden and shown together with it. Its "0" is only a
// start value: costSet with a power writes the real cost through showNumber.
eng::Sprite* CardFaceParts::addCostBadge(eng::Node* face, eng::LabelAtlas*& costLabel) {
    auto* badge = layout::place(face, {kCostBadge}).get<eng::Sprite>(0);
    costLabel = eng::LabelAtlas::create("0", kDigitAtlas, kDigitWidth, kCostDigitHeight, kFirstDigitGlyph);
    costLabel->setAnchorPoint(eng::Point(0.5f, 0.5f));
    costLabel->setPosition(kCostLabelAt);
    costLabel->setScale(kCostLabelScale);
    badge->addChild(costLabel);
    return badge;
}

eng::Sprite* CardFaceParts::addLightFrame(eng::Node* face) {
    return layout::place(face, {kLightFrame}).get<eng::Sprite>(0);
}

void CardFaceParts::setShown(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void CardFaceParts::setColour(eng::Node* node, const eng::Color3B& colour) {
    if (node) node->setColor(colour);
}

// One of the two colours is written on every call, so a call with dark false undoes earlier
// darkening and also replaces a tint set through setColour. With cost 4, costSet darkens at power
// 3 and restores full colour at power 4.
void CardFaceParts::shade(eng::Node* costBadge, eng::Node* picture, bool dark) {
    const eng::Color3B colour = dark ? kShadeColour : kFullColour;
    if (costBadge) costBadge->setColor(colour);
    if (picture) picture->setColor(colour);
}
