/*
 * Checks the table of handlers that answers static host calls, reached through host::callStatic as
 * the app reaches it. The fixture installs a fresh registry as the backend for each test and takes
 * it out afterwards. A handler is found by class path, method and signature together; a call that
 * finds none yields the caller's fallback or the neutral value of its return type. Recording,
 * replacing and removing handlers, changes made from inside a running handler, and the revision
 * that tells callers when kept answers are stale are each covered.
 */
#include "host/Bridge.h"
#include "host/Registry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* Sounds = "com/korvane/utils/SoundsAndroid";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { host::setBackend(registry); }
    // The backend is global, so leaving it set would let a later test reach this test's handlers.
    void TearDown() override { host::setBackend(nullptr); }
    // Built before SetUp runs, since members are initialised when the fixture is constructed.
    stage::RefPtr<host::Registry> registry = host::Registry::create();
};

TEST_F(RegistryTest, RecordsEveryCallWithArgumentsAndWhetherItWasHandled)
{
    registry->add(Sounds, "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V",
                  [](const std::vector<host::Value>&) { return host::Value(); });
    host::callStatic(Sounds, "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V", {"a", "b", 1});
    EXPECT_TRUE(registry->calls().empty()) << "recording is off until asked for";

    registry->setRecording(true);
    // The null argument has to come back from the record as a null value in its own place, not be
    // dropped or turned into an empty text.
    host::callStatic(Sounds, "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V", {"run", nullptr, 80});
    // Nothing was added for this method, yet the call is recorded all the same, with handled left
    // false.
    host::callStatic(Sounds, "isMusicPlaying", "()Z");
    ASSERT_EQ(registry->calls().size(), 2u);
    auto& played = registry->calls()[0];
    EXPECT_EQ(played.classPath, Sounds);
    EXPECT_EQ(played.method, "playSound");
    EXPECT_EQ(played.args, (std::vector<host::Value>{"run", nullptr, 80}));
    EXPECT_TRUE(played.handled);
    EXPECT_FALSE(registry->calls()[1].handled);
    EXPECT_EQ(registry->callsTo(Sounds, "isMusicPlaying").size(), 1u);

    registry->clearCalls();
    EXPECT_TRUE(registry->calls().empty());
}

TEST_F(RegistryTest, HandlersSeeTheArgumentsAndCanBeReplacedAndRemoved)
{
    registry->add(Sounds, "getSongName", "(Z)Ljava/lang/String;",
                  [](const std::vector<host::Value>& args) { return host::Value(args[0].asBool() ? "ext" : "own"); });
    EXPECT_EQ(host::callStatic(Sounds, "getSongName", "(Z)Ljava/lang/String;", {true}).asString(), "ext");
    // The same class, method and signature, so this takes the place of the lambda: the argument
    // false would have given "own", but the answer is now "fixed".
    registry->addValue(Sounds, "getSongName", "(Z)Ljava/lang/String;", "fixed");
    EXPECT_EQ(host::callStatic(Sounds, "getSongName", "(Z)Ljava/lang/String;", {false}).asString(), "fixed");
    registry->remove(Sounds, "getSongName", "(Z)Ljava/lang/String;");
    // With the handler gone, the last argument of callStatic is what comes back.
    EXPECT_EQ(host::callStatic(Sounds, "getSongName", "(Z)Ljava/lang/String;", {false}, "gone").asString(), "gone");

    registry->addValue(Sounds, "isMusicPlaying", "()Z", true);
    registry->addValue("com/korvane/utils/GpsUtils", "GPSEnabled", "()Z", true);
    // Removes what was added under this class path and leaves the GpsUtils entry alone.
    registry->removeClass(Sounds);
    EXPECT_FALSE(registry->has(Sounds, "isMusicPlaying", "()Z"));
    EXPECT_TRUE(registry->has("com/korvane/utils/GpsUtils", "GPSEnabled", "()Z"));
}

TEST_F(RegistryTest, AHandlerMayRemoveItselfWhileItRuns)
{
    int runs = 0;
    // The lambda erases its own entry and adds another while it is still running, then returns
    // normally. The registry must keep the running function alive and its table usable throughout.
    // The second call finds no handler, so runs stays at 1.
    registry->add(Sounds, "toNextSong", "()V", [&](const std::vector<host::Value>&) {
        ++runs;
        registry->remove(Sounds, "toNextSong", "()V");
        registry->addValue(Sounds, "isMusicPlaying", "()Z", true);
        return host::Value();
    });
    host::callStatic(Sounds, "toNextSong", "()V");
    host::callStatic(Sounds, "toNextSong", "()V");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(host::callStatic(Sounds, "isMusicPlaying", "()Z").asBool());
}

} // namespace

namespace {

// Calls whose texts sit in one reused buffer, with handlers changed between them:
// each call reaches the handler its texts name now, never the one last found there.
TEST_F(RegistryTest, ACallReachesTheHandlerItsTextsNameNow)
{
    // Makes a handler that returns a fixed number, so the number received tells which handler was
    // reached.
    auto answer = [](int n) { return [n](const std::vector<host::Value>&) { return host::Value(n); }; };
    // The two method names have the same length, as do the two signatures, so rewriting the
    // buffers changes the text but not its address or size. A lookup that remembered only those
    // would give the old handler.
    registry->add(Sounds, "aaaa", "()I", answer(1));
    registry->add(Sounds, "bbbb", "()I", answer(2));
    registry->add(Sounds, "aaaa", "()J", answer(3));
    std::string method = "aaaa";
    std::string signature = "()I";
    struct Step {
        const char* method;
        const char* signature;
        std::function<void()> change;
        // The steps build on each other and must stay in this order. For instance, the sixth
        // replaces answer 1 with 4 and the seventh removes it, which leaves the neutral 0 of an
        // int return.
        int expected;
    } steps[] = {
        {"aaaa", "()I", {}, 1},
        {"aaaa", "()I", {}, 1},
        {"bbbb", "()I", {}, 2},
        {"aaaa", "()I", {}, 1},
        {"aaaa", "()J", {}, 3},
        {"aaaa", "()I", [&] { registry->add(Sounds, "aaaa", "()I", answer(4)); }, 4},
        {"aaaa", "()I", [&] { registry->remove(Sounds, "aaaa", "()I"); }, 0},
        {"bbbb", "()I", [&] { registry->removeClass(Sounds); }, 0},
        {"bbbb", "()I", [&] { registry->add(Sounds, "bbbb", "()I", answer(5)); }, 5},
        {"bbbb", "()I", [&] { registry->clear(); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.method) + step.signature);
        // The change runs before the call, while the buffers still hold the texts of the previous
        // step, so a remembered lookup has to notice it.
        if (step.change)
            step.change();
        // The same buffers, rewritten in place.
        method.replace(0, method.size(), step.method);
        signature.replace(0, signature.size(), step.signature);
        const host::Value got = host::callStatic(Sounds, method, signature);
        // A result that isn't a number becomes -1, which no step expects, so it can't pass for the
        // neutral 0.
        EXPECT_EQ(got.isNumber() ? int(got.asLong()) : -1, step.expected);
    }
}

} // namespace

namespace {

// Answers the core keeps are good while the revision stays: whatever may change
// an answer moves it, and a call does not.
TEST_F(RegistryTest, AnswersRevisionMovesWithEveryChangeOfWhoAnswers)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    // Run in order: the call is made while its handler exists, and the class is removed when its
    // last handler has already gone, which is still expected to move the revision.
    const Step steps[] = {
        {"a handler added", [&] { registry->addValue(Sounds, "isMusicPlaying", "()Z", true); }, true},
        {"a call", [] { host::callStatic(Sounds, "isMusicPlaying", "()Z"); }, false},
        {"a handler removed", [&] { registry->remove(Sounds, "isMusicPlaying", "()Z"); }, true},
        {"a class removed", [&] { registry->removeClass(Sounds); }, true},
        {"another backend", [] { host::setBackend(nullptr); }, true},
        {"the host says so", [] { host::answersChanged(); }, true},
    };
    for (const Step& step : steps) {
        // Read afresh before each step, so a step is judged by its own effect and not by an
        // earlier move.
        const uint64_t before = host::answersRevision();
        step.act();
        EXPECT_EQ(host::answersRevision() != before, step.moves) << step.what;
    }
}

} // namespace
