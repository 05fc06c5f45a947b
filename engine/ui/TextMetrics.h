#pragma once
// The one place where text is measured and broken into lines. Labels, edit boxes and anything
// that sizes itself by its text come here, so a renderer with real fonts replaces one function
// and every size follows.
//
// Without a renderer the metrics are deterministic, so that laid-out sizes are stable in tests:
//   - a code point below U+0080 (ASCII) is fontSize x 0.5 wide;
//   - every other code point (CJK, full-width punctuation, "●") is fontSize wide;
//   - an invalid UTF-8 byte counts as one wide code point;
//   - a line is fontSize x 1.2 high.
// Breaking: "\n" always ends a line; with a positive maximum width a line also ends before the
// code point that would make it wider than that width (a line keeps at least one code point).
// The empty text has no lines.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace eng {

class TextMetrics {
public:
    using GlyphWidthFunction = std::function<float(char32_t codePoint, const std::string& fontName, float fontSize)>;
    using LineHeightFunction = std::function<float(const std::string& fontName, float fontSize)>;

    static constexpr float kNarrowWidthFactor = 0.5f;

    static float glyphWidth(char32_t codePoint, const std::string& fontName, float fontSize);
    static float lineHeight(const std::string& fontName, float fontSize);
    // Width of one line of text (line breaks count as nothing).
    static float textWidth(const std::string& text, const std::string& fontName, float fontSize);
    // maxWidth <= 0: no wrapping, only explicit line breaks.
    static TextLayout layout(const std::string& text, const std::string& fontName, float fontSize,
                             float maxWidth = 0);

    // A renderer installs real font metrics here; null restores the deterministic rule.
    static void setGlyphWidthFunction(GlyphWidthFunction fn);
    static void setLineHeightFunction(LineHeightFunction fn);
};

}  // namespace eng
