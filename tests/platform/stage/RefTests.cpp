/*
 * Checks who keeps a reference-counted object alive and when it dies. A probe adds one to a
 * counter owned by the test as it is destroyed, so each test creates probes, drains the shared
 * autorelease pool and reads the counter. The pool is shared between tests, so a test must drain
 * what it creates.
 */
#include "stage/Array.h"
#include "stage/AutoreleasePool.h"
#include "stage/Create.h"
#include "stage/RefPtr.h"

#include <gtest/gtest.h>

namespace {

class Probe : public stage::Ref {
    STAGE_CREATABLE
public:
    static Probe* create(bool ok, int* destroyed) { return stage::create<Probe>(ok, destroyed); }
    ~Probe() override { ++*m_destroyed; }

protected:
    Probe() = default;
    bool init(bool ok, int* destroyed)
    {
        // Stored before the result is returned, because a failed init destroys the object and the
        // destructor writes through this pointer.
        m_destroyed = destroyed;
        return ok;
    }

private:
    int* m_destroyed = nullptr;
};

TEST(Ref, AutoreleasedObjectNobodyRetainsIsGoneAfterDrain)
{
    int destroyed = 0;
    Probe::create(true, &destroyed);
    EXPECT_EQ(destroyed, 0);
    stage::AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, RetainedObjectSurvivesDrainAndDiesWithItsLastOwner)
{
    int destroyed = 0;
    {
        stage::RefPtr<Probe> kept = Probe::create(true, &destroyed);
        stage::AutoreleasePool::shared().drain();
        EXPECT_EQ(destroyed, 0);
        // The drain gave up the pool's reference, leaving the RefPtr's.
        EXPECT_EQ(kept->getReferenceCount(), 1u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, FailedInitDestroysTheObjectAndReturnsNull)
{
    int destroyed = 0;
    EXPECT_EQ(Probe::create(false, &destroyed), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(stage::AutoreleasePool::shared().size(), 0u);
}

TEST(RefPtr, SelfAssignmentKeepsTheObject)
{
    int destroyed = 0;
    stage::RefPtr<Probe> p = Probe::create(true, &destroyed);
    stage::AutoreleasePool::shared().drain();
    // Assigning the raw pointer already held must not release the last reference before taking the
    // new one.
    p = p.get();
    auto& alias = p;
    p = alias;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(p->getReferenceCount(), 1u);
}

TEST(Array, RetainsItemsAndReadsOutOfRangeAsNull)
{
    int destroyed = 0;
    stage::RefPtr<stage::Array<Probe>> array = stage::Array<Probe>::create();
    array->add(Probe::create(true, &destroyed));
    array->add(Probe::create(true, &destroyed));
    stage::AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(array->count(), 2u);
    // Two items have indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(array->at(2), nullptr);
    array->removeAt(0);
    EXPECT_EQ(destroyed, 1);
    array = nullptr;
    EXPECT_EQ(destroyed, 2);
}

} // namespace
