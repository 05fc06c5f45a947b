/*
 * A touch-capable layer that carries a colour and a size. It adds no fields: colour, opacity and
 * size live in the inherited node, so the resizing helpers only write a new content size.
 */
#pragma once
// A plain coloured rectangle (dimming layers, backgrounds); window-sized by default.
#include "engine/core/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    const char* describe() const override { return "LayerColor"; }
    // The other dimension is kept: a 100 by 50 layer given 30 becomes 30 by 50.
    void changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
    void changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }
};

}  // namespace eng
