/*
 * Finds an image's pixel dimensions by walking its header bytes, without decoding any pixels. The
 * PNG reader looks at fixed offsets, while the JPEG reader hops from segment to segment until a
 * frame header appears. Both check bounds before reading and write the size only on success, which
 * lets readPixelSize try one after the other on the same output.
 */
#include "engine/platform/ImageHeader.h"

#include <cstdint>
#include <cstring>

namespace eng {
namespace image {
namespace {
// Each char passes through uint8_t first, since a signed char of 0x80 or more would otherwise
// spread its sign over the higher bytes. Bytes 00 00 02 80 give 640. The caller guarantees four
// bytes from the position.
std::uint32_t bigEndian32(const std::string& b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

unsigned bigEndian16(const std::string& b, std::size_t at) {
    return (unsigned(std::uint8_t(b[at])) << 8) | unsigned(std::uint8_t(b[at + 1]));
}

unsigned byteAt(const std::string& b, std::size_t at) { return std::uint8_t(b[at]); }

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 and CC (arithmetic coding) do not.
bool isStartOfFrame(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length field.
bool isStandalone(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }
}  // namespace

bool readPngSize(const std::string& bytes, Size& size) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Signature, then the IHDR chunk: length (4), type (4), width (4), height (4).
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0) return false;
    if (bytes.compare(12, 4, "IHDR") != 0) return false;
    const std::uint32_t width = bigEndian32(bytes, 16);
    const std::uint32_t height = bigEndian32(bytes, 20);
    // PNG limits both dimensions to 1 through 2^31 - 1.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return false;
    size = Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

bool readJpegSize(const std::string& bytes, Size& size) {
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) return false;
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) return false;
        unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte before a marker
            // Advances one byte only, so the last 0xFF of a run still serves as the marker's
            // prefix.
            ++at;
            continue;
        }
        at += 2;
        if (isStandalone(marker)) continue;
        if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan data before any frame
        if (at + 2 > bytes.size()) return false;
        const unsigned length = bigEndian16(bytes, at);
        // The length counts its own two bytes, so anything below 2 is malformed, and the whole
        // segment must lie within the bytes given.
        if (length < 2 || at + length > bytes.size()) return false;
        if (isStartOfFrame(marker)) {
            // Seven bytes reach through length (2), precision (1), height (2) and width (2);
            // height comes before width.
            if (length < 7) return false;
            const unsigned height = bigEndian16(bytes, at + 3);
            const unsigned width = bigEndian16(bytes, at + 5);
            if (width == 0 || height == 0) return false;
            size = Size(static_cast<float>(width), static_cast<float>(height));
            return true;
        }
        // The position is at the length field, so adding the length lands exactly on the next
        // marker: 4 plus 16 gives 20.
        at += length;
    }
    return false;
}

bool readPixelSize(const std::string& bytes, Size& size) { return readPngSize(bytes, size) || readJpegSize(bytes, size); }

}  // namespace image
}  // namespace eng
