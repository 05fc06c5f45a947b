#pragma once
// A text broken into lines, as measured by TextMetrics.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

struct TextLayout {
    std::vector<std::string> lines;   // UTF-8, without the line breaks
    std::vector<float> lineWidths;    // one per line
    float lineHeight = 0;
    Size size;                        // widest line x (lines x lineHeight)
};

}  // namespace eng
