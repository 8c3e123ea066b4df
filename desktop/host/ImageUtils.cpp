#include "desktop/host/ImageUtils.h"

#include "host/Registry.h"
#include "stage/Log.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace desktop {

ImageUtils& ImageUtils::shared()
{
    static ImageUtils instance;
    return instance;
}

void ImageUtils::reset()
{
    m_sourceBytes.clear();
    m_source = stage::Image();
    m_width = 0;
}

void ImageUtils::registerIn(host::Registry& registry)
{
    registry.add(HostClass, "getArcedImage", "([BIII)[B", [this](const std::vector<host::Value>& args) {
        if (args.size() < 4)
            return host::Value(host::Value::Bytes());
        const auto& bytes = args[0].asBytes();
        // The length travels with the bytes (a Java array carries its own); never read past either.
        const size_t length = std::min(bytes.size(), static_cast<size_t>(std::max(0, args[1].asInt())));
        std::vector<uint8_t> picture(bytes.begin(), bytes.begin() + static_cast<long>(length));
        return host::Value(arcedImage(picture, args[2].asInt(), args[3].asInt()));
    });
    registry.add(HostClass, "getImageWidth", "()I", [this](const std::vector<host::Value>&) { return host::Value(m_width); });
}

std::vector<uint8_t> ImageUtils::arcedImage(const std::vector<uint8_t>& picture, int angle, int side)
{
    m_width = 0;
    if (side <= 0 || side > MaxSide)
        return {};
    if (picture != m_sourceBytes || m_source.empty()) {
        std::string error;
        stage::Image decoded;
        if (!decoded.loadFromBytes(picture, &error)) {
            stage::log("ImageUtils: cannot cut an arc from that picture: %s", error.c_str());
            m_sourceBytes.clear();
            m_source = stage::Image();
            return {};
        }
        m_sourceBytes = picture;
        m_source = std::move(decoded);
    }

    // The decoded pixels are premultiplied ARGB words, cairo's own layout.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(m_source.pixels()), CAIRO_FORMAT_ARGB32, m_source.width(), m_source.height(),
        m_source.width() * 4);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(target);
    const double centre = side / 2.0;
    const double degrees = std::clamp(angle, 0, 360);
    if (degrees > 0) {
        if (degrees < 360) {
            const double top = -std::numbers::pi / 2;
            cairo_move_to(cr, centre, centre);
            // Past the corners, so the slice covers the whole square.
            cairo_arc(cr, centre, centre, side, top, top + degrees * std::numbers::pi / 180);
            cairo_close_path(cr);
            cairo_clip(cr);
        }
        cairo_scale(cr, static_cast<double>(side) / m_source.width(), static_cast<double>(side) / m_source.height());
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(target);

    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    const unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* out = rgba.data() + static_cast<size_t>(y) * side * 4;
        for (int x = 0; x < side; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            auto straight = [a](uint32_t c) { return static_cast<uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0); };
            out[4 * x] = straight((p >> 16) & 0xff);
            out[4 * x + 1] = straight((p >> 8) & 0xff);
            out[4 * x + 2] = straight(p & 0xff);
            out[4 * x + 3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
    m_width = side;
    return rgba;
}

} // namespace desktop
