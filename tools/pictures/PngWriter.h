#pragma once
// Writes an RGB or RGBA picture as a PNG file (8 bits per channel, no interlace).
#include <cstdint>
#include <string>
#include <vector>

class PngWriter {
public:
    // `pixels` holds width × height pixels of `channels` bytes (3: RGB, 4: RGBA), row by row
    // from the top.
    static bool write(const std::string& path, int width, int height, int channels,
                      const std::vector<std::uint8_t>& pixels);

private:
    static void appendChunk(std::string& out, const char* type, const std::string& data);
};
