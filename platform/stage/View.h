#pragma once

// View: the window's drawing surface as the engine sees it. It knows the frame size
// in pixels and the design resolution the app lays its screens out in, works out
// the scale and where the design area lands in the frame, and turns the window's
// touches (pixels, origin at the top left) into Touch objects in design points
// (origin at the lower left) for the touch dispatcher.
//
//   auto view = stage::RefPtr(stage::View::create());
//   view->setFrameSize(480, 800);
//   view->setDesignResolutionSize(480, 762, stage::ResolutionPolicy::ShowAll);
//   view->getViewPortRect();             // (0, 19, 480, 762): bars of 19 px
//   view->setTouchDispatcher(dispatcher);
//   int id = 0; float x = 240, y = 400;
//   view->handleTouchesBegin(1, &id, &x, &y);

#include "stage/Create.h"
#include "stage/Geometry.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"
#include "stage/ResolutionPolicy.h"

#include <map>
#include <vector>

namespace stage {

class Touch;
class TouchDispatcher;

class View : public Ref {
    STAGE_CREATABLE
public:
    static View* create() { return stage::create<View>(); }
    ~View() override;

    // Until a design resolution is set, the design area is the frame itself.
    void setFrameSize(float width, float height);
    void setFrameSize(Size size) { setFrameSize(size.width, size.height); }
    Size getFrameSize() const { return m_frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // For FixedWidth and FixedHeight this is the adjusted size, not the one asked for.
    Size getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    // Pixels per design point.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // The part of the design area that is on screen, in design points. NoBorder
    // cuts the overflow off evenly on both sides; the other policies show it all.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;

    // Where the design area lands in the frame, in pixels. The area is centred, so
    // the offset is the same measured from the top or from the bottom edge; with
    // NoBorder the origin is negative on the axis that overflows.
    Rect getViewPortRect() const { return m_viewPort; }

    // Frame pixels (origin at the top left) to design points (origin at the lower
    // left), and back.
    Point convertFramePointToDesign(Point framePoint) const;
    Point convertDesignPointToFrame(Point designPoint) const;

    // Retained: the view hands every touch to it. Without one, touches are dropped.
    void setTouchDispatcher(TouchDispatcher* dispatcher);
    TouchDispatcher* getTouchDispatcher() const { return m_dispatcher.get(); }

    // Touch input from the window in frame pixels. A touch lives from its begin to
    // its end or cancel and keeps its Touch object all along; moves and ends of ids
    // that never began are ignored.
    void handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]);

    // Touches between their begin and their end.
    size_t activeTouchCount() const { return m_touches.size(); }

protected:
    View();
    bool init() { return true; }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void updateScale();
    void handleTouches(Phase phase, int num, const int ids[], const float xs[], const float ys[]);

    Size m_frameSize;
    Size m_requestedDesignSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    bool m_hasDesignResolution = false;
    float m_scaleX = 1;
    float m_scaleY = 1;
    Rect m_viewPort;
    RefPtr<TouchDispatcher> m_dispatcher;
    std::map<int, RefPtr<Touch>> m_touches;
};

} // namespace stage
