/*
 * Size waits for init(), which reads the director's window size; the constructor only sets anchor
 * and positioning mode.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace eng {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

Scene::Scene() {
    ignoreAnchorPointForPosition_ = true;
    anchorPoint_ = Point(0.5f, 0.5f);
}

bool Scene::init() {
    setContentSize(Director::instance().winSize());
    return true;
}

}  // namespace eng
