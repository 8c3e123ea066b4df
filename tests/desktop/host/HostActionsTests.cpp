/*
 * Drives the desktop host through named static calls and checks what each call leaves behind: JSON
 * files in an outbox folder, a launch of xdg-open, a deletion callback or the shared tips page.
 * The fixture gives each test a new registry and data folder and installs the registry as the
 * process-wide backend. Tests change the config after registration and expect the registered
 * handlers to see it, so the config must stay alive while the backend is installed.
 */
#include "desktop/host/DesktopHost.h"
#include "desktop/host/HostActions.h"
#include "desktop/host/PlatformUtilsTips.h"
#include "host/Bridge.h"
#include "host/exports/FrameThread.h"
#include "host/exports/Handlers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* Tracking = "com/korvane/utils/TrackingSystems";
constexpr const char* Advert = "com/korvane/utils/AdvertUtils";
constexpr const char* Platform = "com/korvane/utils/PlatformUtils";
constexpr const char* ConfirmSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

class HostActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run side by side out of each other's folders.
        // Removing the folder first clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("velora-host-actions-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        config.dataDirectory = (dir / "data").string();
        // The handlers have to follow this very config object: later tests set openLinks, ask and
        // askLater without registering again.
        desktop::registerDesktopHost(*registry, config);
        host::setBackend(registry);
        // The tips object is shared by the whole process, so a page shown by one test would still
        // be there in the next.
        desktop::PlatformUtilsTips::shared().reset();
    }
    void TearDown() override
    {
        // The backend and the handlers are process-wide, and handlers may hold references to a
        // finished test's locals, so both are cleared here.
        host::setBackend(nullptr);
        exports::resetHandlers();
        // Only fakeOpener fills savedPath, so a test that never calls it leaves the PATH alone.
        if (!savedPath.empty())
            setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(dir);
    }
    std::vector<nlohmann::json> outbox()
    {
        std::vector<fs::path> files;
        // A test without recorded actions may have no such folder, and iterating a missing one
        // would throw. It counts as an empty outbox.
        if (fs::exists(dir / "data/outbox/actions"))
            for (auto& entry : fs::directory_iterator(dir / "data/outbox/actions"))
                files.push_back(entry.path());
        // A directory is listed in no particular order. Sorting by path gives file name order,
        // which the tests compare with the order of the calls.
        std::sort(files.begin(), files.end());
        std::vector<nlohmann::json> out;
        for (auto& file : files)
            out.push_back(nlohmann::json::parse(std::ifstream(file)));
        return out;
    }
    // An xdg-open on the PATH that writes its argument count and arguments, one a line.
    fs::path fakeOpener()
    {
        const fs::path script = dir / "bin/xdg-open";
        // The script appends, so several launches add up in one file. An address passed as one
        // argument gives "1" and then the address, while one split in two would start with "2".
        // The temporary stream closes at the end of the statement, so the script is complete
        // before it runs.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << (dir / "opened").string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The fake's folder goes in front so that it is found before a real xdg-open.
        setenv("PATH", ((dir / "bin").string() + ":" + savedPath).c_str(), 1);
        // The file does not exist until the script first runs, so its absence shows that nothing
        // was opened.
        return dir / "opened";
    }
    static std::string read(const fs::path& file)
    {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    std::string savedPath;
    desktop::DesktopHostConfig config;
    stage::RefPtr<host::Registry> registry = host::Registry::create();
};

TEST_F(HostActions, EachActionIsAJsonFileInTheOutboxInOrder)
{
    host::callStatic(Tracking, "rateApp", "(Ljava/lang/String;)V", {std::string("https://store.example/details?id=x")});
    host::callStatic(Tracking, "showAppboySupport", "()V");
    // The subject and body must be percent-encoded: a bare "&" in the text would end the body
    // field of the mailto address. "me & see" becomes "me%20%26%20see".
    host::callStatic(Advert, "sendEmail", "(Ljava/lang/String;Ljava/lang/String;)V",
                     {std::string("Join me!"), std::string("Run with me & see: https://k.example/v")});
    host::callStatic(Advert, "showMoreApps", "()V");
    host::callStatic(Platform, "loadWebViewWithUrl", "(Ljava/lang/String;DDD)V",
                     {std::string("https://www.korvane.com/privacy-policy"), 87.0, 0.0, 0.0});
    host::callStatic(Tracking, "showMPointsCenter", "()V");

    const auto files = outbox();
    // The loop below indexes both lists by file number, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(files.size(), 6u);
    const std::pair<const char*, std::string> expected[] = {
        {"rate", "https://store.example/details?id=x"},
        {"support", config.supportPage},
        {"invite", "mailto:?subject=Join%20me%21&body=Run%20with%20me%20%26%20see%3A%20https%3A%2F%2Fk.example%2Fv"},
        {"more-apps", config.moreAppsPage},
        {"web-page", "https://www.korvane.com/privacy-policy"},
        {"rewards", ""},
    };
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i]["action"], expected[i].first);
        EXPECT_EQ(files[i]["address"], expected[i].second);
    }
    // The true passed last is the opposite of the expected answer, so merely handing it back would
    // fail.
    EXPECT_FALSE(host::callStatic(Tracking, "isMpointsAvalilable", "()Z", {}, true).asBool())
        << "no rewards programme on a PC";
}

TEST_F(HostActions, TheRewardsProgrammeAnswersOnlyWhatAPhonesHostHas)
{
    const struct {
        const char* method;
        const char* signature;
        bool answered;
    } methods[] = {
        {"isMpointsAvalilable", "()Z", true},     {"hasAchievmentsToPresent", "()Z", true},
        {"presentAchievment", "()V", true},       {"showMPointsCenter", "()V", true},
        {"showMPointsIntroduction", "()V", true}, {"showMPointsAchievmentIfAvailable", "()V", false},
    };
    // The lookup takes the name and signature as written, so the odd spellings are keys and must
    // not be tidied. The last entry must stay unregistered.
    for (const auto& m : methods)
        EXPECT_EQ(registry->has(Tracking, m.method, m.signature), m.answered) << m.method;
    EXPECT_FALSE(host::callStatic(Tracking, "hasAchievmentsToPresent", "()Z", {}, true).asBool())
        << "no reward is ever pending on a PC";
}

TEST_F(HostActions, AddressesOpenOnlyWhenAskedAndAsOneArgument)
{
    // The fake is in place before the first call, so even an address opened by mistake reaches the
    // script and not a real browser.
    const fs::path opened = fakeOpener();
    host::callStatic(Tracking, "rateApp", "(Ljava/lang/String;)V", {std::string("https://a.example/x y;touch z")});
    EXPECT_FALSE(fs::exists(opened)) << "without --open-links nothing opens";

    config.openLinks = true;
    host::callStatic(Tracking, "rateApp", "(Ljava/lang/String;)V", {std::string("https://a.example/x y;touch z")});
    host::callStatic(Tracking, "rateApp", "(Ljava/lang/String;)V", {std::string("file:///etc/passwd")});
    // Three calls, but one entry: the first came before the flag was set and the third has a file
    // address.
    EXPECT_EQ(read(opened), "1\nhttps://a.example/x y;touch z\n") << "a file address is recorded, never opened";
    // Had the address gone through a shell unquoted, the part after the semicolon would have run
    // and created this file.
    EXPECT_FALSE(fs::exists(fs::current_path() / "z"));
    // Recording does not depend on opening: the two addresses that stayed closed are in the outbox
    // as well.
    EXPECT_EQ(outbox().size(), 3u);
}

TEST_F(HostActions, TheDeletionIsConfirmedOnlyByAYes)
{
    struct Case {
        const char* name;
        // An empty answer means that the question was put but not answered. A missing asker is a
        // separate case, set by the next field.
        std::optional<bool> answer;
        bool asker;
        int deletions;
    };
    const Case cases[] = {{"yes", true, true, 1},
                          {"no", false, true, 0},
                          {"no dialog", std::nullopt, true, 0},
                          {"nobody to ask", std::nullopt, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int deletions = 0;
        exports::handlers().deleteAllLogs = [&] { ++deletions; };
        std::vector<std::string> asked;
        // Clears the previous round's function, which refers to that round's locals and would
        // otherwise answer in the "nobody to ask" case.
        config.ask = nullptr;
        if (c.asker)
            config.ask = [&](const std::string& title, const std::string& yes, const std::string& no) {
                asked = {title, yes, no};
                return c.answer;
            };
        host::callStatic(Platform, "confirmDeletingAllLogs", ConfirmSignature,
                         {std::string("Delete All Logs"), std::string("Delete"), std::string("Cancel")});
        // Read straight after the call, so a yes from ask has to delete before callStatic returns.
        EXPECT_EQ(deletions, c.deletions);
        if (c.asker) {
            EXPECT_EQ(asked, (std::vector<std::string>{"Delete All Logs", "Delete", "Cancel"}));
        }
    }
}

// The page's dialog answers later, from whatever thread: the deletion waits for
// the answer and runs on the frame thread, once however often it is answered.
TEST_F(HostActions, ADeletionAskedLaterWaitsForItsAnswerOnTheFrameThread)
{
    const struct {
        const char* name;
        std::optional<bool> answer;
        int deletions;
    } cases[] = {{"yes", true, 1}, {"no", false, 0}, {"dismissed", std::nullopt, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int deletions = 0;
        std::thread::id deletedOn;
        exports::handlers().deleteAllLogs = [&] {
            ++deletions;
            deletedOn = std::this_thread::get_id();
        };
        std::function<void(std::optional<bool>)> answer;
        std::vector<std::string> asked;
        // Both ways of asking are set, and askLater must win. This one fails the test if it is
        // used at all.
        config.ask = [](const std::string&, const std::string&, const std::string&) -> std::optional<bool> {
            ADD_FAILURE() << "asked to wait for an answer";
            return true;
        };
        config.askLater = [&](const std::string& title, const std::string& yes, const std::string& no,
                              std::function<void(std::optional<bool>)> later) {
            asked = {title, yes, no};
            // Keeps the continuation so the test can choose when, and from which thread, the
            // answer comes.
            answer = std::move(later);
        };
        {
            // The call is made inside a frame, which ends with this block, before the answer is
            // given.
            auto frame = exports::FrameThread::enterFrame();
            host::callStatic(Platform, "confirmDeletingAllLogs", ConfirmSignature,
                             {std::string("Delete All Logs"), std::string("Delete"), std::string("Cancel")});
        }
        EXPECT_EQ(asked, (std::vector<std::string>{"Delete All Logs", "Delete", "Cancel"}));
        ASSERT_TRUE(answer);
        EXPECT_EQ(deletions, 0) << "nothing before the answer";
        // Answers twice from another thread. The second answer is always yes, so the "no" and
        // "dismissed" cases also prove that the first one counts. Joining makes it sound to read
        // the counter afterwards.
        std::thread([&] {
            answer(c.answer);
            answer(true);
        }).join();
        EXPECT_EQ(deletions, 0) << "the answer waits for the frame thread";
        // Entering the next frame is what runs the waiting deletion, on this thread.
        exports::FrameThread::enterFrame();
        EXPECT_EQ(deletions, c.deletions);
        if (deletions) {
            EXPECT_EQ(deletedOn, std::this_thread::get_id());
        }
        exports::FrameThread::reset();
    }
    // The function captured locals of the loop body that no longer exist.
    config.askLater = nullptr;
}

TEST_F(HostActions, TheWebViewHoldsTheTipsUntilRemoved)
{
    host::callStatic(Platform, "showWebView",
                     "(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                     "Ljava/lang/String;Ljava/lang/String;DDD)V",
                     {true, std::string("Shoes"), std::string("Buy good shoes"), nullptr, nullptr, nullptr, nullptr,
                      std::string("Go!"), 87.0, 0.0, 0.0});
    // A reference into the shared object, so it must not be dereferenced once the page is removed.
    // Of the texts passed, one title and body pair is filled in and the null ones add no tips,
    // hence a single entry.
    const auto& view = desktop::PlatformUtilsTips::shared().webView();
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(view->programDetails);
    ASSERT_EQ(view->tips.size(), 1u);
    EXPECT_EQ(view->tips[0].second, "Buy good shoes");
    EXPECT_EQ(view->quote, "Go!");
    EXPECT_DOUBLE_EQ(view->top, 87);
    host::callStatic(Platform, "removeTipWebView", "()V");
    EXPECT_FALSE(desktop::PlatformUtilsTips::shared().webView().has_value());
}

} // namespace
