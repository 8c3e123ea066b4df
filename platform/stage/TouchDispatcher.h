#pragma once

// TouchDispatcher: hands touch events to registered delegates.
//
// Targeted delegates go first, by priority (lower number first; equal priorities in
// registration order). A targeted delegate whose touchBegan returns true claims that
// touch and alone among the targeted delegates gets its moved, ended and cancelled
// events; if it swallows, no later delegate sees the touch at all. Standard delegates
// then get, as one list, the touches of the event that nothing swallowed.
//
// Delegates are not retained: a delegate removes itself before it goes (a Layer does
// on exit). Registrations and removals made while an event is being dispatched are
// applied when that event is done; a removed delegate is never called again, even
// later in the same event, so a delegate may remove itself inside its handler.
//
//   auto dispatcher = stage::RefPtr(stage::create<stage::TouchDispatcher>());
//   dispatcher->addTargetedDelegate(popup, -2147483647, true);   // ahead of all
//   dispatcher->addStandardDelegate(canvas, 0);
//   dispatcher->touchesBegan({touch});

#include "stage/Create.h"
#include "stage/Ref.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace stage {

class StandardTouchDelegate;
class TargetedTouchDelegate;
class Touch;

// Both kinds of delegate at once. The plain delegate types are ruled out first, so
// the check never asks about the incomplete classes themselves (clang refuses that).
template<class T>
concept IsBothDelegates
    = !std::is_same_v<
          T,
          TargetedTouchDelegate> && !std::is_same_v<T, StandardTouchDelegate> && !std::is_same_v<T, const TargetedTouchDelegate> && !std::is_same_v<T, const StandardTouchDelegate> && std::is_base_of_v<TargetedTouchDelegate, T> && std::is_base_of_v<StandardTouchDelegate, T>;

class TouchDispatcher : public Ref {
    STAGE_CREATABLE
public:
    static TouchDispatcher* create() { return stage::create<TouchDispatcher>(); }

    // Adding a delegate that is already registered changes nothing.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TargetedTouchDelegate* delegate);
    void setPriority(int priority, StandardTouchDelegate* delegate);

    // A class that is both kinds of delegate (a Layer) is removed from both lists.
    template<class T>
    requires(IsBothDelegates<T>) void removeDelegate(T* delegate)
    {
        removeDelegate(static_cast<TargetedTouchDelegate*>(delegate));
        removeDelegate(static_cast<StandardTouchDelegate*>(delegate));
    }
    template<class T>
    requires(IsBothDelegates<T>) void setPriority(int priority, T* delegate)
    {
        setPriority(priority, static_cast<TargetedTouchDelegate*>(delegate));
        setPriority(priority, static_cast<StandardTouchDelegate*>(delegate));
    }

    template<class T>
    requires(IsBothDelegates<T>) bool hasDelegate(const T* delegate) const
    {
        return hasDelegate(static_cast<const TargetedTouchDelegate*>(delegate))
               || hasDelegate(static_cast<const StandardTouchDelegate*>(delegate));
    }

    // Registered and not removed, counting registrations still queued.
    bool hasDelegate(const TargetedTouchDelegate* delegate) const;
    bool hasDelegate(const StandardTouchDelegate* delegate) const;
    size_t targetedDelegateCount() const;
    size_t standardDelegateCount() const;

    // While off, incoming events are dropped.
    bool isDispatchEvents() const { return m_dispatchEvents; }
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

protected:
    TouchDispatcher() = default;
    bool init() { return true; }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    struct Targeted {
        TargetedTouchDelegate* delegate;
        int priority;
        bool swallows;
        uint64_t order;
        bool removed = false;
        bool pending = false; // added during a dispatch: not called until it ends
        std::vector<int> claimed; // ids of the touches this delegate claimed
    };
    struct Standard {
        StandardTouchDelegate* delegate;
        int priority;
        uint64_t order;
        bool removed = false;
        bool pending = false;
    };

    void dispatch(Phase phase, const std::vector<Touch*>& touches);
    void applyPending();
    void sortLists();
    Targeted* findTargeted(const TargetedTouchDelegate* delegate);
    const Targeted* findTargeted(const TargetedTouchDelegate* delegate) const;
    Standard* findStandard(const StandardTouchDelegate* delegate);
    const Standard* findStandard(const StandardTouchDelegate* delegate) const;

    std::vector<Targeted> m_targeted;
    std::vector<Standard> m_standard;
    // Touches swallowed when they began stay hidden from later delegates until they
    // end, even when their claimer has gone meanwhile.
    std::vector<int> m_swallowed;
    int m_dispatchDepth = 0;
    uint64_t m_nextOrder = 0;
    bool m_dispatchEvents = true;
};

} // namespace stage
