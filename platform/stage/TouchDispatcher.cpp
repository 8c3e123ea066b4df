/*
 * Routes each touch event first to the targeted delegates, one touch at a time, then hands the
 * touches nobody swallowed to the standard delegates as one list. Both lists are sorted by
 * priority and registration order. While a dispatch runs, entries are neither erased nor
 * reordered: removals and additions only set flags, and applyPending() settles them when the
 * outermost dispatch ends. Claims and swallowed ids carry over between events, linking a touch's
 * beginning with its later moves and its end.
 */
#include "stage/TouchDispatcher.h"

#include "stage/RefPtr.h"
#include "stage/StandardTouchDelegate.h"
#include "stage/TargetedTouchDelegate.h"
#include "stage/Touch.h"

#include <algorithm>

namespace stage {

namespace {

// Lower priority first, then the older registration: (-1, order 9) precedes (0, order 2), which
// precedes (0, order 5).
template<class Entry> bool byPriority(const Entry& a, const Entry& b)
{
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
}

} // namespace

// Skips removed entries, so a delegate removed and added again within one event gets a fresh entry
// beside the old one. The pointer holds only until the list next changes.
TouchDispatcher::Targeted* TouchDispatcher::findTargeted(const TargetedTouchDelegate* delegate)
{
    for (auto& entry : m_targeted)
        if (entry.delegate == delegate && !entry.removed)
            return &entry;
    return nullptr;
}

const TouchDispatcher::Targeted* TouchDispatcher::findTargeted(const TargetedTouchDelegate* delegate) const
{
    return const_cast<TouchDispatcher*>(this)->findTargeted(delegate);
}

TouchDispatcher::Standard* TouchDispatcher::findStandard(const StandardTouchDelegate* delegate)
{
    for (auto& entry : m_standard)
        if (entry.delegate == delegate && !entry.removed)
            return &entry;
    return nullptr;
}

const TouchDispatcher::Standard* TouchDispatcher::findStandard(const StandardTouchDelegate* delegate) const
{
    return const_cast<TouchDispatcher*>(this)->findStandard(delegate);
}

// A repeated add is ignored even with another priority or swallow flag. During a dispatch the
// entry stays at the end, unsorted and pending, since the walk in progress goes by index.
void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate || findTargeted(delegate))
        return;
    bool dispatching = m_dispatchDepth > 0;
    m_targeted.push_back({delegate, priority, swallowsTouches, m_nextOrder++, false, dispatching, {}});
    if (!dispatching)
        sortLists();
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    if (!delegate || findStandard(delegate))
        return;
    bool dispatching = m_dispatchDepth > 0;
    m_standard.push_back({delegate, priority, m_nextOrder++, false, dispatching});
    if (!dispatching)
        sortLists();
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate)
{
    if (Targeted* entry = findTargeted(delegate)) {
        // Marked rather than erased: a dispatch may be walking the list right now.
        entry->removed = true;
        // Without its claims the delegate gets no further events of those touches, not even a
        // cancel. Ids in m_swallowed stay, so the touches remain hidden from the standard
        // delegates.
        entry->claimed.clear();
        if (m_dispatchDepth == 0)
            applyPending();
    }
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate)
{
    if (Standard* entry = findStandard(delegate)) {
        entry->removed = true;
        if (m_dispatchDepth == 0)
            applyPending();
    }
}

void TouchDispatcher::removeAllDelegates()
{
    for (auto& entry : m_targeted) {
        entry.removed = true;
        entry.claimed.clear();
    }
    for (auto& entry : m_standard)
        entry.removed = true;
    if (m_dispatchDepth == 0)
        applyPending();
}

// A change made inside a handler reorders the list only once the outermost dispatch is over and
// applyPending() sorts.
void TouchDispatcher::setPriority(int priority, TargetedTouchDelegate* delegate)
{
    if (Targeted* entry = findTargeted(delegate)) {
        entry->priority = priority;
        if (m_dispatchDepth == 0)
            sortLists();
    }
}

void TouchDispatcher::setPriority(int priority, StandardTouchDelegate* delegate)
{
    if (Standard* entry = findStandard(delegate)) {
        entry->priority = priority;
        if (m_dispatchDepth == 0)
            sortLists();
    }
}

bool TouchDispatcher::hasDelegate(const TargetedTouchDelegate* delegate) const { return findTargeted(delegate); }
bool TouchDispatcher::hasDelegate(const StandardTouchDelegate* delegate) const { return findStandard(delegate); }

size_t TouchDispatcher::targetedDelegateCount() const
{
    return static_cast<size_t>(std::ranges::count_if(m_targeted, [](auto& e) { return !e.removed; }));
}

size_t TouchDispatcher::standardDelegateCount() const
{
    return static_cast<size_t>(std::ranges::count_if(m_standard, [](auto& e) { return !e.removed; }));
}

void TouchDispatcher::sortLists()
{
    std::ranges::stable_sort(m_targeted, byPriority<Targeted>);
    std::ranges::stable_sort(m_standard, byPriority<Standard>);
}

// Runs only at depth zero, because erasing and sorting shift the indices dispatch() walks by.
void TouchDispatcher::applyPending()
{
    std::erase_if(m_targeted, [](auto& e) { return e.removed; });
    std::erase_if(m_standard, [](auto& e) { return e.removed; });
    for (auto& entry : m_targeted)
        entry.pending = false;
    for (auto& entry : m_standard)
        entry.pending = false;
    sortLists();
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) { dispatch(Phase::Began, touches); }
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) { dispatch(Phase::Moved, touches); }
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) { dispatch(Phase::Ended, touches); }
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) { dispatch(Phase::Cancelled, touches); }

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches)
{
    if (!m_dispatchEvents || touches.empty())
        return;

    // A handler may drop the last reference to the dispatcher (the director ending).
    RefPtr<TouchDispatcher> keepAlive(this);
    // Lowers the depth on early returns and exceptions too. A nested dispatch applies nothing, as
    // the outer walk is still going on. Declared after keepAlive, so it is destroyed first, while
    // the dispatcher is still held.
    struct Depth {
        int& depth;
        TouchDispatcher& owner;
        explicit Depth(int& d, TouchDispatcher& o)
            : depth(d)
            , owner(o)
        {
            ++depth;
        }
        ~Depth()
        {
            if (--depth == 0)
                owner.applyPending();
        }
    } depth(m_dispatchDepth, *this);

    std::vector<Touch*> remaining;
    for (Touch* touch : touches)
        if (touch)
            remaining.push_back(touch);
    // A fixed copy to loop over, as swallowed touches are erased from remaining on the way.
    const std::vector<Touch*> incoming = remaining;

    // Entries added from here on are appended and marked pending, so indices hold.
    const size_t targetedCount = m_targeted.size();
    for (Touch* touch : incoming) {
        const int id = touch->getId();
        bool swallowed = false;
        if (phase == Phase::Began) {
            // A new touch under an id ends whatever claim a lost end event left behind.
            for (auto& entry : m_targeted)
                std::erase(entry.claimed, id);
            std::erase(m_swallowed, id);
        } else if (std::ranges::find(m_swallowed, id) != m_swallowed.end()) {
            // Holds even if the claimer has been removed. An end or cancel forgets the id, but the
            // touch still counts as swallowed for this event.
            swallowed = true;
            if (phase != Phase::Moved)
                std::erase(m_swallowed, id);
        }
        bool stop = false;
        for (size_t i = 0; i < targetedCount && !stop; ++i) {
            if (m_targeted[i].removed || m_targeted[i].pending)
                continue;
            // Copied out because a handler may add delegates, which can reallocate m_targeted and
            // leave references into it dangling.
            TargetedTouchDelegate* delegate = m_targeted[i].delegate;
            const bool swallows = m_targeted[i].swallows;
            if (phase == Phase::Began) {
                bool claimed = delegate->touchBegan(touch);
                // Fetched again by index after the call. A delegate that removed itself in
                // touchBegan gets no claim, yet its true still swallows the touch if it registered
                // to swallow.
                Targeted& entry = m_targeted[i];
                if (claimed && !entry.removed)
                    entry.claimed.push_back(id);
                if (claimed && swallows) {
                    // Say A (priority -10, swallowing) and B (priority 0) are registered when
                    // touch 7 begins: A claims it, 7 goes into m_swallowed and B is not asked.
                    // Were A not swallowing, the loop would go on and B could claim it as well.
                    swallowed = stop = true;
                    m_swallowed.push_back(id);
                }
                continue;
            }
            auto& claims = m_targeted[i].claimed;
            if (std::ranges::find(claims, id) == claims.end())
                continue;
            if (phase == Phase::Moved) {
                delegate->touchMoved(touch);
            } else {
                // Dropped before the handler runs, since the claims reference may dangle
                // afterwards.
                std::erase(claims, id);
                if (phase == Phase::Ended)
                    delegate->touchEnded(touch);
                else
                    delegate->touchCancelled(touch);
            }
            stop = swallows;
        }
        if (swallowed)
            std::erase(remaining, touch);
    }

    if (remaining.empty())
        return;
    // Counted after the targeted handlers ran, so delegates they added are within the count; the
    // pending flag keeps them out of this event.
    const size_t standardCount = m_standard.size();
    for (size_t i = 0; i < standardCount; ++i) {
        if (m_standard[i].removed || m_standard[i].pending)
            continue;
        StandardTouchDelegate* delegate = m_standard[i].delegate;
        switch (phase) {
        case Phase::Began: delegate->touchesBegan(remaining); break;
        case Phase::Moved: delegate->touchesMoved(remaining); break;
        case Phase::Ended: delegate->touchesEnded(remaining); break;
        case Phase::Cancelled: delegate->touchesCancelled(remaining); break;
        }
    }
}

} // namespace stage
