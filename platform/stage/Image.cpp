/*
 * Decodes PNG and JPEG bytes, or takes raw RGBA, into premultiplied ARGB words. The signature
 * picks the decoder: PNG goes through libpng to RGBA and then loadFromRGBA, while JPEG rows are
 * packed directly by decodeJpegRaw. The members are written after decoding has succeeded, so a
 * reported failure leaves the previous picture in place. probe follows the same choice of format
 * but stops at the header.
 */
#include "stage/Image.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

namespace stage {

namespace {

void setError(std::string* error, std::string text)
{
    // Callers may pass null when they do not want the reason.
    if (error)
        *error = std::move(text);
}

// Pictures larger than this are refused rather than risking a huge allocation
// from a corrupt header.
constexpr int kMaxSide = 16384;

// (c * a + 127) / 255 without a division; exact for every 8-bit c and a.
inline uint8_t premultiply(uint32_t c, uint32_t a)
{
    // Adding 127 makes the division round to nearest. For c = 200 and a = 128, v is 25727, and
    // (25727 + 1 + 100) >> 8 gives 100, matching 100.39 rounded.
    const uint32_t v = c * a + 127;
    return static_cast<uint8_t>((v + 1 + (v >> 8)) >> 8);
}

inline uint32_t packPremultiplied(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Colour under zero alpha is dropped, so fully transparent pixels are one identical word.
    if (a == 0)
        return 0;
    if (a != 255) {
        r = premultiply(r, a);
        g = premultiply(g, a);
        b = premultiply(b, a);
    }
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// manager has to stay the first member: libjpeg hands back a pointer to it, and jpegErrorExit
// casts that to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info)
{
    auto* err = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, err->message);
    // libjpeg requires error_exit not to return, so control jumps back to the setjmp in
    // decodeJpegRaw.
    longjmp(err->jump, 1);
}

// Replaces the default handler, which would print warnings to stderr.
void jpegSilence(j_common_ptr, int) { }

// Plain C-style so that no destructor is skipped by the longjmp. Without out, only
// the header is read, for the size.
bool decodeJpegRaw(const uint8_t* data, size_t size, std::vector<uint32_t>* out, int& width, int& height, char* message)
{
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = jpegErrorExit;
    err.manager.emit_message = jpegSilence;
    err.message[0] = '\0';
    // Set before the first libjpeg call that can fail. An error in a later call returns here with
    // a nonzero value, and the decoder is released in this one place.
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // The size limits are not applied on this path; probe checks them itself.
    if (!out) {
        width = static_cast<int>(info.image_width);
        height = static_cast<int>(info.image_height);
        jpeg_destroy_decompress(&info);
        return true;
    }
    // Has to be set between reading the header and starting decompression. Grey pictures are then
    // expanded to three components, which the row loop counts on.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // Checked before the pixel array is sized from these numbers.
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxSide
        || info.output_height > kMaxSide || info.output_components != 3) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", "unsupported JPEG layout");
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    out->assign(size_t(width) * size_t(height), 0);
    // Owned by libjpeg's pool, so an error jump leaks nothing.
    JSAMPARRAY rows
        = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 3, 1);
    unsigned char* row = rows[0];
    while (info.output_scanline < info.output_height) {
        // The destination is worked out before the read, because jpeg_read_scanlines advances
        // output_scanline.
        uint32_t* dst = out->data() + size_t(info.output_scanline) * size_t(width);
        jpeg_read_scanlines(&info, rows, 1);
        // JPEG has no alpha, so each pixel is packed as opaque and its channels stay unscaled.
        for (int x = 0; x < width; ++x)
            dst[x] = packPremultiplied(row[3 * x], row[3 * x + 1], row[3 * x + 2], 255);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

// Go by the return value: a picture refused for its size still leaves the header's numbers in
// width and height.
bool Image::probe(const std::vector<uint8_t>& bytes, int& width, int& height, std::string* error)
{
    width = height = 0;
    switch (detectFormat(bytes)) {
    case Format::Png: {
        png_image png;
        // libpng's simplified API needs the struct zeroed and the version set before its first
        // call.
        std::memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
        const bool ok = png_image_begin_read_from_memory(&png, bytes.data(), bytes.size());
        if (!ok)
            setError(error, std::string("PNG: ") + png.message);
        width = static_cast<int>(png.width);
        height = static_cast<int>(png.height);
        png_image_free(&png);
        if (!ok)
            return false;
        break;
    }
    case Format::Jpeg: {
        char message[JMSG_LENGTH_MAX] = {};
        if (!decodeJpegRaw(bytes.data(), bytes.size(), nullptr, width, height, message)) {
            setError(error, std::string("JPEG: ") + message);
            return false;
        }
        break;
    }
    case Format::Unknown: setError(error, bytes.empty() ? "empty file" : "neither PNG nor JPEG"); return false;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        setError(error, "unsupported size");
        return false;
    }
    return true;
}

Image::Format Image::detectFormat(const std::vector<uint8_t>& bytes)
{
    // The length is tested before the bytes are compared, so short or empty input is simply
    // Unknown.
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0)
        return Format::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return Format::Jpeg;
    return Format::Unknown;
}

bool Image::loadFromBytes(const std::vector<uint8_t>& bytes, std::string* error)
{
    switch (detectFormat(bytes)) {
    case Format::Png: return decodePng(bytes, error);
    case Format::Jpeg: return decodeJpeg(bytes, error);
    case Format::Unknown: break;
    }
    setError(error, bytes.empty() ? "empty file" : "neither PNG nor JPEG");
    return false;
}

bool Image::loadFromFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + path);
        return false;
    }
    // Reads the whole file into memory. The extra parentheses stop the line from being parsed as a
    // function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return loadFromBytes(bytes, error);
}

bool Image::loadFromRGBA(const uint8_t* rgba, int width, int height, std::string* error)
{
    // The caller must supply width * height * 4 bytes, as the buffer's length cannot be checked
    // here.
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        setError(error, "bad RGBA picture size");
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels.resize(size_t(width) * size_t(height));
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const uint8_t* p = rgba + 4 * i;
        m_pixels[i] = packPremultiplied(p[0], p[1], p[2], p[3]);
    }
    return true;
}

bool Image::decodePng(const std::vector<uint8_t>& bytes, std::string* error)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        setError(error, std::string("PNG: ") + png.message);
        png_image_free(&png);
        return false;
    }
    // Tested before the buffer is allocated; at the limit of 16384 a side it already takes 1 GiB.
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        setError(error, "PNG: unsupported size");
        png_image_free(&png);
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which computes the byte count from it. libpng converts palette,
    // grey and 16-bit pictures to this layout.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows from the top, the layout loadFromRGBA reads.
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        setError(error, std::string("PNG: ") + png.message);
        png_image_free(&png);
        return false;
    }
    return loadFromRGBA(rgba.data(), int(png.width), int(png.height), error);
}

bool Image::decodeJpeg(const std::vector<uint8_t>& bytes, std::string* error)
{
    char message[JMSG_LENGTH_MAX] = {};
    // Decoded into a local vector, so a JPEG that fails halfway does not disturb m_pixels.
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!decodeJpegRaw(bytes.data(), bytes.size(), &pixels, width, height, message)) {
        setError(error, std::string("JPEG: ") + message);
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    return true;
}

Color4B Image::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    uint32_t p = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
    uint8_t a = uint8_t(p >> 24);
    // Divides by alpha with rounding, but the 8-bit premultiplied value has already lost detail:
    // 200 at alpha 128 is stored as 100 and comes back as 199. The clamp covers a channel larger
    // than its alpha, which can be written through pixels().
    auto un = [a](uint32_t c) { return a ? uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : uint8_t(0); };
    return {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), a};
}

} // namespace stage
