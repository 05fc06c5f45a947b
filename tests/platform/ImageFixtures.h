#pragma once
// Image files written by the platform tests: a PNG signature with its IHDR chunk, a JPEG encoded
// by libjpeg, and a hand-made JPEG header whose frame marker comes after other segments.
#include <string>

namespace imagefixtures {

std::string pngHeader(unsigned width, unsigned height);
std::string encodedJpeg(unsigned width, unsigned height);
std::string handMadeJpegHeader(unsigned width, unsigned height);

}  // namespace imagefixtures
