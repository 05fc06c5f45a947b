/*
 * Extends the basic button with up to three image nodes kept as children. The overridden state
 * changes first update the base flags and then choose the visible image. Images can be swapped at
 * any time through the setters.
 */
#pragma once
// A button showing one of three images: normal, selected (pressed) and disabled.
#include "engine/core/MenuItem.h"

namespace eng {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = nullptr);
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);
    const char* describe() const override { return "MenuItemSprite"; }

    // Also takes over the image's size as the item's content size; the other two setters leave the
    // size alone.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_image_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Passed on to the images.
    void setOpacity(unsigned char opacity) override;
    void setColor(const Color3B& color) override;

protected:
    // slot is one of the three members below, passed by reference so that the swap updates it.
    void replaceImage(Node*& slot, Node* image);
    // Must run after every change to enabled_, selected_ or an image slot.
    void updateImagesVisibility();
    // Plain pointers: the reference that keeps an image alive is held by the child list.
    Node* normal_ = nullptr;
    Node* selected_image_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace eng
