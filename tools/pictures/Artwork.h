#pragma once
// The drawn styles of the sample pictures, painted with cairo so that a screenshot reads as the
// player's screen: frames and title bars, captions in the game's font, cards, heads, dice.
//
//   frame [title]           a popup or panel: a thick rounded frame, an inner rim and, with a
//                           title on one taller than 100, a title bar holding it
//   button <caption>        a raised rounded button with its caption
//   text <caption>          a word picture: the caption on the colour (aa 00: on nothing)
//   card <element> <stars> <name>
//                           a card: a frame of its element's colour (1 gold, 2 wood, 3 water,
//                           4 fire, 5 earth), the figure on the colour, a row of stars on top
//                           and the name below
//   head <element>          a head: the figure in a frame of the element's colour
//   dice <pips> [<side>]    a dice face of one to six pips, of that side in the middle of the
//                           picture (as large as the picture without one)
//   glow                    a round light fading out from the middle (aa: its brightest)
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

struct Panel;

namespace artwork {

struct Rgb {
    double r = 0, g = 0, b = 0;
    static Rgb of(unsigned colour);
    Rgb scaled(double factor) const;  // brighter above 1, darker below, kept in range
    double luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

// The frame colour of an element code 1 to 5 (grey for others).
Rgb elementColour(int element);

// A cairo picture of its own, read back as unpremultiplied RGB or RGBA rows from the top.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    std::vector<std::uint8_t> pixels(int channels) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColour(cairo_t* cr, const Rgb& colour, double alpha = 1);
void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
// The text in the game's font, centred on (cx, cy), as large as `size` allows and shrunk to fit
// `maxWidth`; an outline of `outline` (when its alpha is above 0) keeps it readable on any ground.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth,
                 const Rgb& fill, const Rgb& outline, double outlineAlpha = 1);

// True when the style is known and has the words it needs.
bool acceptsStyle(const std::string& style, const std::vector<std::string>& words);
// Paints the panel's style (or its plain look) on a canvas of its size.
void paint(const Panel& panel, cairo_t* cr);

}  // namespace artwork
