/*
 * Draws a coloured, framed and labelled box in place of a picture. The name is hashed to a hue,
 * from which the fill and the frame take different saturation and brightness, so the two always
 * match. The label's size is first limited by the box height, then shrunk or shortened to fit the
 * width.
 */
#include "engine/render/PlaceholderPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/TextPainter.h"

namespace eng {

namespace {

constexpr float kMaxFontSize = 16;
constexpr float kMinReadableFontSize = 9;
constexpr float kPadding = 3;
constexpr double kFrameWidth = 2;

std::uint32_t hashOf(const std::string& text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Hue from the name, fixed saturation and value: light enough for dark writing.
Color3B fromHue(double hue, double saturation, double value) {
    // Standard HSV to RGB: c is the spread between the strongest and weakest channel, x the middle
    // one, m the amount added to each. Hue 120 with 0.35 and 0.92 gives h = 2, c = 0.322, x = 0
    // and m = 0.598, so (152, 235, 152).
    const double c = value * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1) { r = c; g = x; }
    else if (h < 2) { r = x; g = c; }
    else if (h < 3) { g = c; b = x; }
    else if (h < 4) { g = x; b = c; }
    else if (h < 5) { r = x; b = c; }
    else { r = c; b = x; }
    const double m = value - c;
    auto channel = [m](double v) { return static_cast<unsigned char>(std::lround((v + m) * 255)); };
    return Color3B(channel(r), channel(g), channel(b));
}

// Whole degrees leave 360 hues, so two names may share a colour.
double hueFor(const std::string& name) { return static_cast<double>(hashOf(name) % 360); }

void setColor(cairo_t* cr, const Color3B& color, double alpha) {
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, alpha);
}

}  // namespace

Color3B PlaceholderPainter::colorFor(const std::string& name) { return fromHue(hueFor(name), 0.35, 0.92); }

Color3B PlaceholderPainter::frameColorFor(const std::string& name) { return fromHue(hueFor(name), 0.6, 0.45); }

// fontSize goes in as the wished size and comes out as the size to draw with. The text is measured
// at 16 and scaled in proportion, which relies on the wish being no larger than 16, as paint()
// ensures. In a box 106 wide the room is 100: a name 200 wide at 16 would need size 8, below 9, so
// the last path part is used, however small it must be.
std::string PlaceholderPainter::shownName(const std::string& name, float width, float& fontSize) {
    const float room = std::max(1.0f, width - 2 * kPadding);
    auto fittingSize = [&](const std::string& text) {
        const float at = TextPainter::lineWidth(text, kMaxFontSize);
        return at <= room ? fontSize : std::min(fontSize, kMaxFontSize * room / std::max(at, 1.0f));
    };
    const float whole = fittingSize(name);
    if (whole >= kMinReadableFontSize) {
        fontSize = whole;
        return name;
    }
    const std::size_t slash = name.find_last_of('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    fontSize = fittingSize(last);
    return last;
}

void PlaceholderPainter::paint(cairo_t* cr, const Size& size, const std::string& name, double alpha) {
    if (size.width <= 0 || size.height <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, size.width, size.height);
    // Keeps a label that is still too wide inside the box; the restore at the end lifts the clip
    // again.
    cairo_clip(cr);
    setColor(cr, colorFor(name), alpha);
    cairo_paint(cr);

    // A stroke lies half on each side of its path, so moving the path in by half the width keeps
    // the whole line inside the clip.
    const double inset = kFrameWidth / 2;
    cairo_rectangle(cr, inset, inset, size.width - kFrameWidth, size.height - kFrameWidth);
    cairo_set_line_width(cr, kFrameWidth);
    setColor(cr, frameColorFor(name), alpha);
    cairo_stroke(cr);

    // A box 50 high gets size 16, one 10 high gets 6.
    float fontSize = std::min(kMaxFontSize, size.height * 0.6f);
    const std::string shown = shownName(name, size.width, fontSize);
    const float width = TextPainter::lineWidth(shown, fontSize);
    const float lineHeight = fontSize * 1.2f;
    setColor(cr, Color3B(40, 40, 40), alpha);
    TextPainter::paintLine(cr, shown, (size.width - width) / 2, (size.height - lineHeight) / 2, lineHeight,
                           fontSize);
    cairo_restore(cr);
}

}  // namespace eng
