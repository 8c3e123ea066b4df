// The desktop host of the sharing and fitness services: accounts in the data
// folder, the outbox's records and route files, and the chosen failures.

#include "SharingFixture.h"

#include "ChildProgram.h"
#include "SchemaCheck.h"

#include "data/DAO.h"
#include "desktop/host/DesktopHostConfig.h"
#include "desktop/host/RouteFiles.h"
#include "desktop/host/SocialAccounts.h"
#include "desktop/host/SocialServices.h"
#include "engine/ConnectedSystems.h"
#include "engine/FacebookWorker.h"
#include "screens/connect/ConnectController.h"
#include "stage/Director.h"
#include "stage/Scene.h"
#include "stage/SimulationClock.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <sstream>

namespace fs = std::filesystem;

namespace sharetest {
namespace {

// Reads the bytes as they are, so line ends and UTF-8 text stay unchanged. A file that cannot be
// opened gives an empty string.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the desktop host's real service code against the test's own data folder. A test signs an
// account in through SocialAccounts, stores workouts, then connects or posts as the app does and
// lets the clock run. What the host did is read from the files under outbox, one folder for each
// service, and from the DAO's marks. Chosen failures, a file size limit and folders placed in the
// way make single steps fail.
class OutboxTests : public SharingFixture {
protected:
    void SetUp() override
    {
        // The base SetUp comes first: the data folder and the registry used below are its work.
        SharingFixture::SetUp();
        m_config.dataDirectory = m_dir.string();
        // Registered after the base fixture, so that the desktop host answers the calls. A later
        // test sets askLater on m_config after this point and expects it to take effect, so the
        // host must go on seeing this same object.
        desktop::SocialServices::shared().registerIn(*m_registry, m_config);
    }

    // The extension is given with its dot, as std::filesystem reports it.
    std::vector<fs::path> outbox(const std::string& service, const std::string& extension) const
    {
        std::vector<fs::path> files;
        std::error_code ec;
        // With an error code a missing folder gives an empty list instead of an exception; tests
        // rely on this when nothing was posted.
        for (const auto& entry : fs::directory_iterator(m_dir / "outbox" / service, ec))
            if (entry.path().extension() == extension)
                files.push_back(entry.path());
        // Directory order is unspecified, so the list is sorted to make it repeatable.
        std::sort(files.begin(), files.end());
        return files;
    }

    void connect(SocialNetworksTypes network)
    {
        stage::RefPtr<stage::Scene> scene = ConnectController::scene();
        stage::Director::sharedDirector()->runWithScene(scene);
        frames(1.0 / 60);
        dynamic_cast<ConnectController*>(scene->getChildren().front().get())->connectPressed(network);
        // Six seconds cover the login, the messages and the posts of the few workouts these tests
        // store.
        frames(6);
    }

    // A track with a point every 5 seconds. Both coordinates change from point to point, and a
    // route of 30 starts at 1700000100 and ends at 1700000245.
    std::vector<Point> route(int count) const
    {
        std::vector<Point> points;
        for (int i = 0; i < count; ++i)
            points.push_back({52.5 + i * 0.0002, 13.25 + i * 0.0001, 34 + i * 0.1, 1700000100.0 + i * 5});
        return points;
    }

    desktop::DesktopHostConfig m_config;
};

TEST_F(OutboxTests, AConnectedServiceGetsEveryWorkoutAsItsRecordAndTheRouteAsGpxAndTcx)
{
    desktop::SocialAccounts(m_dir).login("runkeeper", {"Ann", "ann@example.org", true, ""});
    const int indoor = storeWorkout(0, 600, 1700000000, {{}});
    // Two stages of 30 and 12 points, so a reader that finds the whole track must report 42.
    const int outdoor = storeWorkout(1523, 1805, 1700001000.5, {route(30), route(12)});

    connect(SocialNetworkRunkeeper);

    const auto records = outbox("runkeeper", ".json");
    ASSERT_EQ(records.size(), 2u);
    for (int id : {indoor, outdoor}) {
        SCOPED_TRACE(id);
        const auto file = std::find_if(records.begin(), records.end(), [id](const fs::path& p) {
            // The dash belongs to the suffix: without it, looking for workout 1 would also match a
            // file ending in 11.
            const std::string suffix = std::string(1, '-').append(std::to_string(id));
            return p.stem().string().ends_with(suffix);
        });
        ASSERT_NE(file, records.end());
        const auto written = nlohmann::json::parse(readText(*file));
        // Both sides are parsed before they are compared, so key order and spacing do not matter.
        // The expected side is built from the record the app makes for the same workout.
        const auto expected = nlohmann::json::parse(
            desktop::SocialServices::toJson(host::Value(ConnectedSystems::runkeeperRecord(fullLog(id)))));
        EXPECT_EQ(written, expected);
        EXPECT_TRUE(DAO::sharedObject()->isLogSocialShared(id, SocialNetworkRunkeeper));
    }
    // Exactly one route file, so taking the first entry below is sure to give the outdoor workout.
    ASSERT_EQ(outbox("runkeeper", ".gpx").size(), 1u) << "the indoor workout has no route";
    const struct {
        fs::path file;
        const char* reader;
    } routes[] = {{outbox("runkeeper", ".gpx").at(0), "gpx"}, {outbox("runkeeper", ".tcx").at(0), "gtrnctr"}};
    for (const auto& r : routes) {
        SCOPED_TRACE(r.reader);
        // With --noout the parser prints nothing but errors, and exit code 0 means the file is
        // well-formed XML.
        const auto lint = testsupport::ChildProgram::run("/usr/bin/xmllint", {"--noout", r.file.string()});
        EXPECT_EQ(lint.code, 0) << lint.err;
        // An independent program reads the track and prints it as comma-separated text, one line
        // for a point, so lost points show up as a wrong line count: 43 lines are expected.
        const auto read = testsupport::ChildProgram::run(
            "/usr/bin/gpsbabel", {"-t", "-i", r.reader, "-f", r.file.string(), "-o", "unicsv", "-F", "-"});
        ASSERT_EQ(read.code, 0) << read.err;
        EXPECT_EQ(std::count(read.out.begin(), read.out.end(), '\n'), 1 + 42) << "a header and every point";
    }
}

// A workout paused between its stages: the posted TCX's laps start at their first
// points, and both route files pass the formats' schemas.
TEST_F(OutboxTests, PostedRoutesFollowThePausesAndValidate)
{
    desktop::SocialAccounts(m_dir).login("runkeeper", {"Ann", "ann@example.org", true, ""});
    // The second stage is shifted as a whole, by 30 times 5 seconds plus the pause of 120. It
    // therefore starts at 1700000370, well after the first stage's last point at 1700000245.
    std::vector<Point> afterPause = route(12);
    for (Point& p : afterPause)
        p.time += 150 + 120; // the first stage's 30 points and a two-minute pause
    storeWorkout(1523, 300, 1700000100, {route(30), afterPause});

    connect(SocialNetworkRunkeeper);

    ASSERT_EQ(outbox("runkeeper", ".tcx").size(), 1u);
    const fs::path tcx = outbox("runkeeper", ".tcx").at(0);
    // The checker returns its complaint as text, so an empty string means that the file follows
    // the schema.
    EXPECT_EQ(testsupport::SchemaCheck::validateFile(tcx.string(), testsupport::SchemaCheck::kTcx), "");
    EXPECT_EQ(testsupport::SchemaCheck::validateFile(outbox("runkeeper", ".gpx").at(0).string(),
                                                     testsupport::SchemaCheck::kGpx),
              "");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(tcx.c_str()));
    int laps = 0;
    for (auto lap : doc.child("TrainingCenterDatabase").child("Activities").child("Activity").children("Lap")) {
        SCOPED_TRACE(laps++);
        // The child lookup returns the first match, so this compares the lap's start with its own
        // first point. A lap start taken from the workout's start would fail on the second lap.
        EXPECT_STREQ(lap.attribute("StartTime").value(), lap.child("Track").child("Trackpoint").child_value("Time"));
    }
    // Two stages give two laps; the count also catches a path of element names that matches
    // nothing, where the loop would check nothing.
    EXPECT_EQ(laps, 2);
}

TEST_F(OutboxTests, AChosenPostFailureWritesNothingAndMarksNothing)
{
    desktop::SocialAccounts(m_dir).login("fitbit", {"Ann", "", true, ""});
    std::string error;
    // A failure is named as service and step joined by a colon. This one leaves the login working,
    // so the test gets as far as the post.
    ASSERT_TRUE(desktop::SocialServices::shared().addFailure("fitbit:post", &error));
    const int id = storeWorkout(1000, 600, 1700000000, {{}});
    connect(SocialNetworkFitbit);
    EXPECT_TRUE(DAO::sharedObject()->isSocialNetworkAuthorized(SocialNetworkFitbit)) << "the login worked";
    EXPECT_FALSE(DAO::sharedObject()->isLogSocialShared(id, SocialNetworkFitbit));
    EXPECT_TRUE(outbox("fitbit", ".json").empty());

    // One entry for each way to be refused: no step, an unknown step, an unknown service and an
    // empty service name.
    for (const char* bad : {"fitbit", "fitbit:upload", "myspace:post", ":post"})
        EXPECT_FALSE(desktop::SocialServices::shared().addFailure(bad, &error)) << bad;
}

// No room for the records: the post fails and the outbox holds no empty or half
// record or route (a file size limit fails the writes as a full disk does).
TEST_F(OutboxTests, AFullDiskLeavesNoEmptyRecordsAndMarksNothing)
{
    desktop::SocialAccounts(m_dir).login("runkeeper", {"Ann", "ann@example.org", true, ""});
    const int id = storeWorkout(1523, 1805, 1700001000.5, {route(30)});
    // Made beforehand, so that the walk over the outbox at the end has a folder to open even if no
    // file was written.
    fs::create_directories(m_dir / "outbox" / "runkeeper");
    // Going over the size limit raises SIGXFSZ, whose default action ends the process. Ignored,
    // the write returns an error that the host can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    getrlimit(RLIMIT_FSIZE, &was);
    rlimit tiny = was;
    // Just the soft limit is lowered; the hard limit stays, so the old value can be put back
    // without special rights.
    tiny.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    connect(SocialNetworkRunkeeper);
    // The limit holds for the whole process, so it is lifted before the checks; otherwise it would
    // also cut off files written later.
    setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_FALSE(DAO::sharedObject()->isLogSocialShared(id, SocialNetworkRunkeeper));
    for (const auto& entry : fs::recursive_directory_iterator(m_dir / "outbox")) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().string());
        // An empty file would mean that a failed write had still been given a record's or a
        // route's place.
        EXPECT_GT(entry.file_size(), 0u);
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << "nothing left aside";
    }
}

TEST_F(OutboxTests, WithoutAnAccountOrWithAFailedLoginTheServiceStaysUnconnected)
{
    // First without an account at all; the second half signs one in and makes the login itself
    // fail, which must end the same way.
    connect(SocialNetworkMapMyRun);
    EXPECT_FALSE(DAO::sharedObject()->isSocialNetworkAuthorized(SocialNetworkMapMyRun));

    desktop::SocialAccounts(m_dir).login("mapmyrun", {"Ann", "", true, ""});
    std::string error;
    ASSERT_TRUE(desktop::SocialServices::shared().addFailure("mapmyrun:login", &error));
    connect(SocialNetworkMapMyRun);
    EXPECT_FALSE(DAO::sharedObject()->isSocialNetworkAuthorized(SocialNetworkMapMyRun));
}

TEST_F(OutboxTests, TheFacebookStoryKeepsEmojiAndQuotesOfItsMessage)
{
    desktop::SocialAccounts(m_dir).login("facebook", {"Zo\xC3\xAB", "", true, ""});
    const int id = storeWorkout(1523, 1805, 1700000000, {route(5)});
    // Quotes, backslashes, multi-byte characters and markup together: each needs its own care when
    // written as JSON, and none may be changed or escaped twice.
    const std::string message
        = "\"Quoted\" \xF0\x9F\x8F\x83\xE2\x80\x8D\xE2\x99\x80\xEF\xB8\x8F it's \\done\\ <b>&amp;</b>";
    FacebookWorker::postTrainingEnd(fullLog(id), message);
    frames(1);
    const auto records = outbox("facebook", ".json");
    ASSERT_EQ(records.size(), 1u);
    const auto story = nlohmann::json::parse(readText(records[0]));
    // Compared after parsing, so the JSON escapes are undone and the text must equal the original
    // byte for byte.
    EXPECT_EQ(story["message"], message);
    EXPECT_EQ(story["action"], "me/runvelorafree:finish");
    EXPECT_EQ(story["object"], FacebookWorker::trainingObjectUrl(fullLog(id)));
    EXPECT_EQ(story["logId"], id);
    EXPECT_TRUE(DAO::sharedObject()->isLogSocialShared(id, SocialNetworkFacebook));
    EXPECT_EQ(outbox("facebook", ".gpx").size(), 1u);
}

TEST_F(OutboxTests, APostIsInTheOutboxWholeOrNotAtAll)
{
    desktop::SocialAccounts(m_dir).login("facebook", {"Ann", "", true, ""});
    const struct {
        const char* name;
        const char* blocked; // a folder already where this file of the post goes
        // Three files make a post: the record, the GPX and the TCX. If one of them cannot be
        // placed, none may stay.
        size_t files;
        bool shared;
    } cases[] = {
        {"whole", nullptr, 3, true},
        {"the last route cannot be placed", ".gpx", 0, false},
        {"the first route cannot be placed", ".tcx", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new workout for each case gives a new name, so files and marks of an earlier case
        // cannot be counted here.
        const int id = storeWorkout(1523, 1805, 1700000000, {route(5)});
        // The name a post of this second gets: the clock's UTC time without separators.
        std::string stem;
        // Worked out right before the post with no frames in between, since the name depends on
        // the clock's current second. The floor drops the fraction.
        for (char ch : desktop::RouteFiles::utcTime(std::floor(stage::SimulationClock::shared().now())))
            if (ch != '-' && ch != ':')
                stem += ch;
        stem += "-workout-" + std::to_string(id);
        const fs::path folder = m_dir / "outbox" / "facebook";
        // A file cannot be renamed over a folder, and the entry inside keeps the folder from being
        // removed as an empty one.
        if (c.blocked)
            fs::create_directories(folder / (stem + c.blocked) / "in-the-way");
        FacebookWorker::postTrainingEnd(fullLog(id), std::string("run"));
        frames(1);
        size_t files = 0;
        // The blocking folder has the same stem as the post, so the test for a regular file keeps
        // it out of the count.
        for (const auto& entry : fs::directory_iterator(folder))
            files += entry.path().stem() == stem && entry.is_regular_file();
        EXPECT_EQ(files, c.files) << "the record, its GPX and its TCX";
        EXPECT_EQ(DAO::sharedObject()->isLogSocialShared(id, SocialNetworkFacebook), c.shared);
        // Looks at the outbox itself, one level above the service folders, where a name starting
        // with a dot would be a leftover of an unfinished post.
        for (const auto& entry : fs::directory_iterator(m_dir / "outbox"))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left aside: " << entry.path();
    }
}

TEST_F(OutboxTests, AFacebookLoginStoresTheProfileAndWritesItsPicture)
{
    const std::string name = "\xC3\x89lodie \"Run\" O'Brien";
    // Tried first with no account, so the check after the second attempt cannot pass on a name
    // that was already stored.
    FacebookWorker::makeLogin();
    frames(1);
    EXPECT_NE(DAO::sharedObject()->getFbName(), std::optional<std::string>(name)) << "no account: no login";
    EXPECT_FALSE(FacebookWorker::isAuthorised());

    desktop::SocialAccounts(m_dir).login("facebook", {name, "elodie@example.org", true, ""});
    EXPECT_TRUE(FacebookWorker::isAuthorised());
    FacebookWorker::makeLogin();
    // No frame has run since the call, so the profile must not be there yet.
    EXPECT_NE(DAO::sharedObject()->getFbName(), std::optional<std::string>(name)) << "the answer comes later";
    frames(1);
    EXPECT_EQ(DAO::sharedObject()->getFbName(), name);
    EXPECT_TRUE(FacebookWorker::avatarSaved());
    EXPECT_EQ(FacebookWorker::getFbIconPath(), (m_dir / "fbimage.png").string());
}

// The page's dialog answers after the host call has returned: only a yes signs in.
TEST_F(OutboxTests, AFacebookLoginAskedLaterSignsInWhenAnsweredYes)
{
    // The no comes first: it must leave nothing behind, as the second round again expects not to
    // be signed in before its answer.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        std::function<void(std::optional<bool>)> answer;
        std::string asked;
        m_config.askLater = [&](const std::string& title, const std::string& confirm, const std::string&,
                                std::function<void(std::optional<bool>)> later) {
            asked = title + " / " + confirm;
            // The callback is stored and the function returns, so the host call ends with the
            // question still open; the test answers it later.
            answer = std::move(later);
        };
        FacebookWorker::makeLogin();
        frames(1);
        ASSERT_TRUE(answer) << "asked";
        EXPECT_TRUE(asked.starts_with("Log in to facebook as ")) << asked;
        EXPECT_FALSE(FacebookWorker::isAuthorised()) << "nothing before the answer";
        answer(yes);
        frames(1);
        EXPECT_EQ(FacebookWorker::isAuthorised(), yes);
        // The host signs in as the computer's user.
        const char* user = std::getenv("USER");
        // The same choice as the expected sign-in name: the USER variable if it is set and not
        // empty, otherwise a fixed name.
        const std::string name = user && *user ? user : "Velora Runner";
        // Comparing the match with yes covers both rounds: after a no the stored name must differ,
        // after a yes it must be equal.
        EXPECT_EQ(DAO::sharedObject()->getFbName() == std::optional<std::string>(name), yes)
            << "the profile comes with a yes only";
    }
    // The function refers to variables of the loop body that no longer exist, so it must not stay
    // in the configuration.
    m_config.askLater = nullptr;
}

TEST_F(OutboxTests, ADamagedAccountsFileIsMovedAsideAndReadAsEmpty)
{
    std::ofstream(m_dir / "accounts.json") << "{\"accounts\": [not json";
    desktop::SocialAccounts accounts(m_dir);
    std::string error;
    // A load that reports success must have taken the damaged file away; whether a copy was kept
    // is checked separately below.
    EXPECT_FALSE(accounts.load(&error) && fs::exists(m_dir / "accounts.json"));
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(m_dir))
        keptAside = keptAside || entry.path().filename().string().starts_with("accounts.damaged-");
    EXPECT_TRUE(keptAside);
    EXPECT_FALSE(accounts.account("facebook"));
    // Signing in must work straight after the damage, starting from an empty list of accounts.
    EXPECT_TRUE(accounts.login("twitter", {"Ann", "", true, ""}, &error)) << error;
    // A new object has to read the file again, so this shows that the login reached the disk.
    EXPECT_TRUE(desktop::SocialAccounts(m_dir).isSignedIn("twitter"));
}

} // namespace
} // namespace sharetest
