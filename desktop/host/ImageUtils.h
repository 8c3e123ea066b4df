#pragma once

// ImageUtils: com/korvane/utils/ImageUtils on a PC. getArcedImage "([BIII)[B" takes
// a ring picture's bytes (PNG or JPEG), their length, an angle in degrees and a
// side, and answers the picture scaled to side x side and cut to a pie slice of
// that angle, clockwise from twelve o'clock, as straight RGBA bytes (rows top to
// bottom). getImageWidth "()I" is the side of the last answer (0 after a failure).
//
// The dial asks for a new arc every second of a stage, so each ring is decoded and
// scaled once per side and kept as straight RGBA; an arc only changes the alpha of
// the pixels the slice's edge moved over since that buffer's last arc (pixels
// sorted by angle), with an antialiased edge. No disk read, no whole-picture pixel
// conversion and, through the shared bytes of host::Value, no copy happens per arc.
// With a cache folder, a ring decoded and scaled once is kept there as its straight
// RGBA (named by a hash of the picture's bytes and the side), and its shape (which
// pixels the edge crosses at which angle) beside it, so later starts read both
// instead of decoding four PNGs and working out every pixel's angle.
//
//   desktop::ImageUtils::shared().registerIn(*registry);

#include <cstdint>
#include <filesystem>
#include <memory>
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
    ~ImageUtils();

    void registerIn(host::Registry& registry);
    void reset();
    // Where prepared rings are kept between runs; empty keeps them in memory only.
    void setCacheFolder(std::filesystem::path folder) { m_cacheFolder = std::move(folder); }
    // $XDG_CACHE_HOME/velora, else ~/.cache/velora; empty without either.
    static std::filesystem::path defaultCacheFolder();

    // The RGBA bytes, or nothing when the picture cannot be decoded or the side is
    // out of range.
    std::vector<uint8_t> arcedImage(const std::vector<uint8_t>& picture, int angle, int side);
    // The same without copies: the arc is shared with the ring's cache, which cuts
    // no buffer again while anyone else holds it. nullptr for nothing.
    std::shared_ptr<std::vector<uint8_t>> sharedArc(const std::shared_ptr<const std::vector<uint8_t>>& picture,
                                                    int angle, int side);
    int imageWidth() const { return m_width; }
    // Rings kept decoded (one per picture and side).
    size_t keptRings() const { return m_rings.size(); }
    // Distinct ring shapes among them (rings differing only in colour share one).
    size_t keptShapes() const;

private:
    struct Ring;
    ImageUtils();
    Ring* ringFor(const std::shared_ptr<const std::vector<uint8_t>>& picture, int side);

    std::vector<std::unique_ptr<Ring>> m_rings;
    std::filesystem::path m_cacheFolder;
    int m_width = 0;
};

} // namespace desktop
