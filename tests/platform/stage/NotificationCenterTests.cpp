/*
 * Checks who hears a posted notification, in what order, and what happens when handlers add or
 * remove observers during a post. The centre is one shared object, so the fixture takes its
 * targets off it after each test. Posting calls the handlers before it returns, so the journal can
 * be compared on the next line.
 */
#include "stage/AutoreleasePool.h"
#include "stage/Create.h"
#include "stage/NotificationCenter.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stage::NotificationCenter;
using stage::Ref;
using stage::RefPtr;

class Target : public Ref {
    STAGE_CREATABLE
public:
    static Target* create() { return stage::create<Target>(); }

protected:
    Target() = default;
    bool init() { return true; }
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // The handlers point into the fixture and into test locals, so they must leave the shared
    // centre before those are gone.
    void TearDown() override
    {
        for (auto& t : {a, b, c})
            centre.removeAllObservers(t.get());
        stage::AutoreleasePool::shared().drain();
    }

    // A handler that writes its name into the journal.
    NotificationCenter::Handler note(std::string name)
    {
        // The name is copied into the handler because the parameter ends with this call; the
        // journal is reached through the fixture.
        return [this, name](Ref*) { journal.push_back(name); };
    }

    NotificationCenter& centre = NotificationCenter::shared();
    RefPtr<Target> a = Target::create(), b = Target::create(), c = Target::create();
    std::vector<std::string> journal;
};

TEST_F(NotificationCenterTest, PostCallsEveryObserverOfTheNameAtOnceInRegistrationOrder)
{
    // Registered b before a, so that registration order differs from the order of the names.
    centre.addObserver(b, "test.order", note("b"));
    centre.addObserver(a, "test.order", note("a"));
    centre.addObserver(c, "test.other", note("c"));
    Ref* seen = nullptr;
    // Also checks that the handler receives the object given to the post.
    centre.addObserver(c, "test.order", [&](Ref* object) {
        seen = object;
        journal.push_back("c");
    });

    centre.postNotification("test.order", a);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(seen, a.get());
    EXPECT_EQ(centre.observerCount("test.order"), 3u);
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfMidPostIsSafeAndGoneNextTime)
{
    // A copy on the heap makes a handler destroyed too early read freed memory, where a short
    // inline string might still look intact.
    std::string label = "self, long enough to live on the heap rather than inline";
    centre.addObserver(a, "test.self", [&, label](Ref*) {
        centre.removeObserver(a, "test.self");
        journal.push_back(label); // the capture must outlive the removal
    });
    centre.addObserver(b, "test.self", note("b"));

    centre.postNotification("test.self");
    centre.postNotification("test.self");
    // The first post gives the label and "b", the second only "b".
    EXPECT_EQ(journal, (std::vector<std::string>{label, "b", "b"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedByAnEarlierOneIsNotCalled)
{
    centre.addObserver(a, "test.later", [&](Ref*) {
        journal.push_back("a");
        // c was registered when the post began, but must be skipped because its turn had not come
        // yet.
        centre.removeAllObservers(c);
    });
    centre.addObserver(b, "test.later", note("b"));
    centre.addObserver(c, "test.later", note("c"));

    centre.postNotification("test.later");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(NotificationCenterTest, ObserverAddedMidPostWaitsForTheNextPost)
{
    centre.addObserver(a, "test.add", [&](Ref*) {
        journal.push_back("a");
        // On the second post this add is a duplicate and is ignored; b is then called through its
        // first registration.
        centre.addObserver(b, "test.add", note("b"));
    });
    centre.postNotification("test.add");
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    centre.postNotification("test.add");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, RemoveAllObserversTakesOnlyThatTargetsNames)
{
    centre.addObserver(a, "test.one", note("a1"));
    centre.addObserver(a, "test.two", note("a2"));
    centre.addObserver(b, "test.one", note("b1"));
    centre.removeAllObservers(a);

    centre.postNotification("test.one");
    centre.postNotification("test.two");
    EXPECT_EQ(journal, (std::vector<std::string>{"b1"}));
    EXPECT_FALSE(centre.hasObserver(a, "test.one"));
    EXPECT_EQ(centre.observerCount("test.two"), 0u);
}

TEST_F(NotificationCenterTest, RemoveObserverTakesOneNameAndDuplicatesAreIgnored)
{
    centre.addObserver(a, "test.one", note("first"));
    // Same target and name: the first handler stays and this one is dropped, not swapped in.
    centre.addObserver(a, "test.one", note("second"));
    centre.addObserver(a, "test.two", note("two"));
    EXPECT_EQ(centre.observerCount("test.one"), 1u);

    centre.postNotification("test.one");
    centre.removeObserver(a, "test.one");
    centre.postNotification("test.one");
    centre.postNotification("test.two");
    // A name without observers is simply a post that nobody hears.
    centre.postNotification("test.nobody");
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "two"}));
}

TEST_F(NotificationCenterTest, ObjectFilterHearsOnlyPostsCarryingThatObject)
{
    // The last argument limits this observer to posts that carry b.
    centre.addObserver(a, "test.filter", note("filtered"), b);
    centre.addObserver(c, "test.filter", note("all"));
    centre.postNotification("test.filter", c);
    centre.postNotification("test.filter");
    centre.postNotification("test.filter", b);
    // Posts with c and with no object reach only "all"; the post with b reaches both, in
    // registration order.
    EXPECT_EQ(journal, (std::vector<std::string>{"all", "all", "filtered", "all"}));
}

} // namespace
