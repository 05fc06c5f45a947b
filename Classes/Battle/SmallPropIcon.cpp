#include "Battle/SmallPropIcon.h"

#include "engine/core/Sprite.h"

SmallPropIcon* SmallPropIcon::create(int propId) {
    auto* icon = new SmallPropIcon();
    if (!icon->init(propId)) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

bool SmallPropIcon::init(int propId) {
    if (!eng::Layer::init()) return false;
    // A point, not a window-sized layer: it moves and shrinks about the place it is put at.
    setContentSize({0, 0});
    propId_ = propId;
    eng::Sprite* picture = eng::Sprite::create("OtherPic/PropPic/Prop" + std::to_string(propId) + ".png");
    picture->setPosition({0, 0});
    picture->setScale(1.5f);
    addChild(picture);
    return true;
}
