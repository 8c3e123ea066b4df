// velora tour on fresh folders: a picture of every screen in each screen class,
// each a PNG of the class's frame that is not one flat colour, all named by the
// contact sheet with their class and language; the sample data it leaves; and
// the flags it refuses with one line.

#include "ChildProgram.h"
#include "WorkoutTestBed.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ScreenClass {
    const char* name;
    const char* title;
    int width, height;
};

const ScreenClass kClasses[] = {
    {"small", "Small (320x480)", 320, 480},
    {"hdpi", "HDPI (480x800)", 480, 800},
    {"xhdpi", "XHDPI (720x1280)", 720, 1280},
};

const char* const kScreens[] = {
    "loader",
    "welcome",
    "main-menu",
    "main-menu-medal",
    "skip-ahead",
    "tip-locked",
    "pressed",
    "side-menu",
    "side-menu-signed-out",
    "run-settings-outdoor",
    "run-settings-indoor",
    "run-countdown",
    "run-stage",
    "run-locked",
    "run-finish-question",
    "run-settings-panel",
    "run-music-panel",
    "results-outdoor",
    "achievement",
    "results-indoor",
    "share",
    "share-autopost",
    "sharing",
    "history",
    "history-edit",
    "tips",
    "tip",
    "settings",
    "connect",
    "music-selector",
    "music-artists",
    "music-albums",
    "music-playlists",
    "music-player",
};

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Picture {
    bool read = false;
    int width = 0, height = 0;
    int colours = 0; // distinct pixel values, counted up to a few hundred
    double light = 0; // the share of near-white pixels
};

Picture readPicture(const fs::path& file)
{
    Picture picture;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture.read = true;
        picture.width = cairo_image_surface_get_width(surface);
        picture.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        std::set<uint32_t> seen;
        int sampled = 0, light = 0;
        for (int y = 0; y < picture.height; y += 3)
            for (int x = 0; x < picture.width; x += 3) {
                const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                if (seen.size() < 300)
                    seen.insert(pixel);
                ++sampled;
                light += ((pixel >> 16) & 0xff) > 220 && ((pixel >> 8) & 0xff) > 220 && (pixel & 0xff) > 220;
            }
        picture.colours = static_cast<int>(seen.size());
        picture.light = sampled ? static_cast<double>(light) / sampled : 0;
    }
    cairo_surface_destroy(surface);
    return picture;
}

class TourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = testsupport::makeTempFolder("velora-tour-test");
        ASSERT_FALSE(m_root.empty());
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    // The tour's own temporary data folders now in the temporary directory.
    static std::set<fs::path> tourDataFolders(const fs::path& temporary)
    {
        std::set<fs::path> found;
        for (const auto& entry : fs::directory_iterator(temporary))
            if (entry.path().filename().string().rfind("velora-tour-data-", 0) == 0)
                found.insert(entry.path());
        return found;
    }
    // Every picture of every class a PNG of the class's frame with something drawn,
    // and all of them named by the contact sheet under their class and language.
    void expectEveryScreen(const fs::path& shots, const std::string& language,
                           const std::vector<ScreenClass>& classes = {std::begin(kClasses), std::end(kClasses)})
    {
        for (const ScreenClass& screenClass : classes)
            for (const char* screen : kScreens) {
                const std::string name = std::string(screen) + "-" + screenClass.name + ".png";
                SCOPED_TRACE(name);
                const Picture picture = readPicture(shots / name);
                ASSERT_TRUE(picture.read) << "not a readable PNG";
                EXPECT_EQ(picture.width, screenClass.width);
                EXPECT_EQ(picture.height, screenClass.height);
                // A screen drawn is many colours; a blank or failed render is one or two.
                EXPECT_GT(picture.colours, 20);
                // A tip's text is the host's web view, drawn over the screen like the window
                // does; it goes with the tip, and no later screen shows it.
                if (std::string(screen) == "tip")
                    EXPECT_GT(picture.light, 0.5);
                else
                    EXPECT_LT(picture.light, 0.5);
            }
        const std::string html = readText(shots / "index.html");
        ASSERT_FALSE(html.empty());
        for (const ScreenClass& screenClass : classes) {
            for (const char* screen : kScreens) {
                const std::string name = std::string(screen) + "-" + screenClass.name + ".png";
                EXPECT_NE(html.find("src=\"" + name + "\""), std::string::npos) << name;
            }
            EXPECT_NE(html.find(std::string("<figcaption>") + screenClass.title + "<br>" + language + "</figcaption>"),
                      std::string::npos)
                << screenClass.title;
        }
        // Everything it links is beside it, and nothing comes from elsewhere.
        EXPECT_EQ(html.find("<script"), std::string::npos);
        EXPECT_EQ(html.find("http"), std::string::npos);
        EXPECT_EQ(html.find("src=\"/"), std::string::npos);
    }

    fs::path m_root;
};

TEST_F(TourTest, EnglishByDefaultWithTheSampleDataKeptInTheGivenFolder)
{
    const auto result = testsupport::ChildProgram::run(
        VELORA_PROGRAM, {"tour", "--shots", (m_root / "shots").string(), "--data", (m_root / "data").string()});
    ASSERT_EQ(result.code, 0) << result.err;
    expectEveryScreen(m_root / "shots", "English");
    for (const ScreenClass& screenClass : kClasses) {
        const fs::path store = m_root / "data" / screenClass.name / "logdb.sqlite";
        EXPECT_EQ(testsupport::rowCount(store, "traininglog"), 10) << screenClass.name;
        EXPECT_GT(testsupport::rowCount(store, "achievments_recieved"), 0) << screenClass.name;
    }
    int songs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(m_root / "data" / "music"))
        songs += entry.path().extension() == ".wav";
    EXPECT_GE(songs, 3);
    EXPECT_TRUE(fs::exists(m_root / "data" / "music" / "Tour mix.m3u"));
    // Signed in at a service, as velora account login leaves it.
    const std::string accounts = readText(m_root / "data" / "hdpi" / "accounts.json");
    EXPECT_NE(accounts.find("runkeeper"), std::string::npos) << accounts;
    EXPECT_NE(accounts.find("Alex Morgan"), std::string::npos) << accounts;
}

TEST_F(TourTest, AnotherLanguageIsDrawnAndNamedOverATemporaryFolder)
{
    // A temporary folder of this test's own, so tours run beside it do not count.
    const fs::path temporary = m_root / "tmp";
    fs::create_directories(temporary);
    setenv("TMPDIR", temporary.c_str(), 1);
    const fs::path shots = m_root / "shots-de";
    const auto result
        = testsupport::ChildProgram::run(VELORA_PROGRAM, {"tour", "--lang", "de", "--shots", shots.string()});
    unsetenv("TMPDIR");
    ASSERT_EQ(result.code, 0) << result.err;
    expectEveryScreen(shots, "Deutsch");
    // Without --data its temporary folder is gone.
    EXPECT_EQ(tourDataFolders(temporary), std::set<fs::path>{});
}

TEST_F(TourTest, OneFrameIsDrawnAndNamedBySize)
{
    const fs::path shots = m_root / "shots-tall";
    const auto result
        = testsupport::ChildProgram::run(VELORA_PROGRAM, {"tour", "--frame", "360x640", "--shots", shots.string(),
                                                          "--data", (m_root / "data").string()});
    ASSERT_EQ(result.code, 0) << result.err;
    expectEveryScreen(shots, "English", {{"360x640", "360x640", 360, 640}});
    // Only that frame.
    EXPECT_FALSE(fs::exists(shots / "main-menu-small.png"));
    EXPECT_FALSE(fs::exists(m_root / "data" / "hdpi"));
}

// The layout check over every language and phone frame, as the test command runs
// it: nothing found, every walk done, no picture drawn.
TEST_F(TourTest, EveryScreenReadsWellInEveryLanguageAndFrame)
{
    const auto result
        = testsupport::ChildProgram::run(VELORA_PROGRAM, {"tour", "--check", "--data", (m_root / "data").string()});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("no layout findings in 34 screens, 60 walks"), std::string::npos) << result.out;
    // The sample music has its covers; no screen is drawn.
    for (const auto& entry : fs::recursive_directory_iterator(m_root / "data"))
        for (const char* screen : kScreens)
            EXPECT_NE(entry.path().filename().string().rfind(std::string(screen) + "-", 0), 0u) << entry.path();
}

TEST_F(TourTest, OneLanguageAndFrameAreCheckedAlone)
{
    const auto result
        = testsupport::ChildProgram::run(VELORA_PROGRAM, {"tour", "--check", "--lang", "ru", "--frame", "360x640",
                                                          "--data", (m_root / "data").string()});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("in 34 screens, 1 walk\n"), std::string::npos) << result.out;
    EXPECT_TRUE(fs::exists(m_root / "data" / "360x640-ru" / "findings.txt"));
    EXPECT_FALSE(fs::exists(m_root / "data" / "360x640-de"));
}

TEST_F(TourTest, EveryLanguageSideBySideInOneSheet)
{
    const fs::path shots = m_root / "shots-all";
    const auto result = testsupport::ChildProgram::run(
        VELORA_PROGRAM, {"tour", "--lang", "all", "--frame", "360x640", "--shots", shots.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::string html = readText(shots / "index.html");
    const char* const languages[] = {"en", "fr", "de", "it", "es", "pt", "ru", "zh", "ko", "ja"};
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        // Each language's own sheet and pictures, and every screen of it in the shared sheet.
        EXPECT_TRUE(fs::exists(shots / language / "index.html"));
        for (const char* screen : kScreens) {
            const std::string picture = std::string(language) + "/" + screen + "-360x640.png";
            EXPECT_TRUE(fs::exists(shots / picture)) << picture;
            EXPECT_NE(html.find("src=\"" + picture + "\""), std::string::npos) << picture;
        }
    }
}

struct BadFlags {
    const char* name;
    std::vector<std::string> args; // ROOT is the test's folder
    const char* message;
};

TEST(TourFlags, AreRefusedWithOneClearLine)
{
    const fs::path root = testsupport::makeTempFolder("velora-tour-flags");
    std::ofstream(root / "file") << "not a folder";
    fs::create_directories(root / "used");
    std::ofstream(root / "used" / "logdb.sqlite") << "a runner's data";
    const BadFlags cases[] = {
        {"unknown language", {"--lang", "xx", "--shots", "ROOT/shots"}, "--lang xx: not a language code"},
        {"shots under a file", {"--shots", "ROOT/file/shots"}, "cannot write pictures there"},
        {"data in use", {"--shots", "ROOT/shots", "--data", "ROOT/used"}, "give an empty or new folder"},
        {"bad frame", {"--frame", "360by640", "--shots", "ROOT/shots"}, "--frame 360by640: give the frame in pixels"},
        {"no shots", {}, "--shots is required (or --check)"},
        {"check with shots", {"--check", "--shots", "ROOT/shots"}, "--check draws no pictures"},
        {"check in another language", {"--check", "--lang", "xx"}, "--lang xx: not a language code"},
    };
    for (const BadFlags& bad : cases) {
        SCOPED_TRACE(bad.name);
        std::vector<std::string> args = {"tour"};
        for (std::string arg : bad.args) {
            if (arg.rfind("ROOT", 0) == 0)
                arg = root.string() + arg.substr(4);
            args.push_back(arg);
        }
        const auto result = testsupport::ChildProgram::run(VELORA_PROGRAM, args);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find(bad.message), std::string::npos) << result.err;
        // The cause in one line, then the pointer to the help.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
        EXPECT_NE(result.err.find("\ntry 'velora tour --help'\n"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(root / "shots" / "index.html"));
    }
    // The runner's data is as it was.
    EXPECT_EQ(readText(root / "used" / "logdb.sqlite"), "a runner's data");
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

} // namespace
