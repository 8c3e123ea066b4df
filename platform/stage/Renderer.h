#pragma once

// Renderer: draws a node tree into an RGBA frame with cairo. The frame has the
// view's size in pixels; design points map to it through the view's scale and
// viewport, with the design origin at the lower left. Output is deterministic:
// the same tree gives the same pixels.
//
//   stage::Renderer renderer;
//   renderer.renderRunningScene();              // the director's scene and view
//   renderer.snapshot("/tmp/screen.png");
//   Color4B c = renderer.pixelAt(10, 20);       // frame pixels, top-left origin

#include "stage/CairoForward.h"
#include "stage/Canvas.h"
#include "stage/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stage {

class Node;
class View;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws root into a frame of width x height pixels; designToFrame maps design
    // points to frame pixels (see designToFrame(view)).
    void render(Node* root, int width, int height, const AffineTransform& designToFrame);
    // Through a view: its frame size, scale and viewport.
    void render(Node* root, const View& view);
    // The director's running scene through the director's view. False, with the
    // frame cleared, when there is no scene or view. When nothing changed since this
    // renderer last drew it (same redraw revision, scene, view and settings, see
    // Director::setNeedsRedraw), the last frame stands and nothing is drawn.
    bool renderRunningScene();
    // Draws on every call, changed or not (to compare against).
    void setDrawEveryFrame(bool always) { m_drawEveryFrame = always; }

    // Design points (origin lower left) to frame pixels (origin top left).
    static AffineTransform designToFrame(const View& view);

    // The last frame: premultiplied ARGB32, one native-endian word a pixel.
    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_width * 4; }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(m_pixels.data()); }
    // Unpremultiplied colour of a frame pixel; transparent outside the frame.
    Color4B pixelAt(int x, int y) const;
    // The frame as straight RGBA bytes, rows top to bottom.
    std::vector<uint8_t> copyRGBA() const;
    // The same into `out`, whose storage is reused from frame to frame.
    void copyRGBA(std::vector<uint8_t>& out) const;

    // Writes the last frame as PNG (rendering the running scene first when nothing
    // was rendered yet). False, logged, when it cannot.
    bool snapshot(const std::string& pngPath);

    // What a host draws over every frame in frame pixels (a native map view, say),
    // after the scene; one for the process, since windows and snapshots each
    // have their own renderer. An empty function draws nothing.
    using FrameOverlay = std::function<void(cairo_t* cr, int width, int height)>;
    static void setFrameOverlay(FrameOverlay overlay);

    void setClearColor(Color4B color)
    {
        m_clearColor = color;
        m_drawnRevision = 0;
    }
    void setFilter(Canvas::Filter filter)
    {
        m_filter = filter;
        m_drawnRevision = 0;
    }
    const Canvas::Stats& lastStats() const { return m_stats; }
    uint64_t frameCount() const { return m_frames; }
    // Unique to this renderer in the process (a window tells frames of two apart).
    uint64_t identity() const { return m_identity; }

private:
    static FrameOverlay& frameOverlay();
    void ensureFrame(int width, int height);
    void clear();

    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    Color4B m_clearColor{0, 0, 0, 255};
    Canvas::Filter m_filter = Canvas::Filter::Bilinear;
    Canvas::Stats m_stats;
    uint64_t m_frames = 0;
    uint64_t m_identity;
    // What the last frame of renderRunningScene showed.
    uint64_t m_drawnRevision = 0;
    const Node* m_drawnScene = nullptr;
    AffineTransform m_drawnTransform{};
    bool m_drawEveryFrame = false;
};

} // namespace stage
