#pragma once
// Text in the one CJK font the game's texts need (WenQuanYi Micro Hei from the Debian font
// package), through cairo's font selection. Every font name a screen asks for ("Arial",
// "Helvetica", ...) is drawn in it, as the phone falls back to its CJK system font.
#include <string>

#include <cairo.h>

namespace eng {

class TextPainter {
public:
    static constexpr const char* kFontFamily = "WenQuanYi Micro Hei";

    // Width of one line (its advance) at the font size.
    static float lineWidth(const std::string& text, float fontSize);
    // Paints one line in the current source colour, in a y-up space: the line's box has its
    // lower-left corner at (x, bottom) and the given height; the glyphs are centred in it.
    static void paintLine(cairo_t* cr, const std::string& text, float x, float bottom, float boxHeight,
                          float fontSize);
    // Invalid UTF-8 bytes become U+FFFD and control characters are dropped: cairo refuses
    // such strings and would stop drawing altogether.
    static std::string printable(const std::string& text);

private:
    static void useFont(cairo_t* cr, float fontSize);
};

}  // namespace eng
