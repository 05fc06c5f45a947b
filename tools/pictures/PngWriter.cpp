/*
 * Builds a whole PNG in memory and writes it out in one go. The pixel rows are prefixed with
 * filter bytes and compressed with zlib, then wrapped with the header and end marker as
 * length-prefixed, checksummed chunks.
 */
#include "PngWriter.h"

#include <fstream>

#include <zlib.h>

namespace {
// Most significant byte first, as PNG requires: 258 becomes 00 00 01 02.
void appendUint32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}
}  // namespace

// The length counts the data alone, while the CRC covers the type and the data but not the length.
void PngWriter::appendChunk(std::string& out, const char* type, const std::string& data) {
    appendUint32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    appendUint32(out, static_cast<std::uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

bool PngWriter::write(const std::string& path, int width, int height, int channels,
                      const std::vector<std::uint8_t>& pixels) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    // The row loop trusts this size, so a mismatched buffer is refused before any row is copied. A
    // 2 x 2 RGB picture needs 12 bytes, which become 14 with the filter bytes.
    if (pixels.size() != rowBytes * height) return false;
    std::string rows;
    rows.reserve(static_cast<std::size_t>(height) * (rowBytes + 1));
    for (int y = 0; y < height; ++y) {
        rows.push_back('\0');  // no filter
        rows.append(reinterpret_cast<const char*>(&pixels[static_cast<std::size_t>(y) * rowBytes]), rowBytes);
    }
    // This is an upper bound; compress2 replaces it with the real size, to which the buffer is
    // then trimmed.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                  static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string header;
    appendUint32(header, static_cast<std::uint32_t>(width));
    appendUint32(header, static_cast<std::uint32_t>(height));
    header.push_back('\x08');                           // 8 bits per channel
    header.push_back(channels == 4 ? '\x06' : '\x02');  // RGBA or RGB
    header += std::string("\x00\x00\x00", 3);          // deflate, no filter, no interlace
    // The explicit lengths here and above matter: without one, the string of zero bytes would end
    // at its first NUL and come out empty.
    std::string file("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", packed);
    appendChunk(file, "IEND", "");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}
