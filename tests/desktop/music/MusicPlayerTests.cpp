/*
 * Drives the music player the way the core does, through static Java-style calls that the host
 * registry routes to it, and checks queue, current song and output. A scan gives a library, a
 * choice of artist, album, playlist or shuffle builds a queue of track indexes, and play hands
 * files to an output, mostly a fake that records them. Ends of songs and the end of ducking take
 * effect when the frame loop pumps, so the tests call pump themselves. The player is one shared
 * object, which is why the fixture resets it around each test.
 */
#include "MusicTestLibrary.h"
#include "WorkoutTestBed.h"

#include "desktop/host/DesktopHostConfig.h"
#include "desktop/host/SdlMusicOutput.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/exports/Handlers.h"
#include "stage/AutoreleasePool.h"
#include "stage/SimulationClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;
constexpr const char* Sounds = "com/korvane/utils/SoundsAndroid";
// JNI descriptor shared by the calls that choose a queue: a string id and a boolean, returning
// nothing.
constexpr const char* WithId = "(Ljava/lang/String;Z)V";

// The music folder is made once for the suite; registry, output and change counter are new for
// each test.
class MusicPlayer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = testsupport::makeTempFolder("velora-music-player");
        made = musictest::makeLibrary(dir);
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    void SetUp() override
    {
        // Reset comes first, so that nothing of an earlier test is left in the shared player when
        // it is registered and given its output.
        music().reset();
        music().registerIn(*registry, config);
        host::setBackend(registry);
        auto fake = std::make_unique<musictest::FakeMusicOutput>();
        // The player takes ownership of the fake. This plain pointer is for looking inside and
        // must not be used once the player has been given another output.
        output = fake.get();
        music().setOutput(std::move(fake));
        // A fixed seed makes the shuffled orders the same in each run of the tests.
        music().setShuffleSeed(7);
        // The handler holds this fixture's address, so TearDown has to clear it before the fixture
        // goes away.
        exports::handlers().musicChanged = [this] { ++changes; };
    }
    void TearDown() override
    {
        music().reset();
        exports::handlers().musicChanged = nullptr;
        host::setBackend(nullptr);
        // The registry sits in the pool too; drained, the sanitizer build sees real leaks only.
        stage::AutoreleasePool::shared().drain();
    }
    // Waiting also adopts the finished library, so lists and queue can be used on return without a
    // pump.
    void scan(const fs::path& folder)
    {
        music().startScan(folder);
        ASSERT_TRUE(music().waitForScan(30));
    }
    static desktop::SoundsAndroidMusic& music() { return desktop::SoundsAndroidMusic::shared(); }

    // Goes through the registered backend and not the player's own C++ methods, so the method
    // names and signatures are tested along with the behaviour.
    host::Value call(const char* method, const char* signature, std::vector<host::Value> args = {})
    {
        return host::callStatic(Sounds, method, signature, std::move(args));
    }
    std::string song() { return call("getSongName", "(Z)Ljava/lang/String;", {false}).asString(); }
    bool playing() { return call("isMusicPlaying", "()Z").asBool(); }
    void toggle() { call("startPauseMusic", "(Z)V", {false}); }
    // The id the host gives a name in one of its lists.
    std::string idOf(const host::Value& list, const std::string& name)
    {
        for (const host::Value& entry : list.asList())
            if (entry["name"].asString() == name)
                return entry["id"].asString();
        ADD_FAILURE() << "no " << name;
        return "";
    }
    std::string artistId(const std::string& name) { return idOf(call("getArtists", "()[Ljava/util/HashMap;"), name); }
    std::string albumId(const std::string& artist, const std::string& name)
    {
        return idOf(call("getAlbumsForArtist", "(Ljava/lang/String;)[Ljava/util/HashMap;", {artistId(artist)}), name);
    }
    // The queue holds indexes into the current library's tracks, so it can be turned into titles
    // only once a scan has been adopted.
    std::vector<std::string> queueTitles()
    {
        std::vector<std::string> out;
        for (size_t i : music().queue())
            out.push_back(music().library()->tracks()[i].title);
        return out;
    }

    static inline fs::path dir;
    static inline musictest::TestLibrary made;
    stage::RefPtr<host::Registry> registry = host::Registry::create();
    desktop::DesktopHostConfig config;
    musictest::FakeMusicOutput* output = nullptr;
    int changes = 0;
};

TEST_F(MusicPlayer, ListsAnswerAsMapsOfIdAndNameInTheLibrarysOrder)
{
    scan(made.root);
    // Besides collecting the names, it checks that each entry has an id.
    auto names = [](const host::Value& list) {
        std::vector<std::string> out;
        for (const host::Value& entry : list.asList()) {
            EXPECT_FALSE(entry["id"].asString().empty());
            out.push_back(entry["name"].asString());
        }
        return out;
    };
    EXPECT_EQ(names(call("getArtists", "()[Ljava/util/HashMap;")),
              (std::vector<std::string>{"Ann", "bob", "Unknown artist"}));
    EXPECT_EQ(names(call("getPlaylists", "()[Ljava/util/HashMap;")),
              (std::vector<std::string>{"Mix", "\xc3\x89vening"}));
    EXPECT_EQ(names(call("getAlbumsForArtist", "(Ljava/lang/String;)[Ljava/util/HashMap;", {artistId("Ann")})),
              (std::vector<std::string>{"First", "Second"}));
    // An id that names no artist gives an empty list.
    EXPECT_TRUE(call("getAlbumsForArtist", "(Ljava/lang/String;)[Ljava/util/HashMap;", {"nobody"}).asList().empty());
}

TEST_F(MusicPlayer, NextWrapsFromTheLastSongAndPreviousStaysOnTheFirst)
{
    scan(made.root);
    call("setArtist", WithId, {artistId("Ann"), false});
    ASSERT_EQ(queueTitles(), (std::vector<std::string>{"Morning", "Noon", "Evening"}));
    EXPECT_FALSE(playing()) << "a new queue does not start by itself";
    toggle();
    EXPECT_TRUE(playing());
    EXPECT_EQ(song(), "Morning");

    struct Step {
        const char* method;
        const char* song;
    };
    // From Morning: back stays there, forward gives Noon, then Evening, then wraps to Morning, and
    // two more steps back stay on it.
    const Step steps[] = {{"toPreviousSong", "Morning"}, {"toNextSong", "Noon"},        {"toNextSong", "Evening"},
                          {"toNextSong", "Morning"},     {"toPreviousSong", "Morning"}, {"toPreviousSong", "Morning"}};
    for (const Step& step : steps) {
        call(step.method, "()V");
        EXPECT_EQ(song(), step.song) << step.method;
    }
    // One start from the toggle and six from the steps.
    EXPECT_EQ(output->played.size(), 7u) << "each move while playing starts the song it lands on, the first again too";
    EXPECT_EQ(call("getArtistName", "(Z)Ljava/lang/String;", {false}).asString(), "Ann");
}

TEST_F(MusicPlayer, AlbumsPlaylistsAndShuffleBuildTheirQueues)
{
    scan(made.root);
    call("setAlbum", WithId, {albumId("Ann", "Second"), false});
    EXPECT_EQ(queueTitles(), (std::vector<std::string>{"Evening"}));
    std::string mix = idOf(call("getPlaylists", "()[Ljava/util/HashMap;"), "Mix");
    call("setPlaylist", WithId, {mix, false});
    EXPECT_EQ(queueTitles(), (std::vector<std::string>{"Noon", "Alone"}));

    call("setShuffleAll", "()V");
    std::vector<std::string> shuffled = queueTitles();
    // The shuffled order is not known beforehand, so a sorted copy is compared; this shows that no
    // song is missing or doubled.
    std::vector<std::string> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Alone", "Evening", "Morning", "Noon", "untagged"}))
        << "every song once";
    bool differs = false;
    // Five songs have 120 orders, so a new shuffle can by chance equal the first. Up to five more
    // are tried before the test fails.
    for (int i = 0; i < 5 && !differs; ++i) {
        call("setShuffleAll", "()V");
        differs = queueTitles() != shuffled;
    }
    EXPECT_TRUE(differs) << "shuffling again gives another order";

    // The same call with true instead of false: the order is left open here, so the titles are
    // sorted before comparing.
    call("setArtist", WithId, {artistId("Ann"), true});
    std::vector<std::string> ann = queueTitles();
    std::sort(ann.begin(), ann.end());
    EXPECT_EQ(ann, (std::vector<std::string>{"Evening", "Morning", "Noon"}));

    // A choice that names nothing of this library empties the queue and stops the music.
    toggle();
    ASSERT_TRUE(playing());
    call("setPlaylist", WithId, {"gone", false});
    EXPECT_TRUE(music().queue().empty());
    EXPECT_FALSE(playing());
    EXPECT_EQ(song(), "");
}

TEST_F(MusicPlayer, PlayAndPauseWithNothingChosen)
{
    scan(made.root);
    toggle();
    EXPECT_FALSE(playing()) << "an empty queue has nothing to play";
    EXPECT_TRUE(output->played.empty());
    // Moving on in an empty queue must be harmless: there is no song, and so no name and no
    // picture.
    call("toNextSong", "()V");
    call("toPreviousSong", "()V");
    EXPECT_EQ(song(), "");
    EXPECT_TRUE(call("getAlbumImage", "(ZII)[B", {false, 10, 10}).isNull());

    // The device player's own queue is, on the desktop, the whole library.
    call("startPauseMusic", "(Z)V", {true});
    EXPECT_TRUE(playing());
    EXPECT_EQ(music().queue().size(), 5u);
    // Pausing and resuming act on the song already loaded, so the count of started songs stays at
    // one.
    toggle();
    EXPECT_FALSE(playing());
    EXPECT_TRUE(output->paused);
    toggle();
    EXPECT_FALSE(output->paused) << "resumed, not started again";
    EXPECT_EQ(output->played.size(), 1u);
}

TEST_F(MusicPlayer, ASongThatEndsByItselfMovesOnAndTellsTheCoreOnTheFrameLoop)
{
    scan(made.root);
    call("setAlbum", WithId, {albumId("Ann", "First"), false});
    toggle();
    // The thread is joined before the checks, so the report has surely been made and what holds
    // the song back is the missing pump.
    ASSERT_EQ(song(), "Morning");
    // The sound card reports the end on its own thread; nothing moves until the frame loop pumps.
    std::thread([this] { output->onFinished(); }).join();
    EXPECT_EQ(song(), "Morning");
    EXPECT_EQ(changes, 0);
    music().pump();
    EXPECT_EQ(song(), "Noon");
    EXPECT_EQ(changes, 1);
    output->onFinished();
    music().pump();
    EXPECT_EQ(song(), "Morning") << "after the last song the music goes on from the first";
    EXPECT_TRUE(playing());
    EXPECT_EQ(changes, 2);
    // The title alone would not show that the file was handed to the output again.
    EXPECT_EQ(output->played.back(), (made.root / "Ann/First/01.flac").string());

    // An end reported after a pause changes nothing.
    toggle();
    // Such a report can still arrive when a song ends just as the user pauses; taking it would
    // move a paused player on.
    output->onFinished();
    music().pump();
    EXPECT_EQ(song(), "Morning");
    EXPECT_EQ(changes, 2);
}

TEST_F(MusicPlayer, FollowingTheSimulationClockASongEndsWhenItsLengthHasPassedOnIt)
{
    scan(made.root);
    music().followSimulationClock(true);
    call("setAlbum", WithId, {albumId("Ann", "First"), false});
    auto& clock = stage::SimulationClock::shared();
    // The clock is set before play is pressed, so the song's start is measured from a known time.
    clock.reset(1700000000.0);
    toggle();
    ASSERT_EQ(song(), "Morning");
    const double length = music().current()->seconds;
    // With a length of nothing the steps below would not move the clock at all, so the test stops
    // here.
    ASSERT_GT(length, 0.1);
    // Each step: seconds on the clock, whether the player is toggled before them, the song after.
    const struct {
        // Given as a share of the song's length, which the loop multiplies in: 0.6 of it plays, 5
        // lengths pass while paused, 0.3 more makes 0.9, and 0.15 more makes 1.05, past the end.
        double seconds;
        bool toggleFirst;
        const char* song;
        int changes;
    } steps[] = {
        {0.6, false, "Morning", 0},
        {5.0, true, "Morning", 0}, // paused: the clock runs, the song does not
        {0.3, true, "Morning", 0}, // resumed: 0.9 of it played
        {0.15, false, "Noon", 1}, // ended on the clock, not on any report of the output
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.seconds);
        // The toggle comes before the clock moves, so the whole step is spent in the new state:
        // the first one pauses, the second resumes.
        if (step.toggleFirst)
            toggle();
        clock.advance(length * step.seconds);
        music().pump();
        EXPECT_EQ(song(), step.song);
        EXPECT_EQ(changes, step.changes);
    }
    // The output's own report is not what ends a song then.
    output->onFinished();
    music().pump();
    EXPECT_EQ(song(), "Noon");
    EXPECT_EQ(changes, 1);
}

TEST_F(MusicPlayer, ASongTheOutputCannotPlayIsPassedOver)
{
    scan(made.root);
    call("setAlbum", WithId, {albumId("Ann", "First"), false});
    // The fake turns down the files in this set. Morning is refused when play is pressed, so the
    // player goes straight on to Noon.
    output->refuse.insert((made.root / "Ann/First/01.flac").string());
    toggle();
    EXPECT_EQ(song(), "Noon");
    EXPECT_TRUE(playing());
    // Now both songs of the album are refused. The search for the next one has to end after going
    // round the queue instead of circling for ever.
    output->refuse.insert((made.root / "Ann/First/02.wav").string());
    call("toNextSong", "()V");
    EXPECT_FALSE(playing()) << "nothing of the queue plays";
}

TEST_F(MusicPlayer, WithoutAFolderThePlayerNeverPlays)
{
    // No scan was ever started here, so there is no library for the choice to wait for.
    call("setShuffleAll", "()V");
    toggle();
    EXPECT_FALSE(playing());
    music().pump();
    EXPECT_FALSE(playing());
    EXPECT_TRUE(output->played.empty());
}

TEST_F(MusicPlayer, AChoiceMadeWhileTheScanRunsWaitsForIt)
{
    // Until the frame loop adopts the scan, lists are empty and the choice is kept.
    music().startScan(made.root);
    EXPECT_TRUE(call("getArtists", "()[Ljava/util/HashMap;").asList().empty());
    call("setShuffleAll", "()V");
    toggle();
    // Playing is reported as soon as play is pressed, though no file has reached the output yet.
    EXPECT_TRUE(playing());
    EXPECT_TRUE(output->played.empty());
    ASSERT_TRUE(music().waitForScan(30));
    EXPECT_EQ(music().queue().size(), 5u);
    EXPECT_EQ(output->played.size(), 1u) << "play pressed before the scan ended plays now";
}

// A page scans on its one thread, at start and again after the runner adds songs:
// the lists follow at once and the stored choice's queue is rebuilt on the new
// library, from its first song.
TEST_F(MusicPlayer, AScanOnTheFrameLoopTakesEffectAtOnceAndAgainAfterSongsAreAdded)
{
    // A folder of its own, since songs are added to it below and the shared library must stay as
    // it is.
    const fs::path folder = dir / "page-music";
    fs::remove_all(folder);
    fs::create_directories(folder);
    music().scanNow(folder);
    EXPECT_TRUE(music().isScanned());
    EXPECT_TRUE(call("getArtists", "()[Ljava/util/HashMap;").asList().empty());
    call("setShuffleAll", "()V");
    toggle();
    // Unlike a choice made during a scan, play is not kept waiting here: the scan is done and
    // found nothing.
    EXPECT_FALSE(playing()) << "nothing to play yet";

    // Making Ann/First makes Ann too, which the copy of Ann/Second needs: copying a folder creates
    // that folder but not its parents.
    fs::create_directories(folder / "Ann/First");
    fs::copy(made.root / "Ann/Second", folder / "Ann/Second");
    fs::copy_file(made.root / "Ann/First/02.wav", folder / "Ann/First/02.wav");
    music().scanNow(folder);
    call("setArtist", WithId, {artistId("Ann"), false});
    toggle();
    // Morning's file is not there yet, so the album begins with its second song.
    ASSERT_EQ(song(), "Noon");
    call("toNextSong", "()V");
    ASSERT_EQ(song(), "Evening");
    const int changesBefore = changes;

    // The tone has no tags, so it goes to the unknown artist and not into Ann's queue, although it
    // lies in her album's folder.
    ASSERT_TRUE(musictest::writeTone(folder / "Ann/First/00.wav", 0.2, 400));
    fs::copy_file(made.root / "Ann/First/01.flac", folder / "Ann/First/01.flac");
    music().scanNow(folder);
    // Evening was playing when the folder was scanned again. Its place is not kept: the queue is
    // rebuilt from the stored choice of Ann, now with Morning at its head, and goes on playing
    // from there.
    EXPECT_EQ(queueTitles(), (std::vector<std::string>{"Morning", "Noon", "Evening"}));
    EXPECT_TRUE(playing());
    EXPECT_EQ(song(), "Morning") << "the queue starts over on the new library";
    EXPECT_EQ(output->played.back(), (folder / "Ann/First/01.flac").string());
    EXPECT_EQ(changes, changesBefore + 1) << "the core hears of the new song";
    EXPECT_EQ(call("getArtists", "()[Ljava/util/HashMap;").asList().size(), 2u) << "the untagged song's artist";
}

TEST_F(MusicPlayer, AMissingFolderGivesEmptyListsAndSilence)
{
    scan(dir / "no-such-folder");
    EXPECT_TRUE(call("getArtists", "()[Ljava/util/HashMap;").asList().empty());
    EXPECT_TRUE(call("getPlaylists", "()[Ljava/util/HashMap;").asList().empty());
    call("setShuffleAll", "()V");
    // The device player's queue, the whole library, is empty as well, so this way of starting
    // finds nothing either.
    call("startPauseMusic", "(Z)V", {true});
    EXPECT_FALSE(playing());
    EXPECT_EQ(song(), "");
}

TEST_F(MusicPlayer, TheMusicStepsBackWhileACuePlays)
{
    scan(made.root);
    call("startPauseMusic", "(Z)V", {true});
    // Sixty seconds is far longer than the test takes, so the pump below surely comes while the
    // cue is still on.
    music().duckFor(60);
    EXPECT_FLOAT_EQ(output->volume, desktop::SoundsAndroidMusic::DuckedVolume);
    music().pump();
    EXPECT_FLOAT_EQ(output->volume, desktop::SoundsAndroidMusic::DuckedVolume) << "the cue still plays";

    // The player starts afresh, as the sixty seconds of the first cue would otherwise keep the
    // music down.
    music().reset();
    auto fake = std::make_unique<musictest::FakeMusicOutput>();
    output = fake.get();
    music().setOutput(std::move(fake));
    // A cue of no length is over at once, yet the volume stays down until the pump, which is where
    // it is brought back.
    music().duckFor(0);
    EXPECT_FLOAT_EQ(output->volume, desktop::SoundsAndroidMusic::DuckedVolume);
    music().pump();
    EXPECT_FLOAT_EQ(output->volume, 1.0f) << "back once the cue is over";
}

// The output is opened when a song first plays, once, even when it could not be
// opened; until then choosing, listing and a cue open nothing.
TEST_F(MusicPlayer, TheOutputOpensWhenASongFirstPlays)
{
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "opens" : "cannot open");
        // Each round begins with a bare player: the reset is followed by registering again, and an
        // opener takes the place of the fixture's ready-made output.
        music().reset();
        music().registerIn(*registry, config);
        int opened = 0;
        musictest::FakeMusicOutput* out = nullptr;
        // Counts how often it is asked and, in the second round, returns nothing, as a machine
        // without sound would.
        music().setOutputOpener([&]() -> std::unique_ptr<desktop::MusicOutput> {
            ++opened;
            if (!opens)
                return nullptr;
            auto fake = std::make_unique<musictest::FakeMusicOutput>();
            out = fake.get();
            return fake;
        });
        scan(made.root);
        call("setArtist", WithId, {artistId("Ann"), false});
        call("getPlaylists", "()[Ljava/util/HashMap;");
        // The cue begins before there is any output, so the player has to remember the lowered
        // volume and apply it when one is opened.
        music().duckFor(60);
        music().pump();
        EXPECT_EQ(opened, 0) << "nothing played yet";

        toggle();
        EXPECT_TRUE(playing());
        EXPECT_EQ(opened, 1);
        if (opens) {
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(out->played.size(), 1u);
            EXPECT_FLOAT_EQ(out->volume, desktop::SoundsAndroidMusic::DuckedVolume) << "opened under a cue";
        }
        // The next song is a second start; the two toggles pause and resume it, which adds none. A
        // failed opening must not be tried again at any of these steps.
        call("toNextSong", "()V");
        toggle();
        toggle();
        EXPECT_EQ(opened, 1) << "opened once, whatever came of it";
        EXPECT_EQ(song(), "Noon") << "the player goes on without an output too";
        if (opens) {
            EXPECT_EQ(out->played.size(), 2u);
        }
    }
}

TEST_F(MusicPlayer, TheCoverComesScaledToTheSizeAsked)
{
    scan(made.root);
    call("setAlbum", WithId, {albumId("Ann", "First"), false});
    host::Value cover = call("getAlbumImage", "(ZII)[B", {false, 35, 20});
    ASSERT_EQ(cover.type(), host::Value::Type::Bytes);
    // 35 by 20 pixels of four bytes each, 2800 bytes.
    EXPECT_EQ(cover.asBytes().size(), 35u * 20 * 4);
    call("setAlbum", WithId, {albumId("bob", "Solo"), false});
    // This album's song has no picture in it or beside it, so the answer is null and not an empty
    // or blank image.
    EXPECT_TRUE(call("getAlbumImage", "(ZII)[B", {false, 35, 20}).isNull());
}

// The real sound path: SDL2_mixer on the dummy driver plays in real time into
// nothing, so a fifth of a second of tone ends by itself.
TEST_F(MusicPlayer, SdlMixerPlaysEachFormatToItsEnd)
{
    std::string error;
    auto sdl = desktop::SdlMusicOutput::open(false, error);
    ASSERT_TRUE(sdl) << error;
    // The fixture's fake is replaced here, so its output pointer is not to be used in the rest of
    // this test.
    music().setOutput(std::move(sdl));
    scan(made.root);
    call("setArtist", WithId, {artistId("Ann"), false}); // FLAC, WAV, Ogg
    toggle();
    ASSERT_TRUE(playing());
    // A limit on real time: if a song never reports its end, the test fails after ten seconds
    // instead of hanging.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (changes < 3 && std::chrono::steady_clock::now() < until) {
        // The mixer only reports an end; it is the pump that starts the next song, so without it
        // the loop would wait in vain.
        music().pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Three ends lead from Morning over Noon and Evening back to Morning, so each format has been
    // played through once.
    EXPECT_EQ(changes, 3) << "each of the three songs ended and the next began";
    EXPECT_EQ(song(), "Morning");
}

TEST_F(MusicPlayer, AnMp3IsReadTaggedAndPlayedToItsEnd)
{
    // A separate folder keeps the MP3 out of the shared library and makes it the one song of the
    // queue.
    const fs::path folder = dir / "mp3";
    ASSERT_TRUE(musictest::writeSilentMp3(folder / "quiet.mp3", 8, "Quiet", "Cleo"));
    std::string error;
    auto sdl = desktop::SdlMusicOutput::open(false, error);
    ASSERT_TRUE(sdl) << error;
    music().setOutput(std::move(sdl));
    scan(folder);
    ASSERT_EQ(music().library()->tracks().size(), 1u);
    EXPECT_EQ(music().library()->tracks()[0].artist, "Cleo");
    call("setShuffleAll", "()V");
    toggle();
    ASSERT_EQ(song(), "Quiet");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (changes < 1 && std::chrono::steady_clock::now() < until) {
        music().pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A queue of one song wraps onto itself, so the title stays Quiet; the change count is what
    // shows that the end was reached.
    EXPECT_EQ(changes, 1) << "the song ended by itself and began again";
    EXPECT_TRUE(playing());
}

} // namespace
