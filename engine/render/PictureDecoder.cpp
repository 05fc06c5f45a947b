#include "engine/render/PictureDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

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

// Only its address matters: an ARGB32 view keeps the RGB24 surface whose pixels it shows.
const cairo_user_data_key_t kViewedSurface{};

void releaseViewed(void* surface) { cairo_surface_destroy(static_cast<cairo_surface_t*>(surface)); }

// Cairo hands back RGB24 for opaque files; the renderer works on ARGB32 only. Both formats lay
// a pixel out in 32 bits, so the pixels are made opaque where they lie and viewed as ARGB32:
// a large picture is never held twice while it is decoded.
Picture asArgb32(cairo_surface_t* decoded) {
    Picture source(decoded);
    if (source.empty() || cairo_image_surface_get_format(source.surface()) == CAIRO_FORMAT_ARGB32) return source;
    if (cairo_image_surface_get_format(source.surface()) != CAIRO_FORMAT_RGB24) return Picture();
    cairo_surface_t* pixels = source.surface();
    cairo_surface_flush(pixels);
    const int width = source.width(), height = source.height();
    const int stride = cairo_image_surface_get_stride(pixels);
    if (stride != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) return Picture();
    unsigned char* data = cairo_image_surface_get_data(pixels);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;  // RGB24 leaves the top byte unused
    }
    Picture view(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride));
    if (view.empty() || cairo_surface_set_user_data(view.surface(), &kViewedSurface, cairo_surface_reference(pixels),
                                                    releaseViewed) != CAIRO_STATUS_SUCCESS) {
        // Without the hold the view would outlive its pixels.
        if (!view.empty()) cairo_surface_destroy(pixels);
        return Picture();
    }
    // Cairo gives RGB24 only for files without alpha: every pixel is opaque.
    view.markOpaque();
    return view;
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

// Decodes into a new ARGB32 picture, one scanline at a time through a row buffer; false on any
// decoding error. Kept free of objects with destructors between setjmp and the decoding calls,
// since an error jumps back over them: the row and the picture are the caller's.
bool decodeJpegInto(const std::string& bytes, std::vector<unsigned char>& row, Picture& picture) {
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
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    if (width > kMaxSide || height > kMaxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    picture = Picture::blank(width, height);
    if (picture.empty()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    row.resize(static_cast<std::size_t>(width) * 3);
    cairo_surface_t* surface = picture.surface();
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    while (info.output_scanline < info.output_height) {
        unsigned char* out = data + static_cast<std::size_t>(info.output_scanline) * stride;
        JSAMPROW in = row.data();
        jpeg_read_scanlines(&info, &in, 1);
        for (int x = 0; x < width; ++x) {
            const unsigned char* rgb = &row[static_cast<std::size_t>(x) * 3];
            const std::uint32_t argb = 0xFF000000u | (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
            std::memcpy(out + static_cast<std::size_t>(x) * 4, &argb, 4);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    cairo_surface_mark_dirty(surface);
    return true;
}

// The box cut to a picture of the size; false when nothing of it is left.
bool clampBox(PixelBox& box, int width, int height) {
    const int left = std::max(box.x, 0), top = std::max(box.y, 0);
    const int right = std::min(box.x + box.width, width), bottom = std::min(box.y + box.height, height);
    if (right <= left || bottom <= top) return false;
    box = PixelBox{left, top, right - left, bottom - top};
    return true;
}

// The box copied out of a whole picture, pixel for pixel.
Picture cropped(const Picture& whole, PixelBox& box) {
    if (whole.empty() || !clampBox(box, whole.width(), whole.height())) return Picture();
    Picture part = Picture::blank(box.width, box.height);
    if (part.empty()) return part;
    cairo_t* cr = cairo_create(part.surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, whole.surface(), -box.x, -box.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (whole.isOpaque()) part.markOpaque();
    return part;
}

void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void pngQuiet(png_structp, png_const_charp) {}

void readPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<ByteReader*>(png_get_io_ptr(png));
    if (reader->bytes.size() - reader->at < length) png_error(png, "truncated");
    std::memcpy(data, reader->bytes.data() + reader->at, length);
    reader->at += length;
}

// Alpha times colour, rounded as cairo premultiplies a PNG's pixels, so that a part shows the
// very pixels of the whole picture.
std::uint32_t premultiplied(std::uint32_t alpha, std::uint32_t colour) {
    const std::uint32_t t = alpha * colour + 0x80;
    return ((t >> 8) + t) >> 8;
}

enum class PartRead { Done, Failed, Unsupported };

// The plain layouts the game's art uses (8-bit RGB or RGBA, not interlaced, no palette or
// transparency chunk) are read row by row; any other answers Unsupported, to be decoded whole.
// Kept free of objects with destructors between setjmp and the decoding calls, since an error
// jumps back over them: the row and the picture are the caller's.
PartRead readPngPart(const std::string& bytes, PixelBox& box, std::vector<unsigned char>& row, Picture& part) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
    if (!png) return PartRead::Failed;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PartRead::Failed;
    }
    ByteReader reader{bytes};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PartRead::Failed;
    }
    png_set_read_fn(png, &reader, readPngBytes);
    png_read_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    const int colour = png_get_color_type(png, info);
    const bool plain = png_get_bit_depth(png, info) == 8 && png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                       (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGB_ALPHA) &&
                       !png_get_valid(png, info, PNG_INFO_tRNS);
    if (!plain || width > kMaxSide || height > kMaxSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        return width > kMaxSide || height > kMaxSide ? PartRead::Failed : PartRead::Unsupported;
    }
    if (!clampBox(box, width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PartRead::Failed;
    }
    part = Picture::blank(box.width, box.height);
    if (part.empty()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PartRead::Failed;
    }
    const int channels = colour == PNG_COLOR_TYPE_RGB ? 3 : 4;
    row.resize(static_cast<std::size_t>(width) * channels);
    cairo_surface_t* surface = part.surface();
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < box.y + box.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        if (y < box.y) continue;
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y - box.y) * stride);
        const unsigned char* in = row.data() + static_cast<std::size_t>(box.x) * channels;
        for (int x = 0; x < box.width; ++x, in += channels) {
            const std::uint32_t alpha = channels == 4 ? in[3] : 0xFF;
            if (alpha == 0) {
                out[x] = 0;
            } else if (alpha == 0xFF) {
                out[x] = 0xFF000000u | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
            } else {
                out[x] = (alpha << 24) | (premultiplied(alpha, in[0]) << 16) | (premultiplied(alpha, in[1]) << 8) |
                         premultiplied(alpha, in[2]);
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    cairo_surface_mark_dirty(surface);
    if (channels == 3) part.markOpaque();
    return PartRead::Done;
}

}  // namespace

Picture PictureDecoder::decodePart(const std::string& bytes, PixelBox& box) {
    if (isPng(bytes)) {
        std::vector<unsigned char> row;
        Picture part;
        switch (readPngPart(bytes, box, row, part)) {
            case PartRead::Done: return part;
            case PartRead::Failed: return Picture();
            case PartRead::Unsupported: break;
        }
    }
    return cropped(decode(bytes), box);
}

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
    std::vector<unsigned char> row;
    Picture picture;
    if (!decodeJpegInto(bytes, row, picture)) return Picture();
    picture.markOpaque();
    return picture;
}

}  // namespace eng
