#pragma once
// Pixel size of an image from its header alone: PNG (IHDR chunk) and JPEG (first SOF marker).
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
namespace image {

// False when the bytes are neither a PNG nor a JPEG with a readable size.
bool readPixelSize(const std::string& bytes, Size& size);
bool readPngSize(const std::string& bytes, Size& size);
bool readJpegSize(const std::string& bytes, Size& size);

}  // namespace image
}  // namespace eng
