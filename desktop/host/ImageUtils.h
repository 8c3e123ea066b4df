#pragma once

// ImageUtils: com/korvane/utils/ImageUtils on a PC. getArcedImage "([BIII)[B" takes
// a ring picture's bytes (PNG or JPEG), their length, an angle in degrees and a
// side, and answers the picture scaled to side x side and cut to a pie slice of
// that angle, clockwise from twelve o'clock, as straight RGBA bytes (rows top to
// bottom). getImageWidth "()I" is the side of the last answer (0 after a failure).
// The last decoded picture is kept, so the dial's ten refreshes a second decode
// its ring once.
//
//   desktop::ImageUtils::shared().registerIn(*registry);

#include "stage/Image.h"

#include <cstdint>
#include <vector>

namespace host {
class Registry;
}

namespace desktop {

class ImageUtils {
public:
    static constexpr const char* HostClass = "com/korvane/utils/ImageUtils";
    // Larger sides are refused: the app asks for 220, 331 or 440.
    static constexpr int MaxSide = 2048;

    static ImageUtils& shared();

    void registerIn(host::Registry& registry);
    void reset();

    // The RGBA bytes, or nothing when the picture cannot be decoded or the side is
    // out of range.
    std::vector<uint8_t> arcedImage(const std::vector<uint8_t>& picture, int angle, int side);
    int imageWidth() const { return m_width; }

private:
    ImageUtils() = default;

    std::vector<uint8_t> m_sourceBytes;
    stage::Image m_source;
    int m_width = 0;
};

} // namespace desktop
