#pragma once

// AutoreleasePool: holds one reference of every object autoreleased since the last
// drain. The director drains it once per frame; tests may drain it by hand.

#include <cstddef>
#include <vector>

namespace stage {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    // Releases every object added so far. Objects autoreleased while draining stay
    // for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> m_objects;
};

} // namespace stage
