#pragma once
// Colour changes applied to a picture before it is painted: the node colour multiplies every
// pixel (as the engine's vertex colour does), and the grey look replaces each colour by its
// NTSC brightness 0.299 R + 0.587 G + 0.114 B, keeping alpha.
#include "engine/base/Geometry.h"
#include "engine/render/Picture.h"

namespace eng {

class PictureFilters {
public:
    // The same picture when the colour is white.
    static Picture tinted(const Picture& source, const Color3B& color);
    static Picture greyed(const Picture& source);
};

}  // namespace eng
