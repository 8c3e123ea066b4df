#pragma once

// StandardTouchDelegate: receives every touch of an event that no swallowing
// targeted delegate claimed, as one list per event.
//
//   class Canvas : public stage::StandardTouchDelegate {
//       void touchesMoved(const std::vector<stage::Touch*>& touches) override { ... }
//   };

#include <vector>

namespace stage {

class Touch;

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;

    virtual void touchesBegan(const std::vector<Touch*>&) { }
    virtual void touchesMoved(const std::vector<Touch*>&) { }
    virtual void touchesEnded(const std::vector<Touch*>&) { }
    virtual void touchesCancelled(const std::vector<Touch*>&) { }

protected:
    StandardTouchDelegate() = default;
};

} // namespace stage
