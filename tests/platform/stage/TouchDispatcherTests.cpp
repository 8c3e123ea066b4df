/*
 * Checks which delegates a touch reaches and in what order. Targeted delegates are offered each
 * new touch one by one and may claim it, and with swallowing on, a claim hides it from everyone
 * later; what is left goes to the standard delegates as a group. Moves, ends and cancels of a
 * claimed touch go to its claimer. Test delegates write each call to a shared journal, and their
 * hooks change the dispatcher's lists in the middle of a dispatch, where most of the delicate
 * rules lie.
 */
#include "stage/AutoreleasePool.h"
#include "stage/RefPtr.h"
#include "stage/StandardTouchDelegate.h"
#include "stage/TargetedTouchDelegate.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using stage::RefPtr;
using stage::Touch;
using stage::TouchDispatcher;

// Every call lands in one shared journal as "name:event:id", so tests read the order
// across delegates.
using Journal = std::vector<std::string>;

// Answers each offered touch with a fixed yes or no. The hooks run after the journal entry, so a
// call is recorded even when its hook removes the delegate.
class Targeted : public stage::TargetedTouchDelegate {
public:
    Targeted(std::string name, Journal& journal, bool claims = true)
        : m_name(std::move(name))
        , m_journal(journal)
        , m_claims(claims)
    {
    }

    bool touchBegan(Touch* t) override
    {
        note("began", t);
        if (onBegan)
            onBegan();
        // The answer is read from the object after the hook, so onBegan may remove its own
        // delegate from the dispatcher but must not delete it.
        return m_claims;
    }
    void touchMoved(Touch* t) override
    {
        note("moved", t);
        if (onMoved)
            onMoved();
    }
    void touchEnded(Touch* t) override { note("ended", t); }
    void touchCancelled(Touch* t) override { note("cancelled", t); }

    std::function<void()> onBegan;
    std::function<void()> onMoved;

private:
    void note(const char* event, Touch* t)
    {
        std::string line = m_name;
        line.append(":").append(event).append(":").append(std::to_string(t->getId()));
        m_journal.push_back(line);
    }
    std::string m_name;
    // Held by reference, so the journal must outlive the delegate; the fixture's journal outlives
    // the locals of a test.
    Journal& m_journal;
    bool m_claims;
};

// Writes one line per call, not per touch, with the ids joined by commas: touches 0 and 1 arriving
// together read "std:began:0,1".
class Standard : public stage::StandardTouchDelegate {
public:
    Standard(std::string name, Journal& journal)
        : m_name(std::move(name))
        , m_journal(journal)
    {
    }
    void touchesBegan(const std::vector<Touch*>& ts) override { note("began", ts); }
    void touchesMoved(const std::vector<Touch*>& ts) override { note("moved", ts); }
    void touchesEnded(const std::vector<Touch*>& ts) override { note("ended", ts); }
    void touchesCancelled(const std::vector<Touch*>& ts) override { note("cancelled", ts); }

private:
    void note(const char* event, const std::vector<Touch*>& ts)
    {
        std::string ids;
        for (auto* t : ts) {
            if (!ids.empty())
                ids.push_back(',');
            ids.append(std::to_string(t->getId()));
        }
        std::string line = m_name;
        line.append(":").append(event).append(":").append(ids);
        m_journal.push_back(line);
    }
    std::string m_name;
    Journal& m_journal;
};

// A delegate that is both kinds, as a Layer is.
class Both : public stage::TargetedTouchDelegate, public stage::StandardTouchDelegate {
public:
    bool touchBegan(Touch*) override { return true; }
};

// Each test gets its own dispatcher, so no delegate or claim carries over from another test.
class TouchDispatcherTest : public ::testing::Test {
protected:
    void TearDown() override { stage::AutoreleasePool::shared().drain(); }

    RefPtr<TouchDispatcher> dispatcher = TouchDispatcher::create();
    Journal journal;
    RefPtr<Touch> t0 = Touch::create(0, {10, 10});
    RefPtr<Touch> t1 = Touch::create(1, {20, 20});
};

TEST_F(TouchDispatcherTest, TargetedDelegatesRunByPriorityLowestFirstThenByRegistration)
{
    // None of these claims the touch, so it passes down the whole list and the journal shows the
    // full order.
    Targeted late("late", journal, false), first("first", journal, false), second("second", journal, false),
        middle("middle", journal, false);
    dispatcher->addTargetedDelegate(&late, 10, false);
    // The two delegates at this lowest priority are added with another between them; the tie is
    // settled by which came first.
    dispatcher->addTargetedDelegate(&first, -2147483647, false);
    dispatcher->addTargetedDelegate(&middle, 0, false);
    dispatcher->addTargetedDelegate(&second, -2147483647, false);

    dispatcher->touchesBegan({t0});
    EXPECT_EQ(journal, (Journal{"first:began:0", "second:began:0", "middle:began:0", "late:began:0"}));

    journal.clear();
    // Moving from 10 to -5 puts "late" ahead of "middle" at 0 but still behind the pair at the
    // bottom of the range.
    dispatcher->setPriority(-5, &late);
    dispatcher->touchesBegan({t0});
    EXPECT_EQ(journal, (Journal{"first:began:0", "second:began:0", "late:began:0", "middle:began:0"}));
}

TEST_F(TouchDispatcherTest, SwallowingClaimerHidesTheTouchFromEveryoneAfterIt)
{
    Targeted popup("popup", journal), below("below", journal);
    Standard layer("std", journal);
    dispatcher->addTargetedDelegate(&popup, -2147483647, true);
    dispatcher->addTargetedDelegate(&below, 0, true);
    // The standard delegate has the same low priority as the popup and still gets nothing:
    // targeted delegates go first whatever the numbers, and the touch is swallowed there.
    dispatcher->addStandardDelegate(&layer, -2147483647);

    dispatcher->touchesBegan({t0});
    t0->moveTo({12, 8});
    dispatcher->touchesMoved({t0});
    dispatcher->touchesEnded({t0});
    EXPECT_EQ(journal, (Journal{"popup:began:0", "popup:moved:0", "popup:ended:0"}));
}

TEST_F(TouchDispatcherTest, ClaimedTouchesGoOnlyToTheirClaimer)
{
    // a claims touch 0 only, b claims touch 1 only; neither swallows.
    struct Picky : Targeted {
        Picky(std::string n, Journal& j, int id)
            : Targeted(std::move(n), j)
            , wanted(id)
        {
        }
        bool touchBegan(Touch* t) override
        {
            // Notes the offer before deciding, so refused touches show up in the journal too.
            Targeted::touchBegan(t);
            return t->getId() == wanted;
        }
        int wanted;
    } a("a", journal, 0), b("b", journal, 1);
    Targeted refuses("refuses", journal, false);
    dispatcher->addTargetedDelegate(&a, 0, false);
    dispatcher->addTargetedDelegate(&b, 1, false);
    dispatcher->addTargetedDelegate(&refuses, 2, false);

    dispatcher->touchesBegan({t0, t1});
    // The offers are dropped from the journal; what follows checks only who gets the later phases.
    journal.clear();
    dispatcher->touchesMoved({t0, t1});
    dispatcher->touchesCancelled({t1});
    dispatcher->touchesEnded({t0});
    // "refuses" was offered both touches but claimed none, so it is absent here. A cancel goes to
    // the claimer just as an end does.
    EXPECT_EQ(journal, (Journal{"a:moved:0", "b:moved:1", "b:cancelled:1", "a:ended:0"}));

    // An ended touch is no longer claimed: a stray move reaches nobody.
    journal.clear();
    dispatcher->touchesMoved({t0, t1});
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchDispatcherTest, StandardDelegatesGetTheTouchesNothingSwallowed)
{
    struct OnlyZero : Targeted {
        using Targeted::Targeted;
        bool touchBegan(Touch* t) override
        {
            Targeted::touchBegan(t);
            return t->getId() == 0;
        }
    };
    OnlyZero swallower("sw", journal);
    Targeted sharer("share", journal);
    Standard s1("s1", journal), s2("s2", journal);
    // Added in the reverse of their priorities, so the expected "s1" before "s2" cannot come from
    // registration order.
    dispatcher->addStandardDelegate(&s2, 5);
    dispatcher->addStandardDelegate(&s1, 1);
    dispatcher->addTargetedDelegate(&swallower, 0, true);
    dispatcher->addTargetedDelegate(&sharer, 1, false);

    dispatcher->touchesBegan({t0, t1});
    // Touch 0 is swallowed by "sw" and seen by no one else. Touch 1 is refused by "sw" and claimed
    // by "share", which does not swallow, so both standard delegates still get it.
    EXPECT_EQ(journal, (Journal{"sw:began:0", "sw:began:1", "share:began:1", "s1:began:1", "s2:began:1"}));

    journal.clear();
    dispatcher->touchesEnded({t0, t1});
    // The end follows the same split: touch 0 to its claimer alone, touch 1 to "share" and both
    // standard delegates.
    EXPECT_EQ(journal, (Journal{"sw:ended:0", "share:ended:1", "s1:ended:1", "s2:ended:1"}));
}

TEST_F(TouchDispatcherTest, DelegateRemovingItselfInItsHandlerIsNotCalledAgain)
{
    Targeted self("self", journal, false), next("next", journal, false);
    self.onBegan = [&] { dispatcher->removeDelegate(&self); };
    dispatcher->addTargetedDelegate(&self, 0, false);
    dispatcher->addTargetedDelegate(&next, 1, false);

    // Two touches in one event: "self" leaves the list while handling touch 0, so touch 1 of the
    // same event must skip it.
    dispatcher->touchesBegan({t0, t1});
    EXPECT_EQ(journal, (Journal{"self:began:0", "next:began:0", "next:began:1"}));
    EXPECT_FALSE(dispatcher->hasDelegate(&self));
    EXPECT_EQ(dispatcher->targetedDelegateCount(), 1u);
}

TEST_F(TouchDispatcherTest, DelegateDestroyedByAnEarlierHandlerIsNeverTouched)
{
    // The first handler removes and deletes the second one, as closing a dialog does.
    auto* victim = new Targeted("victim", journal);
    Targeted closer("closer", journal, false);
    closer.onBegan = [&] {
        // Removal has to come before the delete, since the dispatcher was handed a plain pointer
        // and would go on to call it in this very dispatch.
        dispatcher->removeDelegate(victim);
        delete victim;
        victim = nullptr;
    };
    dispatcher->addTargetedDelegate(&closer, 0, false);
    dispatcher->addTargetedDelegate(victim, 1, true);
    dispatcher->touchesBegan({t0});
    EXPECT_EQ(journal, (Journal{"closer:began:0"}));
    EXPECT_EQ(dispatcher->targetedDelegateCount(), 1u);
}

TEST_F(TouchDispatcherTest, RemovedClaimerLosesItsTouch)
{
    Targeted claimer("claimer", journal);
    Standard rest("rest", journal);
    claimer.onMoved = [&] { dispatcher->removeDelegate(&claimer); };
    dispatcher->addTargetedDelegate(&claimer, 0, true);
    dispatcher->addStandardDelegate(&rest, 0);
    dispatcher->touchesBegan({t0});
    dispatcher->touchesMoved({t0});
    // The touch was swallowed when it began, so after its claimer is gone the end goes to nobody;
    // it does not fall through to "rest", which never saw it begin.
    dispatcher->touchesEnded({t0});
    EXPECT_EQ(journal, (Journal{"claimer:began:0", "claimer:moved:0"}));
}

TEST_F(TouchDispatcherTest, DelegateAddedDuringDispatchWaitsForTheNextEvent)
{
    Targeted adder("adder", journal, false), added("added", journal, false);
    // Priority -100 puts the newcomer ahead of "adder", yet it joins only once the running event
    // is over.
    adder.onBegan = [&] { dispatcher->addTargetedDelegate(&added, -100, false); };
    dispatcher->addTargetedDelegate(&adder, 0, false);

    dispatcher->touchesBegan({t0});
    EXPECT_EQ(journal, (Journal{"adder:began:0"}));
    EXPECT_TRUE(dispatcher->hasDelegate(&added));

    journal.clear();
    // Clears the hook so the second event does not add the delegate again.
    adder.onBegan = nullptr;
    dispatcher->touchesBegan({t1});
    EXPECT_EQ(journal, (Journal{"added:began:1", "adder:began:1"}));
}

TEST_F(TouchDispatcherTest, RemoveAllDuringDispatchStopsTheRestAndEmptiesTheLists)
{
    Targeted a("a", journal, false), b("b", journal, false);
    Standard s("s", journal);
    a.onBegan = [&] { dispatcher->removeAllDelegates(); };
    dispatcher->addTargetedDelegate(&a, 0, false);
    dispatcher->addTargetedDelegate(&b, 1, false);
    dispatcher->addStandardDelegate(&s, 0);
    dispatcher->touchesBegan({t0});
    EXPECT_EQ(journal, (Journal{"a:began:0"}));
    // "a" was in the middle of its handler, so this also checks that the lists really end up empty
    // once the dispatch is done, not merely skipped.
    EXPECT_EQ(dispatcher->targetedDelegateCount() + dispatcher->standardDelegateCount(), 0u);
}

TEST_F(TouchDispatcherTest, DispatchOffDropsEventsAndDoubleAddIsIgnored)
{
    Targeted a("a", journal);
    dispatcher->addTargetedDelegate(&a, 0, true);
    // A second add does not change the count, even with another priority and swallow flag.
    dispatcher->addTargetedDelegate(&a, -5, false);
    EXPECT_EQ(dispatcher->targetedDelegateCount(), 1u);

    dispatcher->setDispatchEvents(false);
    // Events sent while dispatch is off are lost, not queued: after it is turned on again the
    // journal holds only the later touch.
    dispatcher->touchesBegan({t0});
    EXPECT_TRUE(journal.empty());
    dispatcher->setDispatchEvents(true);
    dispatcher->touchesBegan({t0});
    EXPECT_EQ(journal, (Journal{"a:began:0"}));
}

TEST_F(TouchDispatcherTest, ClassOfBothKindsIsRemovedFromBothLists)
{
    Both both;
    dispatcher->addTargetedDelegate(&both, 0, true);
    dispatcher->addStandardDelegate(&both, 0);
    EXPECT_TRUE(dispatcher->hasDelegate(&both));
    // The two bases sit at different addresses within the object, so removal has to find it under
    // each of them; an entry left in either list would still be called. The casts below check the
    // lists one at a time.
    dispatcher->removeDelegate(&both);
    EXPECT_FALSE(dispatcher->hasDelegate(&both));
    EXPECT_FALSE(dispatcher->hasDelegate(static_cast<stage::TargetedTouchDelegate*>(&both)));
    EXPECT_FALSE(dispatcher->hasDelegate(static_cast<stage::StandardTouchDelegate*>(&both)));
}

TEST_F(TouchDispatcherTest, TouchTracksStartPreviousAndDelta)
{
    RefPtr<Touch> touch = Touch::create(3, {100, 200});
    touch->moveTo({110, 190});
    touch->moveTo({115, 170});
    EXPECT_EQ(touch->getStartLocation(), stage::Point(100, 200));
    EXPECT_EQ(touch->getPreviousLocation(), stage::Point(110, 190));
    EXPECT_EQ(touch->getLocation(), stage::Point(115, 170));
    // The delta covers the last step only: 115 - 110 = 5 and 170 - 190 = -20. The start stays
    // where the touch was created.
    EXPECT_EQ(touch->getDelta(), stage::Point(5, -20));
}

} // namespace
