#pragma once
// Pictures of what a test has built: the running scene saved as a PNG file, for looking at a
// screen by eye or keeping it beside a failing test's output.
#include <string>

namespace testkit {

// At the window size, as the software renderer draws it; false when the file cannot be written.
bool saveSceneAsPng(const std::string& path);

}  // namespace testkit
