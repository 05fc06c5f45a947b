/*
 * Gives the panels of the events screen their common base and a set of node helpers for pictures,
 * labels, star rows and frame animations. A panel is bound to its screen and code by initPanel,
 * and its buttons are later found again by tag through findButton. The helpers attach what they
 * make to the parent passed in, except loopingFrames, whose sprite the caller must place and add.
 * Positions are worked out from the current window size on each call, so the same row lands
 * correctly in windows of different heights.
 */
#include "Events/ActivityPanel.h"

#include <vector>

#include "Frame/Globals.h"
#include "Frame/TableRow.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/Texture2D.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

bool ActivityPanel::initPanel(ActivityLayer* screen, int code) {
    if (!eng::Layer::init()) return false;
    screen_ = screen;
    code_ = code;
    return true;
}

namespace {
// Searches depth first and tests a child before going into its own children, so with a duplicate
// tag the first match in child order wins. Nodes that carry the tag but are no MenuItem are passed
// over, though their children are still searched.
eng::MenuItem* findButtonIn(const eng::Node* node, int tag) {
    for (eng::Node* child : node->getChildren()) {
        auto* item = dynamic_cast<eng::MenuItem*>(child);
        if (item && item->getTag() == tag) return item;
        if (eng::MenuItem* found = findButtonIn(child, tag)) return found;
    }
    return nullptr;
}

const char* const kStar = "InterfaceUI/ControlPic/Stars.png";
constexpr float kStarFirstX = 10, kStarStep = 22;
}  // namespace

eng::MenuItem* ActivityPanel::findButton(int tag) const { return findButtonIn(this, tag); }

namespace panelparts {

// The anchor moves after the position is set, so the same point then means the bottom left corner.
// The result is null whenever picture() gives null.
eng::Sprite* cornerPicture(const std::string& file, const eng::Point& at, eng::Node* parent, int z, int tag) {
    eng::Sprite* sprite = picture(file, at, parent, z, tag);
    if (sprite) sprite->setAnchorPoint({0, 0});
    return sprite;
}

eng::Sprite* picture(const std::string& file, const eng::Point& at, eng::Node* parent, int z, int tag) {
    if (file.empty()) return nullptr;
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z, tag);
    return sprite;
}

void showPicture(eng::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    // The new file is loaded before the sprite is touched, so a file that fails to load leaves the
    // old picture standing.
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(file);
    if (!texture) return;
    sprite->setTexture(texture);
    const eng::Size size = texture->contentSize();
    sprite->setTextureRect(eng::Rect(0, 0, size.width, size.height));
}

// Does nothing for a button that is no MenuItemSprite. An empty pressed name leaves the pressed
// picture as it was.
void showButtonPicture(eng::MenuItem* button, const std::string& normal, const std::string& pressed) {
    auto* image = dynamic_cast<eng::MenuItemSprite*>(button);
    if (!image) return;
    image->setNormalImage(eng::Sprite::create(normal));
    if (!pressed.empty()) image->setSelectedImage(eng::Sprite::create(pressed));
}

eng::LabelTTF* label(const std::string& text, float size, const eng::Point& at, eng::Node* parent, int z,
                     const eng::Point& anchor) {
    eng::LabelTTF* made = eng::LabelTTF::create(text, "Arial", size);
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    parent->addChild(made, z);
    return made;
}

void addStars(eng::Node* head, int cardId, float y, int z) {
    const eng::Dictionary* card = findRow(cardGlobal_array.get(), cardId);
    // An unknown card gets no stars, and the row stops at ten. Three stars sit at x 10, 32 and 54.
    const int stars = card ? card->intForKey("star") : 0;
    for (int i = 0; i < stars && i < 10; ++i)
        cornerPicture(kStar, {kStarFirstX + kStarStep * static_cast<float>(i), y}, head, z);
}

eng::Sprite* loopingFrames(const std::string& prefix, int count, float delay) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    std::vector<eng::SpriteFrame*> frames;
    // A missing frame is skipped and the rest still play; the empty sprite is for a set with no
    // frame at all.
    for (int i = 1; i <= count; ++i)
        if (eng::SpriteFrame* frame = cache.spriteFrameByName(prefix + std::to_string(i) + ".png")) frames.push_back(frame);
    if (frames.empty()) {
        eng::log("ActivityLayer: no frames %s1.png..%d, the animation shows nothing", prefix.c_str(), count);
        return eng::Sprite::create();
    }
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frames.front());
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, delay))));
    return sprite;
}

float windowWidth() { return eng::Director::instance().winSize().width; }

float top(float d) { return eng::Director::instance().winSize().height - d; }

eng::Point topCentre(float dx, float d) { return {windowWidth() / 2 + dx, top(d)}; }

eng::Point easedCentre(float dx, float d) { return {windowWidth() / 2 + dx, easedTop(d)}; }

// A 960 px window gets plain top(d). At 1136 px the row comes down by a further (1136 - 960) / 4 =
// 44 px, so d = 620 gives 472 instead of 516.
float easedTop(float d) {
    const float h = eng::Director::instance().winSize().height;
    return (h - d) - (h - 960) / 4;
}

}  // namespace panelparts
