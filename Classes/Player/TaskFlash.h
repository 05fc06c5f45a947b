#pragma once
// The flame that circles a claim button while a reward waits (the guided task, the
// achievements, the daily and main-line tasks): the six frames "FangHong1.png" to
// "FangHong6.png" of the loaded sprite sheets at 0.15 s a frame, forever, from the first frame.
namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace TaskFlash {
constexpr int kFrames = 6;
constexpr float kFrameSeconds = 0.15f;
// A new flame sprite, playing; without loaded frames it stays an empty sprite (logged once by
// the engine), so a screen without its art still runs.
eng::Sprite* create();
// A flame over a claim button of the task lists: on its centre, half size, turned 45 degrees,
// z 5, with this tag.
eng::Sprite* addOnButton(eng::Node* button, int tag);
constexpr float kButtonScale = 0.5f;
constexpr float kButtonRotation = 45;
}  // namespace TaskFlash
