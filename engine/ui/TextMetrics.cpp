/*
 * Measures text one code point at a time and breaks it greedily into lines. Both textWidth() and
 * layout() go through glyphWidth(), so an installed width function changes them together. The
 * installed functions are shared by the whole process and affect later measurements only; a
 * TextLayout already returned keeps its numbers.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace eng {

namespace {

TextMetrics::GlyphWidthFunction& glyphWidthOverride() {
    // Starts as an empty function, which tests false and selects the built-in rule.
    static TextMetrics::GlyphWidthFunction fn;
    return fn;
}

TextMetrics::LineHeightFunction& lineHeightOverride() {
    static TextMetrics::LineHeightFunction fn;
    return fn;
}

// Closes the line being built and starts the next one.
void finishLine(TextLayout& layout, std::string& line, float& width) {
    layout.lines.push_back(line);
    layout.lineWidths.push_back(width);
    line.clear();
    width = 0;
}

// Sums of glyph widths may miss the box by a rounding error; such a line still fits.
constexpr float kFitSlack = 1e-3f;

}  // namespace

float TextMetrics::glyphWidth(char32_t codePoint, const std::string& fontName, float fontSize) {
    if (glyphWidthOverride()) return glyphWidthOverride()(codePoint, fontName, fontSize);
    return codePoint < 0x80 ? fontSize * kNarrowWidthFactor : fontSize;
}

float TextMetrics::lineHeight(const std::string& fontName, float fontSize) {
    if (lineHeightOverride()) return lineHeightOverride()(fontName, fontSize);
    // Times 6 / 5 rather than 1.2f: whole font sizes that are multiples of 5 give whole heights.
    return fontSize * 6 / 5;
}

float TextMetrics::textWidth(const std::string& text, const std::string& fontName, float fontSize) {
    float width = 0;
    for (const auto& unit : Utf8::split(text)) {
        if (unit.codePoint != U'\n') width += glyphWidth(unit.codePoint, fontName, fontSize);
    }
    return width;
}

TextLayout TextMetrics::layout(const std::string& text, const std::string& fontName, float fontSize,
                               float maxWidth) {
    TextLayout result;
    result.lineHeight = lineHeight(fontName, fontSize);
    // Without this return the closing finishLine() would give the empty text one blank line;
    // lineHeight is set even so.
    if (text.empty()) return result;

    std::string line;
    float width = 0;
    bool lineHasGlyph = false;
    for (const auto& unit : Utf8::split(text)) {
        if (unit.codePoint == U'\n') {
            finishLine(result, line, width);
            lineHasGlyph = false;
            continue;
        }
        const float w = glyphWidth(unit.codePoint, fontName, fontSize);
        // At font size 20 and a maximum of 25, "abc" reaches 10, then 20, and breaks before "c" at
        // 30. The lineHasGlyph test lets a code point wider than the box stay on its own line
        // instead of first closing an empty one.
        if (maxWidth > 0 && lineHasGlyph && width + w > maxWidth + kFitSlack) finishLine(result, line, width);
        line += unit.bytes;
        width += w;
        lineHasGlyph = true;
    }
    // Closes the last line even when it is empty, so "a" followed by a line break gives two lines.
    finishLine(result, line, width);

    float widest = 0;
    for (float w : result.lineWidths) widest = std::max(widest, w);
    result.size = Size(widest, result.lineHeight * static_cast<float>(result.lines.size()));
    return result;
}

void TextMetrics::setGlyphWidthFunction(GlyphWidthFunction fn) { glyphWidthOverride() = std::move(fn); }

void TextMetrics::setLineHeightFunction(LineHeightFunction fn) { lineHeightOverride() = std::move(fn); }

}  // namespace eng
