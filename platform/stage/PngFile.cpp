#include "stage/PngFile.h"

#include "stage/AtomicFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace stage {

namespace {

bool allOpaque(const uint8_t* argb, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(argb + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xff)
                return false;
    }
    return true;
}

// libpng reports through longjmp; everything it touches is plain data, so nothing
// leaks past the jump but the row buffer, which the caller owns.
bool encode(std::string& out, const uint8_t* argb, int width, int height, int stride, bool opaque,
            std::vector<uint8_t>& row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    // Up is the one filter that does well on screens: long runs of one colour down a column.
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_write_info(png, info);
    const int channels = opaque ? 3 : 4;
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(argb + size_t(y) * size_t(stride));
        uint8_t* to = row.data();
        for (int x = 0; x < width; ++x, to += channels) {
            const uint32_t p = pixels[x];
            const uint32_t a = p >> 24;
            // cairo's own unpremultiplying, so a picture decodes to the same bytes.
            auto straight = [a](uint32_t c) { return uint8_t(a == 255 ? c : a ? (c * 255 + a / 2) / a : 0); };
            to[0] = straight((p >> 16) & 0xff);
            to[1] = straight((p >> 8) & 0xff);
            to[2] = straight(p & 0xff);
            if (!opaque)
                to[3] = uint8_t(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool PngFile::write(const std::string& path, const uint8_t* argb, int width, int height, int stride, std::string* error)
{
    auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    if (!argb || width <= 0 || height <= 0 || stride < width * 4)
        return fail("no picture to write");
    const bool opaque = allOpaque(argb, width, height, stride);
    std::vector<uint8_t> row(size_t(width) * 4);
    // Encoded in memory and written whole: a full disk never leaves half a picture.
    std::string png;
    if (!encode(png, argb, width, height, stride, opaque, row))
        return fail(path + ": cannot encode the picture");
    if (auto why = AtomicFile::write(path, png))
        return fail(path + ": " + *why);
    return true;
}

} // namespace stage
