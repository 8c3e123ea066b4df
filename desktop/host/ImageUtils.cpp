#include "desktop/host/ImageUtils.h"

#include "host/Registry.h"
#include "stage/Image.h"
#include "stage/Log.h"

#include <cairo.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <type_traits>

namespace desktop {

namespace {

// Four ring colours at one side, with room for a change of screen class.
constexpr size_t MaxRings = 8;
// Arc buffers a ring keeps: the one on screen and the one being cut, and spares
// for callers that hold on to answers.
constexpr size_t MaxArcs = 4;
// Pixels whose edge ramp is wider than this (near the centre) are checked on
// every arc; the others only where the edge moved.
constexpr float NarrowRamp = 2.0f;

// The part of a pixel the slice [0, angle] covers, from the pixel centre's angle
// theta (degrees clockwise from twelve) and half the angle the pixel spans.
float coverage(float theta, float half, int angle)
{
    if (angle <= 0)
        return 0;
    if (angle >= 360)
        return 1;
    auto ramp = [half](float v) { return std::clamp(v / (2 * half) + 0.5f, 0.0f, 1.0f); };
    // Cut by the moving edge and by the start edge at twelve.
    float covered = std::min(ramp(angle - theta), ramp(theta));
    // A pixel just left of twelve reaches over it into the first degrees.
    if (theta > 360 - half)
        covered = std::min(1.0f, covered + std::min(ramp(angle - (theta - 360)), ramp(theta - 360)));
    return covered;
}

} // namespace

struct ImageUtils::Ring {
    struct Edge {
        float from, to; // the angles over which the pixel's coverage changes
        float theta, half; // the pixel centre's angle and half the angle it spans
        uint32_t pixel;
        bool wraps; // just left of twelve: it also takes part of the first degrees
        uint8_t unused[3] = {}; // written to disk as they are: no stray bytes
    };
    static_assert(sizeof(Edge) == 24 && std::is_trivially_copyable_v<Edge>, "kept on disk byte for byte");
    // Which pixels an arc's edge touches at which angle. It depends only on the side
    // and on which pixels are not transparent, so rings of one shape in other
    // colours share it.
    struct Shape {
        // Narrow edges by whole degree of `from` (offset by Below): edges of degree d
        // are narrowBy[narrowStart[d]] up to narrowStart[d + 1].
        std::vector<Edge> narrowBy;
        std::vector<uint32_t> narrowStart;
        std::vector<Edge> wide;
        // The widest narrow edge: how far before the edge's old angle a pixel whose
        // ramp it crossed can begin (a thin ring far from the centre: well under a degree).
        float narrowSpan = 2 * NarrowRamp;
    };
    // An arc cut from this ring. The pixels are handed out shared: an arc anyone
    // else still holds is never cut again, so the dial's texture of the last second
    // stays as it was while the next one is cut into another buffer.
    struct Arc {
        std::shared_ptr<std::vector<uint8_t>> pixels;
        int angle = 0; // Unknown: another ring's pixels
    };
    static constexpr int Unknown = -1;
    std::vector<uint8_t> source;
    // The caller's own copy of source, when it sends the same bytes each time: a
    // pointer compare instead of reading the whole file.
    std::shared_ptr<const std::vector<uint8_t>> sharedSource;
    int side = 0;
    // The ring at side x side, straight RGBA.
    std::vector<uint8_t> straight;
    std::shared_ptr<const Shape> shape;
    std::vector<Arc> arcs;

    static constexpr int Below = 4;
    static constexpr int Degrees = 360 + 2 * Below;

    // The pixels only; the shape comes from another ring or makeShape().
    bool build(const std::vector<uint8_t>& picture, int size);
    // The same pixels from a copy kept on disk, and the copy written.
    bool load(const std::filesystem::path& file, const std::vector<uint8_t>& picture, int size);
    void keep(const std::filesystem::path& file) const;
    bool sameShape(const Ring& other) const;
    void makeShape();
    // The shape from a copy kept on disk, and the copy written (the edges of a
    // ring take more work to make than its pixels).
    bool loadShape(const std::filesystem::path& file);
    void keepShape(const std::filesystem::path& file) const;
    static int bucket(float from) { return std::clamp(static_cast<int>(std::floor(from)) + Below, 0, Degrees - 1); }
    // Called for every pixel an edge crosses: kept inline, on raw pointers (a
    // byte store through a vector would make the compiler reload every vector's
    // data after each pixel).
    [[gnu::always_inline]] static void setPixel(const uint8_t* straightPixels, uint8_t* arc, const Edge& edge,
                                                int angle);
    void cutInto(Arc& arc, int angle) const;
    // spare, when given, offers a free buffer of another ring before a new one is made.
    using Spare = std::function<std::shared_ptr<std::vector<uint8_t>>()>;
    std::shared_ptr<std::vector<uint8_t>> cut(int angle, const Spare& spare = {});
    // An arc buffer nobody else holds, taken out of this ring; nullptr for none.
    std::shared_ptr<std::vector<uint8_t>> giveSpare(size_t bytes);
};

bool ImageUtils::Ring::build(const std::vector<uint8_t>& picture, int size)
{
    std::string error;
    stage::Image decoded;
    if (!decoded.loadFromBytes(picture, &error)) {
        stage::log("ImageUtils: cannot cut an arc from that picture: %s", error.c_str());
        return false;
    }
    source = picture;
    side = size;

    // Scaled once with cairo's good filter (a picture already at the side is taken
    // as it is); decoded pixels are premultiplied ARGB words, cairo's own layout.
    cairo_surface_t* from
        = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(decoded.pixels()), CAIRO_FORMAT_ARGB32,
                                              decoded.width(), decoded.height(), decoded.width() * 4);
    cairo_surface_t* target = nullptr;
    if (decoded.width() != side || decoded.height() != side) {
        target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
        cairo_t* cr = cairo_create(target);
        cairo_scale(cr, static_cast<double>(side) / decoded.width(), static_cast<double>(side) / decoded.height());
        cairo_set_source_surface(cr, from, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
    }

    straight.assign(static_cast<size_t>(side) * side * 4, 0);
    const unsigned char* data = cairo_image_surface_get_data(target ? target : from);
    const int stride = cairo_image_surface_get_stride(target ? target : from);
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* out = straight.data() + static_cast<size_t>(y) * side * 4;
        for (int x = 0; x < side; ++x, out += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (!a)
                continue;
            // The ring's body is opaque: no division there.
            auto unpremultiplied = [a](uint32_t c) {
                return static_cast<uint8_t>(a == 255 ? c : std::min(255u, (c * 255 + a / 2) / a));
            };
            out[0] = unpremultiplied((p >> 16) & 0xff);
            out[1] = unpremultiplied((p >> 8) & 0xff);
            out[2] = unpremultiplied(p & 0xff);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    if (target)
        cairo_surface_destroy(target);
    cairo_surface_destroy(from);
    arcs.clear();
    return true;
}

namespace {

// A ring kept on disk: this header, then side x side straight RGBA.
struct KeptHeader {
    char magic[4] = {'V', 'R', 'N', 'G'};
    uint32_t side = 0;
    uint64_t source = 0; // the picture's hash, against a file renamed by hand
};

uint64_t fnv1a(const std::vector<uint8_t>& bytes)
{
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

std::filesystem::path keptFile(const std::filesystem::path& folder, uint64_t source, int side)
{
    char name[64];
    // v1: the scaling and unpremultiplying of build(); a change to either is a new name.
    std::snprintf(name, sizeof name, "ring-v1-%016llx-%d.rgba", static_cast<unsigned long long>(source), side);
    return folder / name;
}

} // namespace

bool ImageUtils::Ring::load(const std::filesystem::path& file, const std::vector<uint8_t>& picture, int size)
{
    const size_t bytes = static_cast<size_t>(size) * size * 4;
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return false;
    KeptHeader header, expected;
    expected.side = static_cast<uint32_t>(size);
    expected.source = fnv1a(picture);
    std::vector<uint8_t> pixels(bytes);
    const bool ok = std::fread(&header, sizeof header, 1, in) == 1
                    && std::memcmp(&header, &expected, sizeof header) == 0
                    && std::fread(pixels.data(), 1, bytes, in) == bytes && std::fgetc(in) == EOF;
    std::fclose(in);
    if (!ok)
        return false;
    source = picture;
    side = size;
    straight = std::move(pixels);
    arcs.clear();
    return true;
}

void ImageUtils::Ring::keep(const std::filesystem::path& file) const
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Written beside and renamed: another process never reads half a ring.
    const std::filesystem::path part = file.string() + "." + std::to_string(getpid()) + ".part";
    FILE* out = std::fopen(part.c_str(), "wb");
    if (!out)
        return;
    KeptHeader header;
    header.side = static_cast<uint32_t>(side);
    header.source = fnv1a(source);
    bool ok = std::fwrite(&header, sizeof header, 1, out) == 1
              && std::fwrite(straight.data(), 1, straight.size(), out) == straight.size();
    ok = std::fclose(out) == 0 && ok;
    if (!ok || std::rename(part.c_str(), file.c_str()) != 0)
        std::remove(part.c_str());
}

namespace {

// A shape kept on disk: this header, the bucket starts, the narrow edges, the wide ones.
struct KeptShapeHeader {
    char magic[4] = {'V', 'S', 'H', 'P'};
    uint32_t side = 0;
    uint64_t source = 0;
    uint32_t narrow = 0, wide = 0;
    float narrowSpan = 0;
    uint32_t unused = 0;
};

std::filesystem::path keptShapeFile(const std::filesystem::path& folder, uint64_t source, int side)
{
    char name[64];
    // v1: the edges of makeShape(); a change to how they are made is a new name.
    std::snprintf(name, sizeof name, "shape-v1-%016llx-%d.edges", static_cast<unsigned long long>(source), side);
    return folder / name;
}

template<typename T> bool readAll(FILE* in, std::vector<T>& into, size_t count)
{
    into.resize(count);
    return count == 0 || std::fread(into.data(), sizeof(T), count, in) == count;
}

} // namespace

bool ImageUtils::Ring::loadShape(const std::filesystem::path& file)
{
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return false;
    KeptShapeHeader header;
    const size_t pixels = static_cast<size_t>(side) * side;
    auto made = std::make_shared<Shape>();
    bool ok = std::fread(&header, sizeof header, 1, in) == 1 && std::memcmp(header.magic, "VSHP", 4) == 0
              && header.side == static_cast<uint32_t>(side) && header.source == fnv1a(source)
              && header.narrow <= 2 * pixels && header.wide <= 2 * pixels && std::isfinite(header.narrowSpan)
              && header.narrowSpan >= 0 && readAll(in, made->narrowStart, Degrees + 1)
              && readAll(in, made->narrowBy, header.narrow) && readAll(in, made->wide, header.wide)
              && std::fgetc(in) == EOF;
    std::fclose(in);
    // Indexes that would reach outside the pictures are never believed.
    ok = ok && made->narrowStart.front() == 0 && made->narrowStart.back() == header.narrow
         && std::is_sorted(made->narrowStart.begin(), made->narrowStart.end());
    auto inside = [pixels](const Edge& e) { return e.pixel < pixels; };
    ok = ok && std::all_of(made->narrowBy.begin(), made->narrowBy.end(), inside)
         && std::all_of(made->wide.begin(), made->wide.end(), inside);
    if (!ok)
        return false;
    made->narrowSpan = header.narrowSpan;
    shape = std::move(made);
    return true;
}

void ImageUtils::Ring::keepShape(const std::filesystem::path& file) const
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path part = file.string() + "." + std::to_string(getpid()) + ".part";
    FILE* out = std::fopen(part.c_str(), "wb");
    if (!out)
        return;
    KeptShapeHeader header;
    header.side = static_cast<uint32_t>(side);
    header.source = fnv1a(source);
    header.narrow = static_cast<uint32_t>(shape->narrowBy.size());
    header.wide = static_cast<uint32_t>(shape->wide.size());
    header.narrowSpan = shape->narrowSpan;
    auto write = [out](const auto& list) {
        return list.empty() || std::fwrite(list.data(), sizeof list[0], list.size(), out) == list.size();
    };
    bool ok = std::fwrite(&header, sizeof header, 1, out) == 1 && write(shape->narrowStart) && write(shape->narrowBy)
              && write(shape->wide);
    ok = std::fclose(out) == 0 && ok;
    if (!ok || std::rename(part.c_str(), file.c_str()) != 0)
        std::remove(part.c_str());
}

bool ImageUtils::Ring::sameShape(const Ring& other) const
{
    if (other.side != side || !other.shape || other.straight.size() != straight.size())
        return false;
    for (size_t i = 3; i < straight.size(); i += 4)
        if ((straight[i] == 0) != (other.straight[i] == 0))
            return false;
    return true;
}

void ImageUtils::Ring::makeShape()
{
    auto made = std::make_shared<Shape>();
    // Sized once: growing by doubling copied and faulted in the list several times.
    size_t shown = 0;
    for (size_t i = 3; i < straight.size(); i += 4)
        shown += straight[i] != 0;
    std::vector<Edge> narrow;
    narrow.reserve(shown + 2 * static_cast<size_t>(side));
    const double centre = side / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto pixel = static_cast<uint32_t>(static_cast<size_t>(y) * side + x);
            if (!straight[size_t(pixel) * 4 + 3])
                continue;
            const double dx = x + 0.5 - centre, dy = centre - (y + 0.5);
            const double r2 = dx * dx + dy * dy;
            double t = std::atan2(dx, dy) * 180 / std::numbers::pi;
            if (t < 0)
                t += 360;
            // The pixel's width across the radius, as an angle.
            const double h
                = r2 > 0 ? std::min(90.0, 0.5 * (std::fabs(dx) + std::fabs(dy)) / r2 * 180 / std::numbers::pi) : 180.0;
            const auto ft = static_cast<float>(t), fh = static_cast<float>(h);
            auto& list = h <= NarrowRamp ? narrow : made->wide;
            const bool wraps = ft > 360 - fh;
            list.push_back({static_cast<float>(t - h), static_cast<float>(t + h), ft, fh, pixel, wraps});
            if (t > 360 - h)
                list.push_back(
                    {static_cast<float>(t - 360 - h), static_cast<float>(t - 360 + h), ft, fh, pixel, wraps});
        }
    }
    made->narrowSpan = 0;
    for (const Edge& e : narrow)
        made->narrowSpan = std::max(made->narrowSpan, e.to - e.from);
    // A counting sort by whole degree: an arc looks at the few degrees it crossed.
    made->narrowStart.assign(Degrees + 1, 0);
    for (const Edge& e : narrow)
        ++made->narrowStart[bucket(e.from) + 1];
    for (int d = 0; d < Degrees; ++d)
        made->narrowStart[d + 1] += made->narrowStart[d];
    made->narrowBy.resize(narrow.size());
    std::vector<uint32_t> next(made->narrowStart.begin(), made->narrowStart.end() - 1);
    for (const Edge& e : narrow)
        made->narrowBy[next[bucket(e.from)]++] = e;
    shape = std::move(made);
}

inline void ImageUtils::Ring::setPixel(const uint8_t* straightPixels, uint8_t* arc, const Edge& edge, int angle)
{
    const uint8_t* from = straightPixels + size_t(edge.pixel) * 4;
    uint8_t* to = arc + size_t(edge.pixel) * 4;
    // Most pixels the edge passed lie wholly inside or outside the slice: no ramp
    // to work out (the same bytes the ramp gives there).
    if (!edge.wraps && edge.from > 0 && edge.to < static_cast<float>(angle)) {
        std::memcpy(to, from, 4);
        return;
    }
    if (!edge.wraps && edge.from > static_cast<float>(angle)) {
        std::memset(to, 0, 4);
        return;
    }
    const auto alpha = static_cast<uint8_t>(from[3] * coverage(edge.theta, edge.half, angle) + 0.5f);
    if (!alpha) {
        std::memset(to, 0, 4);
        return;
    }
    std::memcpy(to, from, 3);
    to[3] = alpha;
}

void ImageUtils::Ring::cutInto(Arc& target, int angle) const
{
    std::vector<uint8_t>& arc = *target.pixels;
    if (angle == target.angle)
        return;
    // The full ring is the one angle the edge formula does not give: it is the
    // ring itself, and leaving it starts again from nothing.
    if (angle == 360) {
        arc = straight;
        target.angle = 360;
        return;
    }
    // A new stage on a ring last seen near its end: nothing and up is shorter.
    if (target.angle == 360 || target.angle == Unknown || angle < target.angle - angle) {
        std::fill(arc.begin(), arc.end(), uint8_t(0));
        target.angle = 0;
        if (angle == 0)
            return;
    }
    // Only pixels whose coverage ramp the edge crossed on its way.
    const auto low = static_cast<float>(std::min(angle, target.angle));
    const auto high = static_cast<float>(std::max(angle, target.angle));
    const int last = bucket(high);
    const Shape& edges = *shape;
    const uint8_t* from = straight.data();
    uint8_t* pixels = arc.data();
    const Edge* narrow = edges.narrowBy.data();
    const uint32_t* starts = edges.narrowStart.data();
    const Edge* const begin = narrow + starts[bucket(low - edges.narrowSpan)];
    const Edge* const end = narrow + starts[last + 1];
    // The buckets are consecutive: one run over the edges of all of them.
    for (const Edge* e = begin; e != end; ++e)
        if (e->from <= high && e->to >= low)
            setPixel(from, pixels, *e, angle);
    for (const Edge& e : edges.wide)
        if (e.from <= high && e.to >= low)
            setPixel(from, pixels, e, angle);
    target.angle = angle;
}

std::shared_ptr<std::vector<uint8_t>> ImageUtils::Ring::giveSpare(size_t bytes)
{
    for (auto it = arcs.begin(); it != arcs.end(); ++it)
        if (it->pixels.use_count() == 1 && it->pixels->size() == bytes) {
            auto pixels = std::move(it->pixels);
            arcs.erase(it);
            return pixels;
        }
    return nullptr;
}

std::shared_ptr<std::vector<uint8_t>> ImageUtils::Ring::cut(int angle, const Spare& spare)
{
    angle = std::clamp(angle, 0, 360);
    for (const Arc& arc : arcs)
        if (arc.angle == angle)
            return arc.pixels;
    // The free buffer nearest the angle; a new one when every buffer is held.
    Arc* best = nullptr;
    for (Arc& arc : arcs)
        if (arc.pixels.use_count() == 1 && (!best || std::abs(arc.angle - angle) < std::abs(best->angle - angle)))
            best = &arc;
    if (!best) {
        if (arcs.size() >= MaxArcs)
            arcs.erase(arcs.begin());
        // Each stage brings a ring of its own colour: the last stage's buffers are
        // taken over (already in memory) rather than new ones faulted in.
        if (auto taken = spare ? spare() : nullptr)
            arcs.push_back({std::move(taken), Unknown});
        else
            arcs.push_back({std::make_shared<std::vector<uint8_t>>(straight.size(), uint8_t(0)), 0});
        best = &arcs.back();
    }
    cutInto(*best, angle);
    return best->pixels;
}

std::filesystem::path ImageUtils::defaultCacheFolder()
{
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "velora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "velora";
    return {};
}

ImageUtils::ImageUtils() = default;
ImageUtils::~ImageUtils() = default;

ImageUtils& ImageUtils::shared()
{
    static ImageUtils instance;
    return instance;
}

size_t ImageUtils::keptShapes() const
{
    std::set<const Ring::Shape*> shapes;
    for (const auto& ring : m_rings)
        shapes.insert(ring->shape.get());
    return shapes.size();
}

void ImageUtils::reset()
{
    m_rings.clear();
    m_width = 0;
}

void ImageUtils::registerIn(host::Registry& registry)
{
    registry.add(HostClass, "getArcedImage", "([BIII)[B", [this](const std::vector<host::Value>& args) {
        if (args.size() < 4)
            return host::Value(host::Value::Bytes());
        host::Value::SharedBytes bytes = args[0].sharedBytes();
        // The length travels with the bytes (a Java array carries its own); never read past either.
        const size_t length = std::min(bytes->size(), static_cast<size_t>(std::max(0, args[1].asInt())));
        if (length != bytes->size())
            bytes = std::make_shared<const std::vector<uint8_t>>(bytes->begin(),
                                                                 bytes->begin() + static_cast<long>(length));
        return host::Value(sharedArc(bytes, args[2].asInt(), args[3].asInt()));
    });
    registry.add(HostClass, "getImageWidth", "()I",
                 [this](const std::vector<host::Value>&) { return host::Value(m_width); });
}

ImageUtils::Ring* ImageUtils::ringFor(const std::shared_ptr<const std::vector<uint8_t>>& picture, int side)
{
    for (auto& ring : m_rings)
        if (ring->side == side && ring->sharedSource == picture)
            return ring.get();
    for (auto& ring : m_rings)
        if (ring->side == side && ring->source == *picture) {
            ring->sharedSource = picture;
            return ring.get();
        }
    auto ring = std::make_unique<Ring>();
    const std::filesystem::path kept
        = m_cacheFolder.empty() ? std::filesystem::path() : keptFile(m_cacheFolder, fnv1a(*picture), side);
    if (kept.empty() || !ring->load(kept, *picture, side)) {
        if (!ring->build(*picture, side))
            return nullptr;
        if (!kept.empty())
            ring->keep(kept);
    }
    for (auto& other : m_rings)
        if (ring->sameShape(*other)) {
            ring->shape = other->shape;
            break;
        }
    if (!ring->shape) {
        const std::filesystem::path keptShape
            = m_cacheFolder.empty() ? std::filesystem::path() : keptShapeFile(m_cacheFolder, fnv1a(*picture), side);
        if (keptShape.empty() || !ring->loadShape(keptShape)) {
            ring->makeShape();
            if (!keptShape.empty())
                ring->keepShape(keptShape);
        }
    }
    ring->sharedSource = picture;
    if (m_rings.size() >= MaxRings)
        m_rings.erase(m_rings.begin());
    m_rings.push_back(std::move(ring));
    return m_rings.back().get();
}

std::shared_ptr<std::vector<uint8_t>> ImageUtils::sharedArc(const std::shared_ptr<const std::vector<uint8_t>>& picture,
                                                            int angle, int side)
{
    m_width = 0;
    if (!picture || side <= 0 || side > MaxSide)
        return nullptr;
    Ring* ring = ringFor(picture, side);
    if (!ring)
        return nullptr;
    m_width = side;
    return ring->cut(angle, [this, ring] {
        for (auto& other : m_rings)
            if (other.get() != ring)
                if (auto spare = other->giveSpare(ring->straight.size()))
                    return spare;
        return std::shared_ptr<std::vector<uint8_t>>();
    });
}

std::vector<uint8_t> ImageUtils::arcedImage(const std::vector<uint8_t>& picture, int angle, int side)
{
    auto arc = sharedArc(std::make_shared<const std::vector<uint8_t>>(picture), angle, side);
    return arc ? *arc : std::vector<uint8_t>();
}

} // namespace desktop
