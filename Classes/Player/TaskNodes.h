#pragma once
// The small node pieces the task and achievement screens share: a picture placed on a parent,
// a sprite switched to another picture at its whole size, and the reward popup of a claim
// (title 7, the reply as its gains, popping open from nothing).
#include "engine/base/Geometry.h"

namespace eng {
class Dictionary;
class Node;
class Sprite;
}  // namespace eng

namespace TaskNodes {
constexpr int kRewardTitle = 7;

eng::Sprite* addSprite(eng::Node* parent, const char* file, const eng::Point& at, int z,
                       const eng::Point& anchor = eng::Point(0.5f, 0.5f));
// The node (a sprite) shows the picture at the picture's size; nothing for another node.
void showPicture(eng::Node* node, const char* picture);
// The reward popup of a claim reply, added to `parent` at `z`; it applies the gains.
void addRewardPopup(eng::Node* parent, eng::Dictionary* reply, int z);
}  // namespace TaskNodes
