/*
 * Turns a picture from one of three sources (a decoded image, raw RGBA bytes, encoded file bytes)
 * into cairo patterns. Raw and encoded bytes wait untouched until pattern() or getImage() calls
 * realize(), which decodes them and builds the base surface. Tinted copies are made on demand from
 * the base pixels. The cairo surfaces borrow memory from m_image and from each variant's vector,
 * so replacing the picture has to rebuild the base and drop the tints.
 */
#include "stage/Texture2D.h"

#include "stage/Director.h"
#include "stage/Log.h"

#include <cairo.h>

namespace stage {

namespace {

// When full, the tint added first goes, however recently it was used. A fifth tint destroys the
// front one's pattern, so a caller should not keep a tinted pattern across calls.
constexpr size_t kMaxTints = 4;

// Cairo reads these pixels in place and neither copies nor frees them, so the buffer must stay put
// as long as the surface is used.
cairo_surface_t* wrap(uint32_t* pixels, int width, int height)
{
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width,
                                               height, width * 4);
}

cairo_pattern_t* patternFor(cairo_surface_t* surface)
{
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // Pad: a scaled or rotated sprite's edge samples its own border pixels, and the
    // antialiased fill rectangle gives the soft edge.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    return pattern;
}

} // namespace

bool Texture2D::init(Image image, const std::string& path)
{
    if (image.empty())
        return false;
    m_image = std::move(image);
    m_path = path;
    m_width = m_image.width();
    m_height = m_image.height();
    makeBase();
    return true;
}

bool Texture2D::init(std::shared_ptr<const std::vector<uint8_t>> rgba, int width, int height)
{
    // The size_t casts come before the multiplication so large sides do not overflow int; a 2 by 3
    // picture needs exactly 24 bytes.
    if (!rgba || width <= 0 || height <= 0 || rgba->size() != size_t(width) * size_t(height) * 4)
        return false;
    m_pendingRGBA = std::move(rgba);
    m_width = width;
    m_height = height;
    return true;
}

Texture2D* Texture2D::createWithFileData(std::vector<uint8_t> bytes, const std::string& path, std::string* error)
{
    int width = 0, height = 0;
    if (!Image::probe(bytes, width, height, error))
        return nullptr;
    return stage::create<Texture2D>(std::move(bytes), width, height, path);
}

bool Texture2D::init(std::vector<uint8_t> encoded, int width, int height, const std::string& path)
{
    if (width <= 0 || height <= 0 || encoded.empty())
        return false;
    m_pendingFile = std::move(encoded);
    m_width = width;
    m_height = height;
    m_path = path;
    return true;
}

void Texture2D::realize() const
{
    if (!m_pendingRGBA && m_pendingFile.empty())
        return;
    Image image;
    std::string error;
    bool ok = false;
    if (m_pendingRGBA) {
        ok = image.loadFromRGBA(m_pendingRGBA->data(), m_width, m_height, &error);
    } else {
        ok = image.loadFromBytes(m_pendingFile, &error);
        if (ok && (image.width() != m_width || image.height() != m_height)) {
            ok = false;
            error = "the picture is not the size its header gave";
        }
    }
    // Let go before the outcome is looked at: a picture that fails is decoded and logged once, not
    // on every draw.
    m_pendingRGBA.reset();
    m_pendingFile = {};
    if (!ok) {
        log("Texture2D: cannot decode picture \"%s\": %s", m_path.c_str(), error.c_str());
        // Drawn as nothing at the size the nodes were laid out for.
        std::vector<uint8_t> clear(size_t(m_width) * size_t(m_height) * 4, 0);
        image.loadFromRGBA(clear.data(), m_width, m_height);
    }
    m_image = std::move(image);
    // Const callers such as getImage() get here, yet the cairo handles are not mutable.
    // m_generation stays, since decoding does not change the picture.
    const_cast<Texture2D*>(this)->makeBase();
}

Texture2D::~Texture2D()
{
    releaseVariants();
    if (m_pattern)
        cairo_pattern_destroy(m_pattern);
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

void Texture2D::makeBase()
{
    releaseVariants();
    if (m_pattern)
        cairo_pattern_destroy(m_pattern);
    if (m_surface)
        cairo_surface_destroy(m_surface);
    m_surface = wrap(m_image.pixels(), m_image.width(), m_image.height());
    m_pattern = patternFor(m_surface);
}

void Texture2D::releaseVariants()
{
    for (auto& v : m_variants) {
        // The cairo objects go before clear() frees the pixels they point into.
        cairo_pattern_destroy(v.pattern);
        cairo_surface_destroy(v.surface);
    }
    m_variants.clear();
}

bool Texture2D::reload(std::string* error)
{
    if (m_path.empty())
        return true;
    Image image;
    if (!image.loadFromFile(m_path, error))
        return false;
    setImage(std::move(image));
    return true;
}

void Texture2D::setImage(Image image)
{
    if (image.empty())
        return;
    m_image = std::move(image);
    // Bytes still waiting would otherwise overwrite the new picture at the next realize().
    m_pendingRGBA.reset();
    m_pendingFile = {};
    m_width = m_image.width();
    m_height = m_image.height();
    ++m_generation;
    makeBase();
    Director::setNeedsRedraw();
}

cairo_pattern_t* Texture2D::pattern(Color3B tint)
{
    realize();
    if (tint == Color3B::white())
        return m_pattern;
    for (auto& v : m_variants)
        if (v.tint == tint)
            return v.pattern;
    if (m_variants.size() >= kMaxTints) {
        cairo_pattern_destroy(m_variants.front().pattern);
        cairo_surface_destroy(m_variants.front().surface);
        m_variants.erase(m_variants.begin());
    }
    Variant v;
    v.tint = tint;
    const uint32_t* src = m_image.pixels();
    size_t count = size_t(m_image.width()) * size_t(m_image.height());
    v.pixels.resize(count);
    // Premultiplied channels times the tint stay premultiplied.
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = src[i];
        // Whole-number division rounds down: channel 200 with tint 128 gives 25600 / 255 = 100,
        // and tint 255 leaves a channel as it was.
        uint32_t r = ((p >> 16) & 0xff) * tint.r / 255;
        uint32_t g = ((p >> 8) & 0xff) * tint.g / 255;
        uint32_t b = (p & 0xff) * tint.b / 255;
        v.pixels[i] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
    }
    v.surface = wrap(v.pixels.data(), m_image.width(), m_image.height());
    v.pattern = patternFor(v.surface);
    // Moving keeps the pixel buffer at its address, which v.surface points to; a copied Variant
    // would leave it pointing at freed memory.
    m_variants.push_back(std::move(v));
    return m_variants.back().pattern;
}

} // namespace stage
