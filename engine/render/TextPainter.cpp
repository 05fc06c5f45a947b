/*
 * Measures and paints single lines of text through cairo. Both routes clean the string with
 * printable and set the font with useFont, so a measured width belongs to the same glyphs that are
 * painted. The font face and a 1 by 1 measuring surface are created on first use and shared by
 * later calls.
 */
#include "engine/render/TextPainter.h"

#include "engine/ui/Utf8.h"

namespace eng {

namespace {

cairo_font_face_t* fontFace() {
    // Made once and kept for the process: cairo shares the face between contexts.
    static cairo_font_face_t* face =
        cairo_toy_font_face_create(TextPainter::kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    return face;
}

// A context of its own for measuring outside any drawing.
cairo_t* measuringContext() {
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    return cr;
}

}  // namespace

void TextPainter::useFont(cairo_t* cr, float fontSize) {
    cairo_set_font_face(cr, fontFace());
    cairo_set_font_size(cr, fontSize > 0 ? fontSize : 1);
}

std::string TextPainter::printable(const std::string& text) {
    std::string out;
    for (const auto& unit : Utf8::split(text)) {
        // Tabs and line breaks go too, so "a\nb" comes out as "ab".
        if (unit.codePoint < 0x20 || unit.codePoint == 0x7F) continue;
        out += unit.codePoint == 0xFFFD ? std::string("\xEF\xBF\xBD") : unit.bytes;
    }
    return out;
}

float TextPainter::lineWidth(const std::string& text, float fontSize) {
    cairo_t* cr = measuringContext();
    useFont(cr, fontSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, printable(text).c_str(), &extents);
    // The advance, unlike the ink width, counts leading and trailing spaces.
    return static_cast<float>(extents.x_advance);
}

void TextPainter::paintLine(cairo_t* cr, const std::string& text, float x, float bottom, float boxHeight,
                            float fontSize) {
    const std::string shown = printable(text);
    if (shown.empty()) return;
    // The font, the shift and the flip below are undone by the matching restore.
    cairo_save(cr);
    useFont(cr, fontSize);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Centres the span from descent to ascent. With bottom 0, height 40, ascent 20 and descent 6
    // the baseline is 20 - 7 = 13, so glyphs span 7 to 33 with 7 free on either side.
    const double baseline = bottom + boxHeight / 2 - (font.ascent - font.descent) / 2;
    cairo_translate(cr, x, baseline);
    cairo_scale(cr, 1, -1);  // glyphs are laid out with y down
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, shown.c_str());
    cairo_restore(cr);
}

}  // namespace eng
