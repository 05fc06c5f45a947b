#pragma once
// The backdrop both rank-race views stand on: the picture filling the window, the top band with
// its ornament and the bottom band, both bands stretched to the window's width.
namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace rankraces {

// Adds the backdrop to the view and answers the top band (the detail view hangs its header
// below it).
eng::Sprite* addBackdrop(eng::Node* view);
// The height the window has beyond the 960 design points (0 on a shorter window).
float extraHeight();

}  // namespace rankraces
