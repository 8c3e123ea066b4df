/*
 * Keeps observers in one list in registration order and delivers a post by calling the matching
 * handlers before it returns. Handlers may add, remove or post in turn, because delivery walks its
 * own list of shared pointers.
 */
#include "stage/NotificationCenter.h"

#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <algorithm>

namespace stage {

NotificationCenter& NotificationCenter::shared()
{
    static NotificationCenter centre;
    return centre;
}

void NotificationCenter::addObserver(Ref* target, std::string_view name, Handler handler, Ref* object)
{
    // The object filter is not compared, so the same target and name with a different object is
    // also ignored. An empty handler would throw when called.
    if (!handler || hasObserver(target, name))
        return;
    m_observers.push_back(std::make_shared<Observer>(Observer{target, std::string(name), std::move(handler), object}));
}

void NotificationCenter::remove(const std::function<bool(const Observer&)>& match)
{
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& observer) {
        if (!match(*observer))
            return false;
        // A post in progress still holds the erased observer in its own list; this flag is what
        // makes it skip the handler.
        observer->removed = true;
        return true;
    });
}

void NotificationCenter::removeObserver(Ref* target, std::string_view name)
{
    remove([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target)
{
    remove([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(std::string_view name, Ref* object)
{
    std::vector<std::shared_ptr<Observer>> listeners;
    // An observer without an object filter matches every post of the name, including one with a
    // null object.
    for (auto& observer : m_observers)
        if (observer->name == name && (!observer->object || observer->object == object))
            listeners.push_back(observer);

    // A handler may drop the last other reference to the posted object.
    RefPtr<Ref> keepObject(object);
    for (auto& observer : listeners)
        if (!observer->removed)
            observer->handler(object);
}

size_t NotificationCenter::observerCount(std::string_view name) const
{
    return static_cast<size_t>(std::ranges::count_if(m_observers, [&](auto& o) { return o->name == name; }));
}

bool NotificationCenter::hasObserver(Ref* target, std::string_view name) const
{
    return std::ranges::any_of(m_observers, [&](auto& o) { return o->target == target && o->name == name; });
}

} // namespace stage
