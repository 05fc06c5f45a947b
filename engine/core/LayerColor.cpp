/*
 * Builds a layer out of an RGBA colour and a size. The overloads of initWithColor end in the sized
 * one, which stores the colour and the alpha separately; without a size they take that of the
 * window.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Director.h"

namespace eng {

LayerColor* LayerColor::create() { return makeAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    layer->initWithColor(color);
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    // The window size is read at this call and stored as plain numbers.
    const Size win = Director::instance().winSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    // Alpha becomes the node's opacity: (0, 0, 0, 128) gives black with opacity 128.
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    setContentSize(Size(width, height));
    return true;
}

}  // namespace eng
