#pragma once

// Touch: one finger on the screen, in design coordinates (origin at the lower left).
// The view creates one per touch id when it begins, moves it on every move event and
// drops it when it ends, so the same object reaches a delegate from began to ended.
//
//   auto* touch = stage::Touch::create(0, {100, 200});
//   touch->moveTo({110, 190});
//   touch->getDelta();            // (10, -10)

#include "stage/Create.h"
#include "stage/Geometry.h"
#include "stage/Ref.h"

namespace stage {

class Touch : public Ref {
    STAGE_CREATABLE
public:
    static Touch* create(int id, Point location) { return stage::create<Touch>(id, location); }

    int getId() const { return m_id; }
    Point getLocation() const { return m_location; }
    Point getPreviousLocation() const { return m_previous; }
    Point getStartLocation() const { return m_start; }
    // How far the last move went.
    Point getDelta() const { return m_location - m_previous; }

    // The previous location becomes the current one, then the touch moves to p.
    void moveTo(Point p)
    {
        m_previous = m_location;
        m_location = p;
    }

protected:
    Touch() = default;
    bool init(int id, Point location)
    {
        m_id = id;
        m_location = m_previous = m_start = location;
        return true;
    }

private:
    int m_id = 0;
    Point m_location;
    Point m_previous;
    Point m_start;
};

} // namespace stage
