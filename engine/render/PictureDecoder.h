#pragma once
// Decodes PNG (through cairo) and JPEG (through libjpeg) file contents into pictures.
#include <string>

#include "engine/render/Picture.h"

namespace eng {

class PictureDecoder {
public:
    // Empty for anything else, and for damaged or truncated files.
    static Picture decode(const std::string& bytes);
    static Picture decodePng(const std::string& bytes);
    static Picture decodeJpeg(const std::string& bytes);
};

}  // namespace eng
