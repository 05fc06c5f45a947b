#pragma once
// The standard frames that screens and popups are built in (node-using global helpers).
#include <string>

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// The screen's background (stretched over the window), its title picture near the top and the
// two title ornaments beside it, added to `layer`.
void global_createBg_title(eng::Node* layer, const std::string& backgroundPicture, const std::string& titlePicture);
// The popup frame added to `layer`: a black dimming layer, a window-sized menu item that swallows
// touches outside the popup, the frame picture at the window centre with the title on it.
// The caller adds its content to the returned frame.
eng::Sprite* global_createPopLayer(eng::Node* layer, const std::string& titlePicture);
