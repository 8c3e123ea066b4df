/*
 * Adjusts a non-atomic reference count; the release that reaches zero deletes the object, so
 * callers must not use it afterwards.
 */
#include "stage/Ref.h"

#include "stage/AutoreleasePool.h"

#include <cassert>

namespace stage {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(m_referenceCount > 0);
    ++m_referenceCount;
}

void Ref::release()
{
    assert(m_referenceCount > 0);
    if (--m_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

} // namespace stage
