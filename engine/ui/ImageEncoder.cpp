/*
 * Turns RGBA pixels into the bytes of a PNG or JPEG file, held in a string. Both PNG entry points
 * meet in the row-based encodePng, which writes the signature, a header chunk, one compressed
 * pixel chunk and an end chunk. The JPEG path drops alpha row by row and lets libjpeg build the
 * file in memory. Rejected sizes or a failed pixel chunk give an empty string.
 */
#include "engine/ui/ImageEncoder.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <zlib.h>

namespace eng {

namespace {

bool matches(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // The signs are checked first, as a negative size cast to size_t would become huge.
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// PNG stores its integers high byte first: 640 is written as 00 00 02 80.
void putBigEndian32(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

// Length, type, data and the CRC of type and data.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    // Marks where the type begins, because the CRC leaves out the length field before it.
    const std::size_t typed = out.size();
    out.append(type, 4);
    out += data;
    putBigEndian32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(out.data() + typed),
                                                           static_cast<uInt>(out.size() - typed))));
}

// The IDAT chunk of the rows, each led by filter type 0 (none), deflated straight into `out`
// as they are read: a screenshot holds no second copy of its pixels while it is written.
bool putPixelChunk(std::string& out, const ImageEncoder::RowSource& row, int width, int height) {
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    // Kept as an offset, not a pointer, since appending may move the string's storage.
    const std::size_t lengthAt = out.size();
    putBigEndian32(out, 0);  // the length, written once it is known
    out.append("IDAT", 4);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    unsigned char chunk[1 << 16];
    // Feeds one block of input to deflate and appends whatever comes out. The stream carries its
    // state between calls, so all rows form one compressed stream.
    const auto pour = [&](const unsigned char* data, std::size_t size, int flush) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(size);
        do {
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            // Z_BUF_ERROR is not a failure here: it only means no progress was possible, as when
            // the previous pass exactly filled the buffer and left nothing pending.
            if (deflate(&stream, flush) == Z_STREAM_ERROR) return false;
            out.append(reinterpret_cast<const char*>(chunk), sizeof chunk - stream.avail_out);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && stream.avail_in > 0));
        return true;
    };
    const unsigned char none = 0;
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        const std::uint8_t* pixels = row(y);
        // A null row stops the loop, and the whole encoding then fails.
        ok = pixels && pour(&none, 1, Z_NO_FLUSH) && pour(pixels, rowBytes, Z_NO_FLUSH);
    }
    // Z_FINISH flushes what deflate still holds and writes the stream's trailer.
    ok = ok && pour(nullptr, 0, Z_FINISH);
    // Runs on failure too, so zlib's memory is released either way.
    deflateEnd(&stream);
    if (!ok) return false;
    // The 8 bytes are the length field and the type. After the signature (8) and the IHDR chunk
    // (25) lengthAt is 33, so the data starts at 41.
    const std::size_t length = out.size() - lengthAt - 8;
    std::string lengthBytes;
    putBigEndian32(lengthBytes, static_cast<std::uint32_t>(length));
    out.replace(lengthAt, 4, lengthBytes);
    // The CRC starts at the type, 4 bytes past the length field, and so covers 4 bytes more than
    // the data.
    putBigEndian32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(out.data() + lengthAt + 4),
                                                           static_cast<uInt>(length + 4))));
    return true;
}

}  // namespace

std::string ImageEncoder::encodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (!matches(rgba, width, height)) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // The lambda points into the caller's buffer without copying; this holds because encoding ends
    // before the call returns.
    return encodePng(width, height, [&](int y) { return rgba.data() + rowBytes * static_cast<std::size_t>(y); });
}

std::string ImageEncoder::encodePng(int width, int height, const RowSource& row) {
    // An empty RowSource is refused here, as calling it would throw.
    if (width <= 0 || height <= 0 || !row) return {};
    std::string header;
    putBigEndian32(header, static_cast<std::uint32_t>(width));
    putBigEndian32(header, static_cast<std::uint32_t>(height));
    header += static_cast<char>(8);  // bits per channel
    header += static_cast<char>(6);  // RGBA
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    if (!putPixelChunk(png, row, width, height)) return {};
    putChunk(png, "IEND", std::string());
    return png;
}

std::string ImageEncoder::encodeJpeg(const std::vector<std::uint8_t>& rgba, int width, int height, int quality) {
    if (!matches(rgba, width, height)) return {};
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from null and zero makes libjpeg allocate the buffer itself; the caller then has to
    // free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before, and the quality after,
    // which the defaults would overwrite.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* source = rgba.data() + static_cast<std::size_t>(info.next_scanline) * width * 4;
        for (int x = 0; x < width; ++x) {
            // Packs 4 bytes into 3: pixel 2 is read from bytes 8..10 and written to 6..8.
            row[x * 3] = source[x * 4];
            row[x * 3 + 1] = source[x * 4 + 1];
            row[x * 3 + 2] = source[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // buffer and size are final only after jpeg_finish_compress. Destroying the compressor does
    // not free the buffer, so it is copied and then freed.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

}  // namespace eng
