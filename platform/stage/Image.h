#pragma once

// Image: decoded pixels in the layout the renderer draws from (premultiplied
// ARGB, one native-endian 32-bit word a pixel, rows top to bottom).
//
//   stage::Image image;
//   if (!image.loadFromBytes(bytes, &error))
//       stage::log("cannot decode: %s", error.c_str());

#include "stage/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

class Image {
public:
    enum class Format { Unknown, Png, Jpeg };

    // PNG or JPEG, told apart by their signatures.
    bool loadFromBytes(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    bool loadFromFile(const std::string& path, std::string* error = nullptr);
    // Straight (not premultiplied) RGBA bytes, 4 a pixel, rows top to bottom.
    bool loadFromRGBA(const uint8_t* rgba, int width, int height, std::string* error = nullptr);

    static Format detectFormat(const std::vector<uint8_t>& bytes);
    // The size a PNG or JPEG says it has, read from its header alone (a damaged body
    // is found only when decoded). False, with the reason, for anything else.
    static bool probe(const std::vector<uint8_t>& bytes, int& width, int& height, std::string* error = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_pixels.empty(); }
    // width() words a row.
    uint32_t* pixels() { return m_pixels.data(); }
    const uint32_t* pixels() const { return m_pixels.data(); }
    // Unpremultiplied colour of one pixel (top-left origin); transparent outside.
    Color4B pixelAt(int x, int y) const;

private:
    bool decodePng(const std::vector<uint8_t>& bytes, std::string* error);
    bool decodeJpeg(const std::vector<uint8_t>& bytes, std::string* error);

    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

} // namespace stage
