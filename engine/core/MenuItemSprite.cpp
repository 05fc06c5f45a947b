/*
 * Shows one of three child nodes according to the enabled and selected flags. Every change of a
 * flag or an image ends in updateImagesVisibility, which works out the visible child anew from the
 * current state. The normal image also sets the content size, and so the touch area.
 */
#include "engine/core/MenuItemSprite.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    item->initWithImages(normal, selected, disabled, std::move(callback));
    item->autorelease();
    return item;
}

// Any image may be null. Each setter refreshes the visibility, so the item is consistent when this
// returns.
bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback) {
    setCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same node again must stop here: removing it could release its last reference
    // before it is added back.
    if (slot == image) return;
    // The old image is removed with cleanup, which ends its actions and timers.
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        addChild(image);
        // Puts the image's lower left corner on the item's origin, so the normal image matches the
        // content rectangle.
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // A null image leaves the previous size in place.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_image_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::updateImagesVisibility() {
    if (enabled_) {
        // Without a selected image the normal one stays visible during a press, so the button does
        // not vanish.
        const bool showSelected = selected_ && selected_image_;
        if (normal_) normal_->setVisible(!showSelected);
        if (selected_image_) selected_image_->setVisible(showSelected);
        if (disabled_) disabled_->setVisible(false);
        return;
    }
    if (disabled_) {
        if (normal_) normal_->setVisible(false);
        if (selected_image_) selected_image_->setVisible(false);
        disabled_->setVisible(true);
    } else {
        // Without a disabled image a disabled item keeps its normal look, even if it is still
        // marked as selected.
        if (normal_) normal_->setVisible(true);
        if (selected_image_) selected_image_->setVisible(false);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setOpacity(unsigned char opacity) {
    MenuItem::setOpacity(opacity);
    // Set on each image directly, hidden ones included, so a later switch of image keeps the same
    // opacity.
    for (Node* image : {normal_, selected_image_, disabled_})
        if (image) image->setOpacity(opacity);
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* image : {normal_, selected_image_, disabled_})
        if (image) image->setColor(color);
}

}  // namespace eng
