/*
 * Turns file names or sprite frames into sprites and hands them to the inherited image slots,
 * which decide what is shown. Pressing, disabling and layout are left to MenuItemSprite.
 */
#include "engine/core/MenuItemImage.h"

#include "engine/core/Sprite.h"

namespace eng {

namespace {

// An empty name gives a null node, which leaves that slot empty; the base class then falls back to
// the normal image.
Node* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

}  // namespace

MenuItemImage* MenuItemImage::create() {
    auto* item = new MenuItemImage();
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    MenuItemImage* item = create();
    // Attaches the callback and fills the three slots, normal first.
    item->initWithImages(spriteOrNull(normal), spriteOrNull(selected), spriteOrNull(disabled), std::move(callback));
    return item;
}

// Each call makes a new sprite that replaces the old one; for the normal image the item's content
// size is updated too.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace eng
