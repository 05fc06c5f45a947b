#include "engine/render/PictureDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace eng {

namespace {

struct ByteReader {
    const std::string& bytes;
    std::size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Cairo hands back RGB24 for opaque files; the renderer works on ARGB32 only.
Picture asArgb32(cairo_surface_t* decoded) {
    Picture source(decoded);
    if (source.empty() || cairo_image_surface_get_format(source.surface()) == CAIRO_FORMAT_ARGB32) return source;
    Picture converted = Picture::blank(source.width(), source.height());
    if (converted.empty()) return converted;
    cairo_t* cr = cairo_create(converted.surface());
    cairo_set_source_surface(cr, source.surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo gives RGB24 only for files without alpha: every pixel is opaque.
    if (cairo_image_surface_get_format(source.surface()) == CAIRO_FORMAT_RGB24) converted.markOpaque();
    return converted;
}

bool isPng(const std::string& bytes) { return bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0; }

bool isJpeg(const std::string& bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// Larger than any screen of the game: a header asking for more is damaged or hostile.
constexpr int kMaxSide = 8192;

// libjpeg reports fatal errors through error_exit, which must not return.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

void jpegQuiet(j_common_ptr, int) {}

// Fills `rgb` with width x height x 3 bytes; false on any decoding error. Kept free of objects
// with destructors between setjmp and the decoding calls, since an error jumps back over them.
bool decodeJpegRgb(const std::string& bytes, std::vector<unsigned char>& rgb, int& width, int& height) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFail;
    errors.manager.emit_message = jpegQuiet;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    if (width > kMaxSide || height > kMaxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(info.output_scanline) * width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

Picture PictureDecoder::decode(const std::string& bytes) {
    if (isPng(bytes)) return decodePng(bytes);
    if (isJpeg(bytes)) return decodeJpeg(bytes);
    return Picture();
}

Picture PictureDecoder::decodePng(const std::string& bytes) {
    ByteReader reader{bytes};
    return asArgb32(cairo_image_surface_create_from_png_stream(readBytes, &reader));
}

Picture PictureDecoder::decodeJpeg(const std::string& bytes) {
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    if (!decodeJpegRgb(bytes, rgb, width, height)) return Picture();
    Picture picture = Picture::blank(width, height);
    if (picture.empty()) return picture;
    cairo_surface_t* surface = picture.surface();
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* in = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            const std::uint32_t argb = 0xFF000000u | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
            std::memcpy(data + static_cast<std::size_t>(y) * stride + x * 4, &argb, 4);
        }
    }
    cairo_surface_mark_dirty(surface);
    picture.markOpaque();
    return picture;
}

}  // namespace eng
