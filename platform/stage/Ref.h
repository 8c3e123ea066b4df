#pragma once

// Ref: the intrusive reference count every engine and app object derives from.
//
//   auto* node = stage::Node::create();   // count 1, owned by the current pool
//   node->retain();                       // count 2, survives the pool's drain
//   node->release();                      // back to the pool's reference
//
// Objects are made by `stage::create<T>(...)` (Create.h) and kept by RefPtr fields.

#include <cstdint>

namespace stage {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Hands one reference to the current autorelease pool, which releases it when
    // the director drains the pool at the end of the frame.
    Ref* autorelease();

    uint32_t getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    uint32_t m_referenceCount = 1;
};

} // namespace stage
