/*
 * Drives a small application through launch, background and foreground and checks which callbacks
 * it receives, then checks how language codes map to language values and back. The shared
 * application pointer and the current language are static state that outlives a single test, so
 * each app is a local object and a changed language is put back.
 */
#include "stage/Application.h"
#include "stage/LanguageType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stage::Application;
using stage::LanguageType;

// Logs each callback in order, so a test can compare the whole history and notice an extra call as
// well as a lost one.
class TestApp : public Application {
public:
    explicit TestApp(bool launches = true)
        : m_launches(launches)
    {
    }
    bool applicationDidFinishLaunching() override
    {
        calls.push_back("launch");
        return m_launches;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;

private:
    // Returned from the launch callback, to show that run() passes a failed launch on to its
    // caller.
    bool m_launches;
};

TEST(Application, TheConstructedAppIsTheSharedOneUntilItGoes)
{
    EXPECT_EQ(Application::sharedApplication(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(Application::sharedApplication(), &app);
        EXPECT_TRUE(app.run());
        EXPECT_EQ(app.calls, (std::vector<std::string>{"launch"}));
    }
    EXPECT_EQ(Application::sharedApplication(), nullptr);
    // Built only after the first app has gone, so two are never alive together.
    TestApp failing(false);
    EXPECT_FALSE(failing.run());
}

TEST(Application, BackgroundAndForegroundReachTheAppOncePerChange)
{
    TestApp app;
    app.enterForeground(); // already in the foreground
    app.enterBackground();
    app.enterBackground();
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    app.enterForeground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST(Application, CurrentLanguageIsWhatTheHostSet)
{
    TestApp app;
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::English);
    Application::setCurrentLanguage(LanguageType::Korean);
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::Korean);
    // The setting is not tied to this app, and the check for English above relies on nobody
    // leaving another language behind.
    Application::setCurrentLanguage(LanguageType::English);
}

TEST(LanguageType, CodesParseWithAnyCaseAndRegion)
{
    struct Case {
        const char* code;
        LanguageType language;
    } cases[] = {
        {"en", LanguageType::English},      {"zh", LanguageType::Chinese},  {"fr", LanguageType::French},
        {"ko", LanguageType::Korean},       {"ja", LanguageType::Japanese}, {"pt", LanguageType::Portuguese},
        {"de", LanguageType::German},       {"es", LanguageType::Spanish},  {"it", LanguageType::Italian},
        {"ru", LanguageType::Russian},      {"EN", LanguageType::English},  {"pt_BR", LanguageType::Portuguese},
        {"zh-Hans", LanguageType::Chinese}, {"nl", LanguageType::Dutch},    {"no", LanguageType::Norwegian},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto parsed = stage::parseLanguageCode(c.code);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.language);
    }
    // Whole names, a single letter, an empty language part and jp, where Japanese is ja, are all
    // refused.
    for (const char* bad : {"", "x", "english", "jp", "-en", "??"})
        EXPECT_FALSE(stage::parseLanguageCode(bad).has_value()) << bad;
}

TEST(LanguageType, EveryLanguageHasACodeThatParsesBack)
{
    // Walks the values from 0 to Ukrainian, so a language added after that one would not be
    // covered. Parsing back to the same value also proves that no two of them share a code.
    for (int i = 0; i <= static_cast<int>(LanguageType::Ukrainian); ++i) {
        auto language = static_cast<LanguageType>(i);
        auto code = stage::languageCode(language);
        EXPECT_EQ(code.size(), 2u);
        EXPECT_EQ(stage::parseLanguageCode(code), language) << code;
    }
}

} // namespace
