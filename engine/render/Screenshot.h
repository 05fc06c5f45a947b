#pragma once
// Saves the running scene as the window would show it: a JPEG when the name ends in ".jpg" or
// ".jpeg", a PNG otherwise. The path is absolute or relative to the working folder (a developer's
// tool, not the game's writable folder). False when nothing could be written.
#include <string>

namespace eng {

bool saveScreenshot(const std::string& path);

}  // namespace eng
