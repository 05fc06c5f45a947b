#pragma once
// What stands in for a missing picture: a box of the picture's size in a light colour derived
// from its name (the same name always gives the same colour), framed in a darker shade, with
// the name written inside, so a screen without its art still shows what would stand where.
#include <string>

#include <cairo.h>

#include "engine/base/Geometry.h"

namespace eng {

class PlaceholderPainter {
public:
    static Color3B colorFor(const std::string& name);
    static Color3B frameColorFor(const std::string& name);
    // In a y-up space, over (0, 0, size); `alpha` in 0..1.
    static void paint(cairo_t* cr, const Size& size, const std::string& name, double alpha);

private:
    // The whole name when it fits at a readable size, else its last path part.
    static std::string shownName(const std::string& name, float width, float& fontSize);
};

}  // namespace eng
