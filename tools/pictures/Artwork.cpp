/*
 * Paints a panel in its style on a cairo canvas and reads the result back as plain bytes. A
 * panel's style and words have to pass acceptsStyle first, because the painters index and convert
 * the words without checking them again; paint then picks the painter by the style's name. The
 * painters share one cairo context and build on a few helpers for colours, rounded shapes and
 * captions. Where one switches the operator to SOURCE it sets OVER again before it ends, since
 * later drawing counts on blending. Canvas::pixels comes last, once the painting is done.
 */
#include "Artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Panel.h"

namespace artwork {

namespace {

const char* const kFontFamily = "WenQuanYi Micro Hei";
const Rgb kCream = Rgb::of(0xfff4d8);
const Rgb kInk = Rgb::of(0x2a1a0a);
const Rgb kStar = Rgb::of(0xffd23c);
constexpr double kLargestCaption = 30;

// Gives 0 for a word that is no number, so callers rely on acceptsStyle having checked the word
// with isNumber.
int number(const std::string& word) { return std::atoi(word.c_str()); }

// An empty word needs its own test: strtol stops at once on the closing zero, which would
// otherwise pass as the number 0. A value too large for a long comes back as the largest long and
// falls outside the range.
bool isNumber(const std::string& word, int low, int high) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    return !word.empty() && end && *end == '\0' && value >= low && value <= high;
}

// A negative alpha means none was given and paints opaque; otherwise 0 to 255 becomes 0 to 1, so
// 51 gives 0.2.
double fillAlpha(const Panel& panel) { return panel.alpha < 0 ? 1 : panel.alpha / 255.0; }

// Light captions on dark grounds, dark ones on light grounds.
Rgb captionColour(const Rgb& ground) { return ground.luminance() > 0.62 ? kInk : kCream; }

// SOURCE writes colour and alpha as they are instead of blending. The fill therefore replaces the
// darker border colour under it, and a see-through panel really is see-through inside its border.
void paintPlain(const Panel& panel, cairo_t* cr) {
    const Rgb fill = Rgb::of(panel.colour);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    setColour(cr, fill.scaled(0.5));
    cairo_paint(cr);
    const double b = Panel::kBorder;
    cairo_rectangle(cr, b, b, panel.width - 2 * b, panel.height - 2 * b);
    setColour(cr, fill, fillAlpha(panel));
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void paintFrame(const Panel& panel, cairo_t* cr) {
    const Rgb fill = Rgb::of(panel.colour);
    const double w = panel.width, h = panel.height;
    // Three hundredths of the shorter side, held between 3 and 8: a frame of 400 x 200 gets an
    // edge of 6, one of 60 x 60 gets 3.
    const double edge = std::clamp(std::min(w, h) * 0.03, 3.0, 8.0);
    const double radius = std::min({14.0, w / 6, h / 6});
    roundedRect(cr, 0, 0, w, h, radius);
    setColour(cr, fill.scaled(0.4));
    cairo_fill(cr);
    // The inside replaces the frame's colour, so a see-through frame is only its edge.
    roundedRect(cr, edge, edge, w - 2 * edge, h - 2 * edge, std::max(1.0, radius - edge));
    setColour(cr, fill, fillAlpha(panel));
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The inner rim, a thin light line inside the frame.
    const double rim = edge + 3;
    // A frame too small to leave at least a few pixels inside the rim goes without it.
    if (w > 2 * rim + 4 && h > 2 * rim + 4) {
        roundedRect(cr, rim, rim, w - 2 * rim, h - 2 * rim, std::max(1.0, radius - rim));
        setColour(cr, fill.scaled(1.35), 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The title bar across the top, for a frame that names its title (others carry a title
    // picture of their own, or none).
    if (panel.words.empty() || h <= 100) return;
    // A tenth of the height within limits: 400 high gives a bar of 40, 200 high gives 30 and 800
    // high gives 52.
    const double bar = std::clamp(h * 0.1, 30.0, 52.0);
    // Six tenths of the width but at least 160, and then cut to what fits inside the rim, so on a
    // narrow frame the rim wins over the 160.
    const double barWidth = std::min(w - 2 * rim - 8, std::max(w * 0.6, 160.0));
    const double barLeft = (w - barWidth) / 2;
    roundedRect(cr, barLeft, rim + 2, barWidth, bar, bar / 2);
    setColour(cr, fill.scaled(0.55));
    cairo_fill_preserve(cr);
    setColour(cr, fill.scaled(1.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The ends of the bar are half circles of radius bar / 2, so taking one bar height off the
    // width keeps the title between them.
    centredText(cr, panel.text(), w / 2, rim + 2 + bar / 2, bar * 0.62, barWidth - bar, kCream, kInk);
}

void paintButton(const Panel& panel, cairo_t* cr) {
    const Rgb fill = Rgb::of(panel.colour);
    const double w = panel.width, h = panel.height;
    const double radius = std::min(h * 0.32, 16.0);
    // The path lies one pixel inside the picture because the outline is stroked centred on it,
    // half of its width falling outside.
    roundedRect(cr, 1, 1, w - 2, h - 2, radius);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = fill.scaled(1.3), bottom = fill.scaled(0.8);
    cairo_pattern_add_color_stop_rgba(shine, 0, top.r, top.g, top.b, fillAlpha(panel));
    cairo_pattern_add_color_stop_rgba(shine, 1, bottom.r, bottom.g, bottom.b, fillAlpha(panel));
    cairo_set_source(cr, shine);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern since cairo_set_source, so this one can
    // be dropped before the stroke.
    cairo_pattern_destroy(shine);
    setColour(cr, fill.scaled(0.45));
    cairo_set_line_width(cr, std::clamp(h * 0.05, 1.5, 3.0));
    cairo_stroke(cr);
    // A caption as a button carries it: large on a bar, not a poster on a round icon.
    centredText(cr, panel.text(), w / 2, h / 2, std::min(h * 0.5, kLargestCaption), w - std::max(8.0, radius), kCream,
                kInk);
}

// An alpha of exactly 0 draws the caption alone, in a fixed light yellow with a full ink outline.
// With a ground, the caption is cream or ink by the ground's luminance, and the outline takes the
// opposite side: ink around cream, a lightened ground colour around ink.
void paintText(const Panel& panel, cairo_t* cr) {
    const Rgb fill = Rgb::of(panel.colour);
    const double w = panel.width, h = panel.height;
    const bool bare = panel.alpha == 0;
    if (!bare) {
        roundedRect(cr, 0, 0, w, h, std::min(h / 4, 8.0));
        setColour(cr, fill, fillAlpha(panel));
        cairo_fill(cr);
    }
    const Rgb text = bare ? Rgb::of(0xffe08a) : captionColour(fill);
    const Rgb outline = bare ? kInk : (text.luminance() > 0.5 ? kInk : fill.scaled(1.3));
    centredText(cr, panel.text(), w / 2, h / 2, h * 0.72, w - 6, text, outline, bare ? 1 : 0.6);
}

// A head and shoulders, the stand-in of a portrait, in the box given.
void paintFigure(cairo_t* cr, double x, double y, double w, double h, const Rgb& colour) {
    const double cx = x + w / 2;
    const double headRadius = std::min(w, h) * 0.2;
    setColour(cr, colour);
    cairo_arc(cr, cx, y + h * 0.38, headRadius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The shoulders are the upper half of a unit circle, stretched by the scale to 0.42 of the
    // width on each side and 0.36 of the height. A cairo path is not part of the saved state, so
    // the shape outlives the restore and is filled after it.
    cairo_translate(cr, cx, y + h * 0.98);
    cairo_scale(cr, w * 0.42, h * 0.36);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
}

// Ten corners 36 degrees apart, starting straight up at -90 degrees. Even ones lie on the full
// radius and odd ones at 0.45 of it, which makes five points.
void star(cairo_t* cr, double cx, double cy, double radius) {
    for (int point = 0; point < 10; ++point) {
        const double angle = -M_PI / 2 + point * M_PI / 5;
        const double r = point % 2 == 0 ? radius : radius * 0.45;
        const double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
        if (point == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColour(cr, kStar);
    cairo_fill_preserve(cr);
    setColour(cr, kInk);
    cairo_set_line_width(cr, std::max(0.8, radius * 0.12));
    cairo_stroke(cr);
}

// Expects element, star count and name in words 0, 1 and 2. Each layer covers the middle of the
// one before, so the order matters: dark rim, element frame, picture ground, figure, then stars
// and name band on top.
void paintCard(const Panel& panel, cairo_t* cr) {
    const double w = panel.width, h = panel.height;
    const Rgb frame = elementColour(number(panel.words[0]));
    const int stars = number(panel.words[1]);
    const double edge = std::max(3.0, w * 0.06);
    const double radius = w * 0.07;
    roundedRect(cr, 0, 0, w, h, radius);
    setColour(cr, frame.scaled(0.55));
    cairo_fill(cr);
    roundedRect(cr, edge * 0.4, edge * 0.4, w - edge * 0.8, h - edge * 0.8, radius);
    setColour(cr, frame);
    cairo_fill(cr);
    // The picture area, the figure on a lighter ground of the card's own colour.
    const Rgb art = Rgb::of(panel.colour).scaled(1.35);
    cairo_rectangle(cr, edge, edge, w - 2 * edge, h - 2 * edge);
    setColour(cr, art);
    cairo_fill(cr);
    paintFigure(cr, edge, edge + h * 0.08, w - 2 * edge, h * 0.7, Rgb::of(panel.colour).scaled(0.6));
    // The star row at the top.
    const double starRadius = std::min((w - 2 * edge) / (2.2 * std::max(stars, 1)), h * 0.05);
    // Stars stand 2.2 radii apart, and the first is moved left by half of the row's span. With w
    // 200, h 300 and 5 stars the edge is 12 and the radius min(176 / 11, 15) = 15; the centres run
    // from 34 to 166, evenly around 100. The max with 1 in the radius avoids dividing by zero for
    // a card without stars.
    const double starsLeft = w / 2 - (stars - 1) * starRadius * 1.1;
    for (int s = 0; s < stars; ++s) star(cr, starsLeft + s * starRadius * 2.2, edge + starRadius * 1.3, starRadius);
    // The name band at the bottom.
    const double band = std::max(14.0, h * 0.17);
    cairo_rectangle(cr, edge, h - edge - band, w - 2 * edge, band);
    setColour(cr, kInk, 0.72);
    cairo_fill(cr);
    // The outline alpha of 0 leaves the outline out, as the dark band already sets off the cream
    // name.
    centredText(cr, panel.text(2), w / 2, h - edge - band / 2, band * 0.7, w - 2 * edge - 4, kCream, kInk, 0);
}

void paintHead(const Panel& panel, cairo_t* cr) {
    const double w = panel.width, h = panel.height;
    const Rgb frame = elementColour(number(panel.words[0]));
    const double edge = std::max(3.0, std::min(w, h) * 0.09);
    const double radius = std::min(w, h) * 0.14;
    roundedRect(cr, 0, 0, w, h, radius);
    setColour(cr, frame.scaled(0.5));
    cairo_fill(cr);
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, radius);
    setColour(cr, frame);
    cairo_fill(cr);
    const Rgb inside = Rgb::of(panel.colour);
    roundedRect(cr, edge, edge, w - 2 * edge, h - 2 * edge, std::max(1.0, radius - edge));
    setColour(cr, inside, fillAlpha(panel));
    // With SOURCE the inside replaces the element colour under it, so an alpha of 0 cuts a clear
    // hole and leaves the frame alone. The figure is then left out too.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (panel.alpha != 0) paintFigure(cr, edge, edge, w - 2 * edge, h - 2 * edge, inside.scaled(0.6));
}

void paintDice(const Panel& panel, cairo_t* cr) {
    const double w = panel.width, h = panel.height;
    const Rgb face = Rgb::of(panel.colour);
    // A die of the side given, or as large as the picture, in the middle of it.
    const double side = panel.words.size() > 1 ? std::min(number(panel.words[1]), static_cast<int>(std::min(w, h)) - 2)
                                               : std::min(w, h) - 2;
    // The side is at most the shorter side of the picture less 2, and the die is centred in what
    // remains.
    const double left = (w - side) / 2, top = (h - side) / 2;
    roundedRect(cr, left, top, side, side, side * 0.18);
    setColour(cr, face, fillAlpha(panel));
    cairo_fill_preserve(cr);
    setColour(cr, face.scaled(0.45));
    cairo_set_line_width(cr, std::max(1.5, side * 0.04));
    cairo_stroke(cr);
    // Pips on a 3 x 3 grid, as a real die shows them.
    static const char* const kFaces[] = {"....#....", "#.......#", "#...#...#", "#.#...#.#", "#.#.#.#.#", "#.##.##.#"};
    // Has to be 1 to 6, as it picks the row of kFaces by pips - 1.
    const int pips = number(panel.words[0]);
    const char* grid = kFaces[pips - 1];
    const Rgb pip = pips == 1 || pips == 4 ? Rgb::of(0xc81e1e) : kInk;
    // Pip centres are side / 3.6 apart around the middle, so a side of 72 spaces them by 20. Index
    // 2 gives column +1 and row -1, the top right pip.
    const double cell = side / 3.6;
    const double pipRadius = pips == 1 ? side * 0.13 : side * 0.085;
    for (int i = 0; i < 9; ++i) {
        if (grid[i] != '#') continue;
        const double x = w / 2 + (i % 3 - 1) * cell, y = h / 2 + (i / 3 - 1) * cell;
        cairo_arc(cr, x, y, pipRadius, 0, 2 * M_PI);
        setColour(cr, pip);
        cairo_fill(cr);
    }
}

// The light reaches alpha 0 at half the shorter side. A gradient continues its last stop beyond
// its circle, so painting the whole canvas leaves the corners clear.
void paintGlow(const Panel& panel, cairo_t* cr) {
    const Rgb light = Rgb::of(panel.colour);
    const double w = panel.width, h = panel.height;
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::min(w, h) / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, light.r, light.g, light.b, fillAlpha(panel));
    cairo_pattern_add_color_stop_rgba(glow, 1, light.r, light.g, light.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

}  // namespace

// Reads 0xrrggbb and ignores higher bits: 0xff0033 gives 1, 0 and 0.2.
Rgb Rgb::of(unsigned colour) {
    return {((colour >> 16) & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0, (colour & 0xff) / 255.0};
}

// Darkening multiplies, brightening closes part of the distance to white: 0.2 scaled by 0.5 is
// 0.1, and scaled by 1.5 is 0.2 + 0.8 * 0.5 = 0.6. A factor of 2 or more gives white.
Rgb Rgb::scaled(double factor) const {
    const auto one = [factor](double c) {
        // Brightening moves towards white, so a dark colour still lightens.
        return std::clamp(factor >= 1 ? c + (1 - c) * (factor - 1) : c * factor, 0.0, 1.0);
    };
    return {one(r), one(g), one(b)};
}

Rgb elementColour(int element) {
    static const unsigned kElements[] = {0xe0b830, 0x3c9a3c, 0x3c78d2, 0xd23c28, 0xa0703a};
    return element >= 1 && element <= 5 ? Rgb::of(kElements[element - 1]) : Rgb::of(0x909090);
}

// Members are initialised in the order of their declaration, so surface_ has to stay declared
// before cr_, which is created from it. A new image surface starts fully transparent.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Cairo keeps each pixel as one 32-bit word in the machine's byte order with the colours
// multiplied by alpha, hence shifts rather than byte offsets. Each colour is divided by alpha
// again with rounding: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. Without a fourth channel
// the alpha is simply dropped.
std::vector<std::uint8_t> Canvas::pixels(int channels) const {
    // Pending drawing has to reach the memory before it is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    // Rows may be padded, so they are stepped by the stride and not by the width.
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(width_) * height_ * channels);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            const auto channel = [a](unsigned premultiplied) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (premultiplied * 255 + a / 2) / a));
            };
            out.push_back(channel((argb >> 16) & 0xff));
            out.push_back(channel((argb >> 8) & 0xff));
            out.push_back(channel(argb & 0xff));
            if (channels == 4) out.push_back(static_cast<std::uint8_t>(a));
        }
    }
    return out;
}

void setColour(cairo_t* cr, const Rgb& colour, double alpha) { cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha); }

// Only builds the path; the caller fills or strokes it. The radius is cut to half the shorter
// side, and cairo joins the four arcs with the straight edges. The new sub-path keeps a line from
// being drawn from an earlier point.
void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    radius = std::max(0.0, std::min({radius, width / 2, height / 2}));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth,
                 const Rgb& fill, const Rgb& outline, double outlineAlpha) {
    if (text.empty() || size <= 0 || maxWidth <= 0) return;
    cairo_save(cr);
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    if (extents.x_advance > maxWidth) {
        // Width grows about in step with the font size, so one proportional step is enough: size
        // 30 with an advance of 200 and room for 150 becomes 22.5. The text is measured again
        // because the centring needs the new extents.
        cairo_set_font_size(cr, size * maxWidth / extents.x_advance);
        cairo_text_extents(cr, text.c_str(), &extents);
    }
    // The y given to cairo is the baseline, and y_bearing is the top of the ink relative to it.
    // With a bearing of -20 and a height of 24 the baseline lies at cy + 8, so the ink spans cy -
    // 12 to cy + 12.
    cairo_move_to(cr, cx - extents.x_advance / 2, cy - extents.y_bearing - extents.height / 2);
    cairo_text_path(cr, text.c_str());
    if (outlineAlpha > 0) {
        setColour(cr, outline, outlineAlpha);
        cairo_set_line_width(cr, std::max(1.5, size * 0.12));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline goes first and keeps the path, so that the fill then covers its inner half
        // and the letters stay full.
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Guards the painters' use of words: what is accepted here is what they index and convert
// unchecked, so a change to one needs the other. An empty style is accepted and gets the plain
// look; stars may be 0 to 9.
bool acceptsStyle(const std::string& style, const std::vector<std::string>& words) {
    if (style.empty() || style == "frame" || style == "glow") return true;
    if (style == "button" || style == "text") return !words.empty();
    if (style == "card") return words.size() >= 3 && isNumber(words[0], 1, 5) && isNumber(words[1], 0, 9);
    if (style == "head") return words.size() == 1 && isNumber(words[0], 1, 5);
    if (style == "dice")
        return (words.size() == 1 || (words.size() == 2 && isNumber(words[1], 4, 4096))) && isNumber(words[0], 1, 6);
    return false;
}

void paint(const Panel& panel, cairo_t* cr) {
    if (panel.style == "frame") paintFrame(panel, cr);
    else if (panel.style == "button") paintButton(panel, cr);
    else if (panel.style == "text") paintText(panel, cr);
    else if (panel.style == "card") paintCard(panel, cr);
    else if (panel.style == "head") paintHead(panel, cr);
    else if (panel.style == "dice") paintDice(panel, cr);
    else if (panel.style == "glow") paintGlow(panel, cr);
    else paintPlain(panel, cr);
}

}  // namespace artwork
