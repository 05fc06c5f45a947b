/*
 * Builds small image files in memory as byte strings, so tests can choose any width and height.
 * The two hand-written headers stop before any pixel data and serve only for reading sizes, while
 * the libjpeg one is a complete picture. The helpers append numbers high byte first, the order
 * both formats use.
 */
#include "ImageFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <vector>
#include <zlib.h>

namespace imagefixtures {
namespace {
void putBigEndian32(std::string& out, unsigned v) {
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void putBigEndian16(std::string& out, unsigned v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
}  // namespace

std::string pngHeader(unsigned width, unsigned height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Type and data are gathered apart from the length, because the checksum covers these two but
    // not the length.
    std::string chunk = "IHDR";
    putBigEndian32(chunk, width);
    putBigEndian32(chunk, height);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    // The length counts the data alone: 4 bytes of width, 4 of height and 5 of settings make 13,
    // without the 4 letters of the type.
    putBigEndian32(png, 13);
    png += chunk;
    putBigEndian32(png, static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()))));
    return png;
}

std::string encodedJpeg(unsigned width, unsigned height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the compressor is created, since creation can
    // already report errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates the memory itself and may replace it as it
    // grows. Pointer and size are final only after finishing, and the caller frees the buffer.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // One row of uniform colour is enough, as the loop writes the same row for each line.
    std::vector<unsigned char> row(width * 3, 200);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string jpeg(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return jpeg;
}

std::string handMadeJpegHeader(unsigned width, unsigned height) {
    std::string jpeg("\xFF\xD8", 2);
    jpeg += std::string("\xFF\xE1\x00\x06" "Exif", 8);       // an APP1 segment
    jpeg += std::string("\xFF\xC4\x00\x04\x00\x00", 6);      // Huffman tables: C4 is no frame
    jpeg += std::string("\xFF\xFF\xC2", 3);                  // fill byte, then a progressive frame
    // The segment length includes its own 2 bytes: 2 + 1 for the precision + 2 + 2 for the sizes +
    // 4 for the component = 11.
    putBigEndian16(jpeg, 11);
    jpeg += '\x08';
    // Height comes before width here, the reverse of the PNG header.
    putBigEndian16(jpeg, height);
    putBigEndian16(jpeg, width);
    jpeg += std::string("\x01\x01\x11\x00", 4);
    return jpeg;
}

}  // namespace imagefixtures
