#pragma once

// NotificationCenter: named notifications delivered at once, on the posting thread.
//
// An observer is a (target, name) pair with a handler. A post calls, in registration
// order, every observer registered for the name when the post starts; one removed
// meanwhile (even by itself, from its own handler) is not called afterwards, and
// one added meanwhile waits for the next post. Targets are not retained: an
// observer removes itself before it goes, usually in its onExit or destructor.
//
//   auto& centre = stage::NotificationCenter::shared();
//   centre.addObserver(this, "MUSIC_STATE_UPDATED", [this](stage::Ref*) { refresh(); });
//   centre.postNotification("MUSIC_STATE_UPDATED");
//   centre.removeAllObservers(this);

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class Ref;

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    // With an object filter, the observer hears only posts that carry that object.
    // A second registration of the same (target, name) is ignored.
    void addObserver(Ref* target, std::string_view name, Handler handler, Ref* object = nullptr);
    void removeObserver(Ref* target, std::string_view name);
    void removeAllObservers(Ref* target);

    void postNotification(std::string_view name, Ref* object = nullptr);

    size_t observerCount(std::string_view name) const;
    bool hasObserver(Ref* target, std::string_view name) const;

private:
    struct Observer {
        Ref* target;
        std::string name;
        Handler handler;
        Ref* object;
        bool removed = false;
    };

    NotificationCenter() = default;
    void remove(const std::function<bool(const Observer&)>& match);

    // Shared so that a post in progress keeps the handler it is running alive.
    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace stage
