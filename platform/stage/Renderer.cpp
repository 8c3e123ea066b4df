/*
 * Draws a node tree through cairo into a pixel buffer the renderer owns, then hands those pixels
 * out as single colours, RGBA bytes or a PNG. renderRunningScene decides whether a new frame is
 * due; it and the view overload both end in the render that takes a size and a transform. That one
 * sizes the buffer, clears it, lets the tree visit a canvas, runs the process-wide overlay and
 * flushes. The cairo surface and context only borrow the buffer, so the three are replaced
 * together when the size changes.
 */
#include "stage/Renderer.h"

#include "stage/AtomicFile.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/PngFile.h"
#include "stage/Scene.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <cairo.h>

#include <atomic>

namespace stage {

Renderer::Renderer()
{
    // Relaxed order is enough: the counter only has to give each renderer a different number and
    // publishes no other data.
    static std::atomic<uint64_t> next{1};
    m_identity = next.fetch_add(1, std::memory_order_relaxed);
}

Renderer::~Renderer()
{
    // Runs before the members are destroyed, so the surface is gone by the time the pixel vector
    // it points into is freed.
    if (m_cr)
        cairo_destroy(m_cr);
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

void Renderer::ensureFrame(int width, int height)
{
    // An empty frame becomes 1 x 1, so there is always a pixel to draw on.
    width = std::max(1, width);
    height = std::max(1, height);
    if (m_surface && width == m_width && height == m_height)
        return;
    // The old context and surface must go before the assign below, which may move or free the
    // memory they draw into.
    if (m_cr)
        cairo_destroy(m_cr);
    if (m_surface)
        cairo_surface_destroy(m_surface);
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * size_t(height), 0);
    m_surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_pixels.data()),
                                                    CAIRO_FORMAT_ARGB32, width, height, width * 4);
    m_cr = cairo_create(m_surface);
}

void Renderer::clear()
{
    cairo_identity_matrix(m_cr);
    // SOURCE replaces the old pixels, alpha included; with OVER a translucent clear colour would
    // let the previous frame show through.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(m_cr, m_clearColor.r / 255.0, m_clearColor.g / 255.0, m_clearColor.b / 255.0,
                          m_clearColor.a / 255.0);
    cairo_paint(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
}

void Renderer::render(Node* root, int width, int height, const AffineTransform& designToFrame)
{
    ensureFrame(width, height);
    clear();
    ++m_frames;
    if (root) {
        Canvas canvas(m_cr, designToFrame);
        canvas.setFilter(m_filter);
        root->visit(canvas);
        m_stats = canvas.stats();
    } else {
        m_stats = {};
    }
    if (const FrameOverlay& overlay = frameOverlay()) {
        cairo_save(m_cr);
        // In frame pixels, whatever the last node left in the context.
        cairo_identity_matrix(m_cr);
        cairo_reset_clip(m_cr);
        // cairo_save does not cover the current path, so a leftover one would join the first shape
        // the overlay fills.
        cairo_new_path(m_cr);
        overlay(m_cr, width, height);
        cairo_restore(m_cr);
    }
    // Finishes any pending drawing, since the readers below take m_pixels directly and not through
    // cairo.
    cairo_surface_flush(m_surface);
}

Renderer::FrameOverlay& Renderer::frameOverlay()
{
    static FrameOverlay overlay;
    return overlay;
}

void Renderer::setFrameOverlay(FrameOverlay overlay)
{
    frameOverlay() = std::move(overlay);
    Director::setNeedsRedraw();
}

// The negative y scale turns the upward design axis into the downward frame axis. With a frame 600
// high, a viewport offset of 50 and a scale of 2, design y 0 lands on row 550 and design y 100 on
// row 350.
AffineTransform Renderer::designToFrame(const View& view)
{
    Rect viewport = view.getViewPortRect();
    float frameHeight = view.getFrameSize().height;
    // The viewport is centred, so its offset from the bottom equals that from the top.
    return {view.getScaleX(), 0, 0, -view.getScaleY(), viewport.origin.x, frameHeight - viewport.origin.y};
}

void Renderer::render(Node* root, const View& view)
{
    Size frame = view.getFrameSize();
    render(root, int(frame.width + 0.5f), int(frame.height + 0.5f), designToFrame(view));
}

bool Renderer::renderRunningScene()
{
    Director* director = Director::getInstance();
    View* view = director ? director->getOpenGLView() : nullptr;
    Node* scene = director ? director->getRunningScene() : nullptr;
    if (!view) {
        m_drawnRevision = 0;
        render(nullptr, std::max(1, m_width), std::max(1, m_height), AffineTransform::identity());
        return false;
    }
    const Size frame = view->getFrameSize();
    const int width = std::max(1, int(frame.width + 0.5f)), height = std::max(1, int(frame.height + 0.5f));
    const AffineTransform transform = designToFrame(*view);
    // Taken before drawing: a node that changes while it is drawn (an animation
    // of its own) asks for the next frame too.
    const uint64_t revision = Director::getRedrawRevision();
    if (!m_drawEveryFrame && m_frames > 0 && revision == m_drawnRevision && scene == m_drawnScene && width == m_width
        && height == m_height && transform == m_drawnTransform)
        return scene != nullptr;
    render(scene, width, height, transform);
    // If the revision was 7 before drawing and a node moved it to 8 meanwhile, 7 is stored, so the
    // next call sees a difference and draws again.
    m_drawnRevision = revision;
    m_drawnScene = scene;
    m_drawnTransform = transform;
    return scene != nullptr;
}

Color4B Renderer::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    uint32_t p = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
    uint8_t a = uint8_t(p >> 24);
    // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. Zero alpha
    // skips the division, and the cap holds a channel larger than its alpha to 255.
    auto un = [a](uint32_t c) { return a ? uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : uint8_t(0); };
    return {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), a};
}

std::vector<uint8_t> Renderer::copyRGBA() const
{
    std::vector<uint8_t> out;
    copyRGBA(out);
    return out;
}

void Renderer::copyRGBA(std::vector<uint8_t>& out) const
{
    out.resize(m_pixels.size() * 4);
    uint8_t* to = out.data();
    for (uint32_t p : m_pixels) {
        const uint32_t a = p >> 24;
        uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Most of a frame is opaque, where premultiplied is already straight.
        if (a != 255) {
            auto un = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
            r = un(r);
            g = un(g);
            b = un(b);
        }
        to[0] = uint8_t(r);
        to[1] = uint8_t(g);
        to[2] = uint8_t(b);
        to[3] = uint8_t(a);
        to += 4;
    }
}

bool Renderer::snapshot(const std::string& pngPath)
{
    // The result is ignored on purpose of the file: with no scene, the cleared frame is still
    // written. Once a frame exists it is written as it stands, even if the tree has changed since.
    if (m_frames == 0)
        renderRunningScene();
    if (!m_surface) {
        log("Renderer: nothing to snapshot");
        return false;
    }
    cairo_surface_flush(m_surface);
    std::string error;
    if (!PngFile::write(pngPath, data(), m_width, m_height, stride(), &error)) {
        log("Renderer: cannot write %s: %s", pngPath.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace stage
