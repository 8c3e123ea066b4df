/*
 * Runs the host bridge against a real Java VM started inside the test process. Tests call Java
 * through host::callStatic and host::callMethod and compare the converted answers, and some let
 * Java call back into the handlers installed here, from this thread and from others. The VM starts
 * on first use and is shared by the tests, and so is the state Java keeps between calls. Handlers
 * are reset and the autorelease pool is drained after each test, while a test that changes search
 * paths or the frame interval sets them back itself.
 */
#include "app/AppStart.h"
#include "app/ScreenClasses.h"
#include "data/LocalizedText.h"
#include "host/Bridge.h"
#include "host/Backend.h"
#include "host/exports/FrameThread.h"
#include "host/exports/Handlers.h"
#include "host/exports/StageRenderer.h"
#include "host/jni/Jni.h"
#include "host/jni/JniRuntime.h"
#include "stage/Application.h"
#include "stage/AutoreleasePool.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

constexpr const char* TestHost = "com/korvane/test/TestHost";
constexpr const char* Gps = "com/korvane/utils/GpsUtils";
constexpr const char* Sounds = "com/korvane/utils/SoundsAndroid";

// One JVM for the process (a JVM cannot be started twice). It loads libvelora.so,
// which this program links, so JNI_OnLoad installs the JNI backend in our bridge.
JavaVM* startJvm()
{
    // The initialiser runs once and its result is kept, even a null one, so a failed start fails
    // every later SetUp instead of being tried again.
    static JavaVM* vm = [] {
        // Both strings have to outlive JNI_CreateJavaVM, because the options below hold bare
        // pointers into them.
        std::string classPath = std::string("-Djava.class.path=") + VELORA_TEST_JAR;
        std::string libraryPath = std::string("-Djava.library.path=") + VELORA_LIBRARY_DIR;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>(libraryPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        // Must equal the length of the options array; the VM has no other way to know where it
        // ends.
        args.nOptions = 3;
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // Creating the VM also attaches the calling thread, so env is good for this thread only.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        // A class or method that is not found leaves load null and a Java exception pending. The
        // VM is returned all the same, and the failure shows up in SetUp, where no JNI backend is
        // found.
        jclass host = env->FindClass(TestHost);
        jmethodID load = host ? env->GetStaticMethodID(host, "loadCore", "()V") : nullptr;
        if (load)
            env->CallStaticVoidMethod(host, load);
        // A pending exception has to be cleared before this thread makes ordinary JNI calls again;
        // it is printed first so the cause is not lost.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        }
        return created;
    }();
    return vm;
}

// Has the same short name as the backend class it looks for, so SetUp needs the full
// host::jni::Jni to mean the backend.
class Jni : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can take a working
        // VM and backend for granted.
        ASSERT_NE(startJvm(), nullptr);
        ASSERT_NE(dynamic_cast<host::jni::Jni*>(host::backend()), nullptr) << "JNI_OnLoad installs the JNI backend";
    }
    void TearDown() override
    {
        // Handlers may hold references to locals of the test body that has just ended, so they
        // have to go before anything can call them again.
        exports::resetHandlers();
        stage::AutoreleasePool::shared().drain();
    }
};

TEST_F(Jni, StaticCallsOfEveryReturnType)
{
    // The last argument is the fallback. It is true while Java says false, so an answer of false
    // can only have come from Java.
    EXPECT_EQ(host::callStatic(Gps, "GPSEnabled", "()Z", {}, true), host::Value(false)) << "the host's answer wins";
    EXPECT_EQ(host::callStatic(Gps, "getLocationAccuracy", "()F"), host::Value(8.5f));
    EXPECT_EQ(host::callStatic(Gps, "calculateDistance", "(DDDD)F", {1.0, 2.0, 3.0, 4.0}), host::Value(4321.0f));
    // The outer braces are the argument list; the List inside is one argument, the int[], and 1 +
    // 2 + 3 gives 6.
    EXPECT_EQ(host::callStatic(TestHost, "sumInts", "([I)I", {host::Value(host::Value::List{1, 2, 3})}),
              host::Value(6));
    // The Java method throws, so the stated fallback 9 comes back.
    EXPECT_EQ(host::callStatic(TestHost, "throwing", "()I", {}, 9), host::Value(9));
    // No result to compare: this covers a void return and a null among the String arguments.
    host::callStatic(Sounds, "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V", {"run", nullptr, 80});
    // An int64_t passed as Object is boxed as a Long, where a plain int becomes an Integer, as the
    // map test below shows.
    EXPECT_EQ(host::callStatic(TestHost, "describe", "(Ljava/lang/Object;)Ljava/lang/String;", {int64_t{5}}),
              host::Value("Long:5"));
}

TEST_F(Jni, TextCrossesAsUtf8InBothDirections)
{
    // The runner emoji is four code points: the runner, a joiner, the female sign and a variation
    // selector. The runner and the clef lie above U+FFFF, where modified UTF-8 differs from real
    // UTF-8: it writes two surrogates of three bytes each instead of one four-byte sequence.
    const std::string text = "跑步 🏃‍♀️ Grüße 𝄞";
    EXPECT_EQ(host::callStatic(TestHost, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {text}), host::Value(text));
    // Java sees code points, not the bytes of modified UTF-8: 2 + 1 + 4 + 1 + 5 + 1 + 1.
    EXPECT_EQ(host::callStatic(TestHost, "codePointCount", "(Ljava/lang/String;)I", {text}), host::Value(15));
    EXPECT_EQ(host::callStatic(TestHost, "cjkAndEmoji", "()Ljava/lang/String;"),
              host::Value("跑步 5 公里 🏃‍♀️ Grüße"));
    // null both ways.
    EXPECT_EQ(host::callStatic(TestHost, "codePointCount", "(Ljava/lang/String;)I", {nullptr}), host::Value(-1));
    // A null String stays null in the Value, and only asString() turns it into empty text.
    host::Value none = host::callStatic(TestHost, "nothing", "()Ljava/lang/String;");
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.asString(), "");
}

TEST_F(Jni, ArraysInBothDirections)
{
    // A Java byte is signed, so 255 is -1 over there; it has to come back as 255.
    EXPECT_EQ(host::callStatic(TestHost, "reverse", "([B)[B", {host::Value::Bytes{1, 2, 255}}),
              host::Value(host::Value::Bytes{255, 2, 1}));
    EXPECT_EQ(host::callStatic(TestHost, "joinNames", "([Ljava/lang/String;)Ljava/lang/String;",
                               {host::Value(host::Value::List{"a", "ü", "🎉"})}),
              host::Value("a+ü+🎉"));
    EXPECT_EQ(host::callStatic(TestHost, "scaled", "([DD)[D", {host::Value::List{1.5, -2.0}, 2.0}),
              host::Value(host::Value::List{3.0, -4.0}));
    // Both numbers are exact in binary, so comparing without a tolerance works whether they are
    // held as float or double.
    EXPECT_EQ(host::callStatic(TestHost, "floats", "()[F"), host::Value(host::Value::List{0.5f, -2.25f}));
    // The first value does not fit in 32 bits and the second is negative, so a narrowed or
    // unsigned conversion would show.
    EXPECT_EQ(host::callStatic(TestHost, "longs", "()[J"),
              host::Value(host::Value::List{int64_t{1} << 40, int64_t{-1}}));
    EXPECT_TRUE(host::callStatic(TestHost, "noInts", "()[I").asList().empty());

    // The capture has to exist before the calls whose log messages are looked for.
    stage::Log::Capture capture;
    // The null entry keeps its place as a null Value, so the list has four entries and the indexes
    // still match Java's.
    EXPECT_EQ(host::callStatic(TestHost, "names", "()[Ljava/lang/String;"),
              host::Value(host::Value::List{"Ann", "李", "🎉", nullptr}));
    EXPECT_TRUE(capture.contains("null entries"));
    // Not a list where an int[] is due: Java gets null.
    EXPECT_EQ(host::callStatic(TestHost, "sumInts", "([I)I", {"1,2,3"}), host::Value(-1));
    EXPECT_TRUE(capture.contains("not a list"));
}

TEST_F(Jni, MapsAndListsInBothDirections)
{
    // One value of each kind, nested ones included. 1800 fits an Integer while 5000000000 needs a
    // Long, and the description further down tells the two apart.
    host::Value::Map record{
        {"activity", "Running"},    {"duration", 1800},
        {"total_distance", 5012.5}, {"id", int64_t{5000000000}},
        {"indoor", false},          {"path", host::Value::List{host::Value::Map{{"lat", 52.5}}, "x"}},
        {"none", nullptr}};
    // Java keeps the map and hands it back in the next call, so one comparison covers both
    // directions.
    host::callStatic("com/korvane/utils/RunkeeperHelper", "publishTrainingToRK", "(Ljava/util/HashMap;)V", {record});
    EXPECT_EQ(host::callStatic("com/korvane/utils/RunkeeperHelper", "lastPublished", "()Ljava/util/HashMap;"),
              host::Value(record));
    // The expected text has the keys in alphabetical order, not in the order the record lists
    // them.
    EXPECT_EQ(host::callStatic(TestHost, "describe", "(Ljava/lang/Object;)Ljava/lang/String;", {record}),
              host::Value("{activity=String:Running, duration=Integer:1800, id=Long:5000000000, indoor=Boolean:false, "
                          "none=null, path=[{lat=Double:52.5}, String:x], total_distance=Double:5012.5}"));

    // A route held as records reaches Java as the list of maps it stands for.
    const host::Value route = host::Value::records({"lat", "type"}, {52.5, "start", 52.6, "end"});
    // The keys are given once and the values row by row, so four values over two keys make two
    // maps.
    EXPECT_EQ(host::callStatic(TestHost, "describe", "(Ljava/lang/Object;)Ljava/lang/String;", {route}),
              host::Value("[{lat=Double:52.5, type=String:start}, {lat=Double:52.6, type=String:end}]"));

    host::Value mixed = host::callStatic(TestHost, "mixed", "()Ljava/util/ArrayList;");
    EXPECT_EQ(mixed, host::Value(host::Value::List{"a", 1, int64_t{2}, 1.5, true, nullptr,
                                                   host::Value::Map{{"k", "v"}, {"n", 3}}, host::Value::List{4, 5}}));

    stage::Log::Capture capture;
    // This answer has a key that is not text, a null key and a reference to itself. None of them
    // ends the read, since the entry under "7" still arrives; the last two are logged.
    host::Value odd = host::callStatic(TestHost, "oddKeys", "()Ljava/util/HashMap;");
    EXPECT_EQ(odd["7"], host::Value("seven")) << "keys that are not text are written as text";
    EXPECT_TRUE(capture.contains("null key"));
    EXPECT_TRUE(capture.contains("holds itself")) << "a map that holds itself is cut off";
}

TEST_F(Jni, AMissingClassOrMethodGivesTheNeutralOrStatedValue)
{
    EXPECT_EQ(host::callStatic("com/korvane/utils/NoSuchHost", "isMpointsAvalilable", "()Z"), host::Value(false));
    EXPECT_EQ(host::callStatic("com/korvane/utils/NoSuchHost", "GPSEnabled", "()Z", {}, true), host::Value(true));
    EXPECT_EQ(host::callStatic(Gps, "getMissing", "()Ljava/lang/String;"), host::Value(std::string()));
    // The right name with the wrong signature is another method.
    EXPECT_EQ(host::callStatic(Gps, "getLocationAccuracy", "()D", {}, -1.0), host::Value(-1.0));
    // The lookup takes name and signature together, and a missing class is answered with false
    // rather than an error.
    EXPECT_TRUE(host::hasStaticMethod(Gps, "getLocationAccuracy", "()F"));
    EXPECT_FALSE(host::hasStaticMethod(Gps, "getLocationAccuracy", "()D"));
    EXPECT_FALSE(host::hasStaticMethod("com/korvane/utils/NoSuchHost", "x", "()V"));
    // Nothing is left pending: the next call works.
    EXPECT_EQ(host::callStatic(Gps, "getLocationAccuracy", "()F"), host::Value(8.5f));
}

TEST_F(Jni, AJavaExceptionIsClearedLoggedAndFallsBack)
{
    stage::Log::Capture capture;
    // The fallback is true because the neutral value for Z is false; a true result shows that the
    // stated value was used after the exception.
    EXPECT_TRUE(host::callStatic("com/korvane/utils/FacebookHelper", "isSessionOpened", "()Z", {}, true).asBool());
    EXPECT_TRUE(capture.contains("IllegalStateException: session store is broken"));
    EXPECT_EQ(host::callStatic(TestHost, "throwing", "()I"), host::Value(0));
    // A normal call straight after two exceptions: one left pending would spoil it.
    EXPECT_EQ(host::callStatic(TestHost, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {"after"}),
              host::Value("after"));
}

TEST_F(Jni, HostObjectsAnswerInstanceCallsAndGoBackToJava)
{
    const char* locationSig = "()Landroid/location/Location;";
    host::callStatic(TestHost, "setLastLocation", "(DDDJ)V", {52.5, 13.25, 34.0, int64_t{1700000000123}});
    // The Value refers to the Java object itself, so the getters below run on it. The assertion
    // has to stop the test on null, since each of them needs an object.
    host::Value fix = host::callStatic(Gps, "getLastLocation", locationSig);
    ASSERT_NE(fix.asObject(), nullptr);
    EXPECT_EQ(host::callMethod(fix.asObject(), "getLatitude", "()D"), host::Value(52.5));
    EXPECT_EQ(host::callMethod(fix.asObject(), "getLongitude", "()D"), host::Value(13.25));
    EXPECT_EQ(host::callMethod(fix.asObject(), "getTime", "()J"), host::Value(int64_t{1700000000123}));
    EXPECT_EQ(host::callMethod(fix.asObject(), "getSpeed", "()F", {}, -1.0f), host::Value(-1.0f));
    std::string described
        = host::callStatic(TestHost, "describe", "(Ljava/lang/Object;)Ljava/lang/String;", {fix}).asString();
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(described.rfind("Location:", 0), 0u) << described;

    // Java keeps the location between calls, so without this write later tests in the same VM
    // would still find 52.5 and 13.25.
    host::callStatic(TestHost, "setLastLocation", "(DDDJ)V", {0.0, 0.0, 0.0, int64_t{0}});
    // A null reference is no object.
    host::Value::Map none;
    EXPECT_EQ(host::callStatic(TestHost, "describe", "(Ljava/lang/Object;)Ljava/lang/String;", {nullptr}),
              host::Value("null"));
}

TEST_F(Jni, CallbacksFromJavaReachTheInstalledHandlers)
{
    auto& h = exports::handlers();
    int started = 0;
    h.startTraining = [&] { ++started; };
    h.isTrainingStarted = [] { return true; };
    h.getCurrentStageChanged = [] { return std::string("Warm up! 🏃"); };
    std::vector<exports::Text> profile;
    // Each text is optional, so a null from Java stays different from an empty string. The
    // returned 1.4 travels back to Java and ends the report below.
    h.fbLoggedIn = [&](const exports::Text& id, const exports::Text& name, const exports::Text& email,
                       const exports::Text& birthday) {
        profile = {id, name, email, birthday};
        return 1.4;
    };
    int64_t rk = 0;
    h.notifyRKTrainingPosted = [&](int64_t id) { rk = id; };
    int32_t fb = 0;
    h.notifySuccessShareTrainingLog = [&](int32_t id) { fb = id; };

    // The handlers have run by the time this returns: the counters are read right after it, with
    // no frame in between.
    host::Value report = host::callStatic(TestHost, "fireCallbacks", "()Ljava/lang/String;");
    // The 10 matches the number of code points in the stage text; counted in UTF-16 units it would
    // be 11.
    EXPECT_EQ(report, host::Value("true|Warm up! 🏃|10|1.4"));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(profile, (std::vector<exports::Text>{"42", std::nullopt, "ann@例え.jp", "🎂"}));
    // Above the 32-bit range, so an id narrowed on its way from Java would not match.
    EXPECT_EQ(rk, int64_t{5000000000});
    EXPECT_EQ(fb, 12);
}

TEST_F(Jni, TheLanguageTheHostTellsChoosesTheTexts)
{
    constexpr const char* Helper = AppStart::LanguageClass;
    struct Case {
        const char* hostSays;
        stage::LanguageType expected;
        const char* yes;
    };
    // An unknown code keeps the language the app had; so does an empty answer.
    const Case cases[] = {
        {"fr", stage::LanguageType::French, "Oui"},     {"pt_BR", stage::LanguageType::Portuguese, "Sim"},
        {"xx", stage::LanguageType::Portuguese, "Sim"}, {"", stage::LanguageType::Portuguese, "Sim"},
        {"en", stage::LanguageType::English, "Yes"},
    };
    auto& files = stage::FileUtils::shared();
    // The search paths belong to the whole process. The loop uses EXPECT rather than ASSERT, so a
    // failed case still reaches the line that puts them back.
    std::vector<std::string> savedPaths = files.getSearchPaths();
    files.setSearchPaths(ScreenClasses::searchPaths(ScreenClasses::HDPI));
    for (const Case& c : cases) {
        host::callStatic(Helper, "setLanguage", "(Ljava/lang/String;)V", {c.hostSays});
        // Java has to be told first; this call then takes its answer into the application's
        // current language. The texts are switched by a separate call below.
        AppStart::takeHostLanguage();
        stage::LanguageType language = stage::Application::currentLanguage();
        EXPECT_EQ(language, c.expected) << c.hostSays;
        LocalizedText::setLanguage(language);
        EXPECT_EQ(LocalizedText::get("YES", "Yes"), c.yes) << c.hostSays;
    }
    files.setSearchPaths(savedPaths);
}

TEST_F(Jni, CallsFromAThreadTheHostDidNotStart)
{
    host::Value answer;
    // A JNIEnv belongs to one thread, and this one was started without the VM's knowledge, so the
    // bridge has to attach it before Java can run. The answer is read only after join(), which
    // makes the plain variable enough.
    std::thread worker([&] {
        answer = host::callStatic(TestHost, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {"from a worker 🧵"});
    });
    worker.join();
    EXPECT_EQ(answer, host::Value("from a worker 🧵"));
}

TEST_F(Jni, GarbageFromTheHostGivesNeutralValuesNotACrash)
{
    stage::Log::Capture capture;
    host::Value lists = host::callStatic(Sounds, "getPlaylists", "()[Ljava/util/HashMap;");
    // Stops the test on a wrong size, since the checks below index entries 0 to 2.
    ASSERT_EQ(lists.asList().size(), 3u);
    EXPECT_EQ(lists.asList()[0]["name"], host::Value("Morning run 🏃"));
    EXPECT_TRUE(lists.asList()[1].isNull());
    EXPECT_TRUE(capture.contains("null entries"));
    EXPECT_EQ(lists.asList()[2]["name"].asString(), "") << "a map without the key reads as no text";

    EXPECT_TRUE(host::callStatic(Sounds, "getArtists", "()[Ljava/util/HashMap;").asList().empty());
    EXPECT_EQ(host::callStatic(Sounds, "getSongName", "(Z)Ljava/lang/String;", {true}).asString(), "");
    // The array's own length, never the one asked for.
    EXPECT_EQ(host::callStatic(Sounds, "getAlbumImage", "(ZII)[B", {true, 2, 2}).asBytes().size(), 12u);
    // Values that fit no Java class become null rather than a wrong object.
    EXPECT_EQ(
        host::callStatic(TestHost, "describe", "(Ljava/lang/Object;)Ljava/lang/String;", {host::Value::Bytes{1, 2}}),
        host::Value("byte[2]"));
}

} // namespace

namespace {

// Frames on this thread while a Java thread of the host and a native thread the
// host never started call back: every event runs on this thread between frames,
// every getter answers at once outside a frame. Plain fields: ThreadSanitizer
// watches them.
TEST_F(Jni, CallbacksFromASecondJavaThreadAndANativeThreadRunBesideTheFrames)
{
    const auto frameThread = std::this_thread::get_id();
    bool inFrame = false, offThread = false, duringFrame = false;
    int steps = 0, answers = 0;
    auto& h = exports::handlers();
    // The flag is up only inside a frame, so a handler that sees it raised has run in the middle
    // of one.
    h.renderFrame = [&](double) {
        inFrame = true;
        inFrame = false;
    };
    // An event with no answer to give, so it can wait for the frame thread. The flags are set with
    // |=, so one bad call among hundreds is still seen at the end.
    h.notifySmthChanged = [&] {
        offThread |= std::this_thread::get_id() != frameThread;
        duringFrame |= inFrame;
        ++steps;
    };
    // The thread is not checked here, since a getter answers its caller at once and may run on the
    // caller's thread. The counter is a plain int, so two getters at a time could lose a count.
    h.getCurrentTimeLeftChanged = [&] {
        duringFrame |= inFrame;
        ++answers;
        return std::string("01:15");
    };
    exports::FrameThread::reset();
    exports::StageRenderer::setFixedFrameInterval(1.0 / 60);
    // One frame runs before either caller starts, so frames already belong to this thread when the
    // first callback comes.
    exports::StageRenderer::nativeRender();

    const int count = 300;
    // Returns while its Java thread is still working, which is why the loop below asks
    // callbackThreadDone.
    host::callStatic(TestHost, "startCallbackThread", "(I)V", {count});
    // Atomic, unlike the fields above, because the loop polls it while the other thread may be
    // writing it.
    std::atomic<bool> nativeDone{false};
    std::thread native([&] {
        // Same name as the method in the earlier test; the signature (I)V picks the overload that
        // takes a count.
        host::callStatic(TestHost, "fireCallbacks", "(I)V", {count});
        nativeDone = true;
    });
    // Frames have to go on until both callers are done, because events run on this thread between
    // frames. Joining first would leave nobody to run them.
    while (!nativeDone.load() || !host::callStatic(TestHost, "callbackThreadDone", "()Z").asBool())
        exports::StageRenderer::nativeRender();
    // Picks up events that came in after the last frame of the loop; without it the count of steps
    // could fall short.
    exports::StageRenderer::nativeRender();
    native.join();

    // Two callers with 300 rounds each, one event and one getter a round, make 600 of both.
    EXPECT_EQ(steps, 2 * count);
    EXPECT_EQ(answers, 2 * count);
    EXPECT_FALSE(offThread);
    EXPECT_FALSE(duringFrame);
    EXPECT_EQ(host::callStatic(TestHost, "wrongAnswers", "()I"), host::Value(0));
    exports::StageRenderer::setFixedFrameInterval(0);
    exports::FrameThread::reset();
}

} // namespace

namespace {

// Two references in Java, an endless tree to a reader that follows them: the inner
// lists are cut at once, not unfolded 24 levels deep.
TEST_F(Jni, AListThatHoldsItselfIsReadOnce)
{
    stage::Log::Capture capture;
    host::Value list = host::callStatic(TestHost, "selfTwice", "()Ljava/util/ArrayList;");
    ASSERT_EQ(list.type(), host::Value::Type::List);
    // Both entries point back at the list, so each becomes null. Followed blindly they would
    // double at every level: 24 levels make 2^24, about 16.8 million lists.
    EXPECT_EQ(list, host::Value(host::Value::List{host::Value(), host::Value()}));
    EXPECT_TRUE(capture.contains("holds itself"));
    // Deep without a cycle: cut at the depth limit.
    host::Value deep = host::callStatic(TestHost, "nested", "(I)Ljava/util/ArrayList;", {40});
    EXPECT_TRUE(capture.contains("nested too deeply"));
    int levels = 0;
    // Goes down through the first entry of each list and stops at a value that is no list or is
    // empty, so only lists that hold something are counted.
    for (const host::Value* at = &deep; at->type() == host::Value::Type::List && !at->asList().empty();
         at = &at->asList().front())
        ++levels;
    // Of the 40 levels asked for, the outermost list and 24 below it are left.
    EXPECT_EQ(levels, 25);
    // Nothing of the cut read stays behind for the next answer.
    host::Value mixed = host::callStatic(TestHost, "mixed", "()Ljava/util/ArrayList;");
    EXPECT_FALSE(mixed.asList().empty());
}

} // namespace
