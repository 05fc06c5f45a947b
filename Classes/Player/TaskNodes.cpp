/*
 * Node helpers that keep no state of their own: they build or alter children under nodes the
 * caller supplies.
 */
#include "Player/TaskNodes.h"

#include "Other/GainBoxLayer.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"

eng::Sprite* TaskNodes::addSprite(eng::Node* parent, const char* file, const eng::Point& at, int z, const eng::Point& anchor) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

void TaskNodes::showPicture(eng::Node* node, const char* picture) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    eng::Texture2D* texture = picture ? eng::TextureCache::instance().addImage(picture) : nullptr;
    // A missing picture or a node of another type leaves the node unchanged.
    if (!sprite || !texture) return;
    // The rectangle follows the texture, otherwise a picture of another size would be cut to the
    // old one's bounds.
    sprite->setTexture(texture);
    sprite->setTextureRect(eng::Rect(0, 0, texture->contentSize().width, texture->contentSize().height));
}

void TaskNodes::addRewardPopup(eng::Node* parent, eng::Dictionary* reply, int z) {
    GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr);
    if (!popup) return;
    popup->getBoxLayer()->setScale(0);
    parent->addChild(popup, z);
}
