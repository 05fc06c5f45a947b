/*
 * Adds file and sprite-frame sources to the three-image button. The factories fill the image slots
 * at creation, and the frame setters swap a single slot later.
 */
#pragma once
// A sprite button made from image files (through the texture cache).
#include <string>

#include "engine/core/MenuItemSprite.h"

namespace eng {

class SpriteFrame;

class MenuItemImage : public MenuItemSprite {
public:
    // Starts with no images and so no size; setNormalSpriteFrame supplies both.
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback = nullptr);
    const char* describe() const override { return "MenuItemImage"; }
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

}  // namespace eng
