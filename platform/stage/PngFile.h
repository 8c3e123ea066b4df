#pragma once

// PngFile: writes a premultiplied ARGB32 frame (cairo's layout) as a PNG file with
// the pixels cairo's own writer gives: straight RGBA, or RGB when every pixel is
// opaque. It squeezes less than cairo's writer (zlib level 1 instead of 6, one
// filter instead of trying all five): a picture costs a few milliseconds, not tens.
// The file appears whole or not at all (AtomicFile).
//
//   std::string error;
//   if (!stage::PngFile::write("/tmp/frame.png", renderer.data(), w, h, renderer.stride(), &error)) ...

#include <cstdint>
#include <string>

namespace stage {

class PngFile {
public:
    static bool write(const std::string& path, const uint8_t* argb, int width, int height, int stride,
                      std::string* error);
};

} // namespace stage
