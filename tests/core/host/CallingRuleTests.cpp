/*
 * Checks how calls from the app to its host are resolved and what the caller gets back. A call
 * names a class path, a method and a signature; the installed backend, here a recording Registry,
 * looks up that triple and runs what was registered for it. When nothing matches, the arguments do
 * not fit or no backend is set, the caller gets the default it stated, or else a neutral value of
 * the signature's return type. The same rule is checked for methods on host objects, and a
 * listener is shown to see calls whether or not they were found. Backend and listener are global,
 * so the fixture installs and clears them around each test.
 */
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/RegistryObject.h"
#include "host/Signature.h"
#include "stage/AutoreleasePool.h"
#include "stage/Log.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* Gps = "com/korvane/utils/GpsUtils";
constexpr const char* Facebook = "com/korvane/utils/FacebookHelper";

class CallingRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry = host::Registry::create();
        // Recording must be on before a test makes its calls, as calls() is read afterwards.
        registry->setRecording(true);
        host::setBackend(registry);
    }
    void TearDown() override
    {
        host::setBackend(nullptr);
        // A listener set by a test captures that test's locals by reference, so it must not
        // outlive the test.
        host::setCallListener({});
        stage::AutoreleasePool::shared().drain();
    }
    stage::RefPtr<host::Registry> registry;
};

// The defaults the app's callers state for a host that lacks the method, and what
// they get once the host answers.
struct DefaultCase {
    const char* classPath;
    const char* method;
    const char* signature;
    bool hasStated; // false: the neutral value applies
    // Read when hasStated is true; otherwise the call is made without a default.
    host::Value stated;
    host::Value whenMissing;
    host::Value hostAnswer;
};

// Each case is called twice, before and after the method is registered. Where the method returns
// something, the host's answer differs from the default, so GPSEnabled going from true to false
// proves the second result came from the host. The location and void cases stay empty both times.
TEST_F(CallingRule, MissingMethodsGiveTheStatedOrNeutralDefault)
{
    const std::vector<DefaultCase> cases = {
        {Gps, "GPSEnabled", "()Z", true, host::Value(true), true, false},
        {Gps, "getLocationAccuracy", "()F", true, host::Value(-1.0f), -1.0f, 8.5f},
        {Gps, "calculateDistance", "(DDDD)F", false, host::Value(), 0.0f, 12.25f},
        {Gps, "getLastLocation", "()Landroid/location/Location;", false, host::Value(), host::Value(), host::Value()},
        {Gps, "startRecievingLocationEvents", "()V", false, host::Value(), host::Value(), host::Value()},
        {Facebook, "isSessionOpened", "()Z", true, host::Value(true), true, false},
        {"com/korvane/utils/TrackingSystems", "isMpointsAvalilable", "()Z", false, host::Value(), false, true},
        {"com/korvane/utils/ConvertingUtils", "isDefaultLocaleMetric", "()Z", true, host::Value(true), true, false},
        {"com/korvane/utils/ConvertingUtils", "convertDoubleWithLocale", "(DI)Ljava/lang/String;", false, host::Value(),
         std::string(), std::string("1,50")},
        {"com/korvane/utils/DateUtils", "getCurrentDate", "()D", false, host::Value(), 0.0, 1.7e9},
        {"com/korvane/gamekit/FileUtilsExtensions", "getInternalPath", "()Ljava/lang/String;", false, host::Value(),
         std::string(), std::string("/data")},
        {"com/korvane/utils/ImageUtils", "getImageWidth", "()I", false, host::Value(), 0, 331},
        {"com/korvane/utils/ImageUtils", "getArcedImage", "([BIII)[B", false, host::Value(), host::Value::Bytes{},
         host::Value::Bytes{1, 2, 3, 4}},
        {"com/korvane/utils/SoundsAndroid", "getPlaylists", "()[Ljava/util/HashMap;", false, host::Value(),
         host::Value::List{}, host::Value::List{host::Value::Map{{"id", "1"}, {"name", "Run"}}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.method);
        // Builds one integer 1 per parameter, so "(DDDD)F" gets four and "()Z" none. The count has
        // to match or the call is refused; integers are accepted here for double and byte array
        // parameters too. The parse result is dereferenced unchecked, so signatures in the table
        // must be well formed.
        std::vector<host::Value> args(host::Signature::parse(c.signature)->arguments.size(), host::Value(1));
        // Chooses the overload, since passing an empty stated value is not the same as stating
        // none.
        auto call = [&] {
            return c.hasStated ? host::callStatic(c.classPath, c.method, c.signature, args, c.stated)
                               : host::callStatic(c.classPath, c.method, c.signature, args);
        };
        EXPECT_EQ(call(), c.whenMissing);
        registry->addValue(c.classPath, c.method, c.signature, c.hostAnswer);
        EXPECT_EQ(call(), c.hostAnswer);
    }
}

// Without a backend the return type still decides the answer: Z gives false, unless the caller
// states true.
TEST_F(CallingRule, NoBackendMakesEveryCallANoOp)
{
    host::setBackend(nullptr);
    EXPECT_EQ(host::callStatic(Gps, "GPSEnabled", "()Z"), host::Value(false));
    EXPECT_EQ(host::callStatic(Gps, "GPSEnabled", "()Z", {}, true), host::Value(true));
    EXPECT_FALSE(host::hasStaticMethod(Gps, "GPSEnabled", "()Z"));
}

TEST_F(CallingRule, TheSignatureIsPartOfTheKey)
{
    registry->addValue(Gps, "shiftMapPixels", "(I)V", host::Value());
    EXPECT_TRUE(host::hasStaticMethod(Gps, "shiftMapPixels", "(I)V"));
    EXPECT_FALSE(host::hasStaticMethod(Gps, "shiftMapPixels", "(F)V"));
    EXPECT_FALSE(host::hasStaticMethod("com/korvane/utils/GPSLog", "shiftMapPixels", "(I)V"));
    host::callStatic(Gps, "shiftMapPixels", "(F)V", {host::Value(3.0f)});
    // One record, from callStatic: the three lookups before it are not recorded as calls. The (F)V
    // call is kept although the (I)V registration could not handle it.
    ASSERT_EQ(registry->calls().size(), 1u);
    EXPECT_FALSE(registry->calls()[0].handled);
}

// The first call passes two arguments for four parameters and gets the neutral 0.0. The second has
// enough arguments but its signature lacks the closing parenthesis, so the stated 5.0 comes back.
// The handler runs for neither.
TEST_F(CallingRule, ArgumentsThatDoNotMatchTheSignatureAreRefusedWithALogLine)
{
    int handled = 0;
    registry->add(Gps, "calculateDistance", "(DDDD)F", [&](const std::vector<host::Value>&) {
        ++handled;
        return host::Value(1.0f);
    });
    stage::Log::Capture capture;
    EXPECT_EQ(host::callStatic(Gps, "calculateDistance", "(DDDD)F", {1.0, 2.0}), host::Value(0.0f));
    EXPECT_EQ(host::callStatic(Gps, "calculateDistance", "(DDDD", {1.0, 2.0, 3.0, 4.0}, 5.0f), host::Value(5.0f));
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(capture.contains("2 arguments given, 4 expected"));
    EXPECT_TRUE(capture.contains("malformed signature"));
}

TEST_F(CallingRule, InstanceCallsOnHostObjects)
{
    stage::RefPtr<host::RegistryObject> fix = host::RegistryObject::create();
    fix->addValue("getLatitude", "()D", 52.5);
    // Too large for 32 bits, so a narrowed J result would show up in the comparison below.
    fix->addValue("getTime", "()J", int64_t{1700000000123});
    registry->addValue(Gps, "getLastLocation", "()Landroid/location/Location;", fix.get());

    host::Value location = host::callStatic(Gps, "getLastLocation", "()Landroid/location/Location;");
    ASSERT_EQ(location.type(), host::Value::Type::Object);
    EXPECT_EQ(host::callMethod(location.asObject(), "getLatitude", "()D").asDouble(), 52.5);
    EXPECT_EQ(host::callMethod(location.asObject(), "getTime", "()J").asLong(), 1700000000123);
    // A method the object lacks, and no object at all, give the neutral value.
    EXPECT_EQ(host::callMethod(location.asObject(), "getAltitude", "()D"), host::Value(0.0));
    EXPECT_EQ(host::callMethod(nullptr, "getLatitude", "()D"), host::Value(0.0));
    EXPECT_EQ(host::callMethod(nullptr, "getLatitude", "()D", {}, -1.0), host::Value(-1.0));
    // Counts getLatitude and getTime. The missing getAltitude and the two calls on a null object
    // add nothing.
    EXPECT_EQ(fix->invocationCount(), 2);
}

// One registered method and two unregistered ones are called, and all three reach the listener, in
// call order.
TEST_F(CallingRule, TheListenerSeesEveryCallAndWhetherItWasFound)
{
    std::vector<host::CallRecord> seen;
    host::setCallListener([&](const host::CallRecord& r) { seen.push_back(r); });
    registry->addValue(Gps, "GPSEnabled", "()Z", true);
    host::callStatic(Gps, "GPSEnabled", "()Z");
    host::callStatic(Gps, "hideMap", "()V");
    host::callStatic("com/korvane/utils/SoundsAndroid", "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V",
                     {"run", nullptr, 80});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].found);
    EXPECT_EQ(seen[0].result, host::Value(true));
    EXPECT_FALSE(seen[1].found);
    EXPECT_EQ(seen[2].method, "playSound");
    // The null argument keeps its place between the other two instead of being dropped.
    EXPECT_EQ(seen[2].args, (std::vector<host::Value>{"run", nullptr, 80}));
}

} // namespace
