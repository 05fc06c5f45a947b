#pragma once
// The root of a screen; window-sized, positioned by its origin.
#include "engine/core/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    Scene();
    bool init() override;
    const char* describe() const override { return "Scene"; }
};

}  // namespace eng
