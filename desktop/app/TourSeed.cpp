#include "TourSeed.h"

#include "data/AchievmentTypes.h"
#include "data/DAO.h"
#include "data/QGPSLog.h"
#include "data/QTraining.h"
#include "data/QTrainingExercise.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/SaveOutcome.h"
#include "data/SocialNetworksTypes.h"
#include "desktop/host/SocialAccounts.h"
#include "stage/SimulationClock.h"

#include <fileref.h>
#include <tag.h>

#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int SampleRate = 22050;
constexpr double DayLength = 86400;
// A park loop near the city centre; each outdoor workout runs round it.
constexpr double ParkLatitude = 48.1372, ParkLongitude = 11.5756;
// Used both to look up the plan's days and to mark the stored logs, so the two refer to the same
// plan.
constexpr int PlanType = 1;

struct Song {
    const char* artist;
    const char* album;
    const char* title;
    unsigned track;
    int frequency;
};

const Song kSongs[] = {
    {"Nora Vale", "Morning Laps", "First Light", 1, 440}, {"Nora Vale", "Morning Laps", "Easy Pace", 2, 494},
    {"Nora Vale", "Long Road", "Hill Repeats", 1, 523},   {"The Striders", "Cadence", "One Eighty", 1, 587},
    {"The Striders", "Cadence", "Cool Down", 2, 659},
};

// Writes the lowest byte first: 22050 is 0x5622, so four bytes come out as 22 56 00 00. Higher
// bytes that do not fit the count are dropped.
void writeLittleEndian(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// One second of a soft tone, 16-bit mono PCM.
void writeTone(const fs::path& file, int frequency)
{
    const uint32_t frames = SampleRate;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of
    // the data header and the samples. Here that is 36 + 44100 = 44136.
    writeLittleEndian(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    // The format chunk: its length 16, then PCM, one channel, the sample rate, bytes per second,
    // bytes per frame and bits per sample. The rates must agree: 22050 frames of 2 bytes make
    // 44100 bytes a second.
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2);
    writeLittleEndian(out, 1, 2);
    writeLittleEndian(out, SampleRate, 4);
    writeLittleEndian(out, SampleRate * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    out.write("data", 4);
    writeLittleEndian(out, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double sample = 0.2 * std::sin(2 * M_PI * frequency * i / SampleRate);
        // The peak is 0.2 * 32767, about 6553. Going through int16_t keeps the two's complement
        // bits of negative samples, so -1 is written as ff ff.
        writeLittleEndian(out, static_cast<uint16_t>(static_cast<int16_t>(sample * 32767)), 2);
    }
    if (!out)
        throw TourSeedError("cannot write " + file.string());
}

void tag(const fs::path& file, const Song& song)
{
    // TagLib opens an existing file, so the tone has to be written and closed before this.
    TagLib::FileRef ref(file.c_str());
    if (ref.isNull() || !ref.tag())
        throw TourSeedError("cannot tag " + file.string());
    // TagLib reads plain char strings as Latin-1 unless told otherwise, hence the explicit UTF-8.
    ref.tag()->setTitle(TagLib::String(song.title, TagLib::String::UTF8));
    ref.tag()->setArtist(TagLib::String(song.artist, TagLib::String::UTF8));
    ref.tag()->setAlbum(TagLib::String(song.album, TagLib::String::UTF8));
    ref.tag()->setTrack(song.track);
    if (!ref.save())
        throw TourSeedError("cannot tag " + file.string());
}

// A two-colour square, one colour pair an album.
void writeCover(const fs::path& file, int seed)
{
    constexpr int Side = 128;
    std::vector<uint8_t> pixels(Side * Side * 3);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            uint8_t* p = &pixels[(y * Side + x) * 3];
            // Diagonal bands 32 pixels wide, shifted by 20 pixels for each seed.
            const bool band = (x + y + seed * 20) % 64 < 32;
            // The three albums use seeds 0 to 2. Up to seed 3 the channels stay within a byte; at
            // seed 4 green would be 280 and wrap to 24.
            p[0] = static_cast<uint8_t>(band ? 230 : 40 + seed * 60);
            p[1] = static_cast<uint8_t>(band ? 120 + seed * 40 : 60);
            p[2] = static_cast<uint8_t>(band ? 40 : 200 - seed * 50);
        }
    if (!stbi_write_jpg(file.c_str(), Side, Side, 3, pixels.data(), 90))
        throw TourSeedError("cannot write " + file.string());
}

QGPSLog* point(double latitude, double longitude, double time, double metres)
{
    auto* p = QGPSLog::create();
    p->setLatitude(latitude);
    p->setLongitude(longitude);
    p->setAltitude(520);
    p->setTimeStamp(time);
    p->setDistanceFromPrevious(metres);
    p->setSpeed(0);
    return p;
}

// A stage's route: points every 10 s round the park loop, at its pace.
stage::Array<QGPSLog>* route(double start, int seconds, int metres, double& angle)
{
    constexpr double Radius = 0.004; // degrees of latitude, about 450 m
    constexpr double Circumference = 2 * M_PI * 450;
    auto* points = stage::Array<QGPSLog>::create();
    const int steps = std::max(1, seconds / 10);
    const double step = metres / static_cast<double>(steps);
    for (int i = 0; i <= steps; ++i) {
        if (i > 0)
            angle += 2 * M_PI * step / Circumference;
        points->add(point(ParkLatitude + Radius * std::sin(angle), ParkLongitude + Radius * 1.5 * std::cos(angle),
                          start + i * 10.0, i > 0 ? step : 0));
    }
    return points;
}

bool isRunning(ExerciseTypes kind) { return kind == ExerciseTypeRun || kind == ExerciseTypeJog; }

} // namespace

void writeTourMusic(const fs::path& folder)
{
    std::error_code ec;
    // The error is not looked at here: without the folder the cover cannot be written, and that
    // throws.
    fs::create_directories(folder, ec);
    std::ofstream playlist(folder / "Tour mix.m3u", std::ios::binary);
    playlist << "#EXTM3U\n";
    int albumSeed = 0;
    std::string lastAlbum;
    for (const Song& song : kSongs) {
        const fs::path dir = folder / song.artist / song.album;
        fs::create_directories(dir, ec);
        if (lastAlbum != song.album) {
            writeCover(dir / "cover.jpg", albumSeed++);
            lastAlbum = song.album;
        }
        const fs::path file = dir / (std::string(song.title) + ".wav");
        writeTone(file, song.frequency);
        tag(file, song);
        // One song an album, as a path relative to the playlist with forward slashes, e.g. Nora
        // Vale/Morning Laps/First Light.wav.
        if (song.track == 1)
            playlist << fs::relative(file, folder).generic_string() << '\n';
    }
    if (!playlist)
        throw TourSeedError("cannot write the playlist in " + folder.string());
}

void seedTourAccounts(const fs::path& dataFolder)
{
    desktop::SocialAccounts accounts(dataFolder);
    std::string error;
    desktop::SocialAccounts::Account runner;
    runner.name = "Alex Morgan";
    runner.email = "alex@example.org";
    for (const char* service : {"facebook", "runkeeper"})
        if (!accounts.login(service, runner, &error))
            throw TourSeedError(std::string("cannot sign in at ") + service + ": " + error);
}

// Needs an open store that holds the plan. Throws at the first day it cannot find or save, leaving
// the workouts stored before it.
TourWorkouts seedTourStore()
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        throw TourSeedError("the store did not open");
    dao->updateFbProfile(std::string("100001"), std::string("Alex Morgan"), std::string("alex@example.org"),
                         std::string("04/12/1990"));
    // What the app keeps of a login at a fitness service.
    dao->setSocialNetworkAuthorized(SocialNetworkRunkeeper);

    constexpr int Workouts = 10;
    TourWorkouts sample;
    const double now = stage::SimulationClock::shared().now();
    double angle = 0;
    for (int sequence = 0; sequence < Workouts; ++sequence) {
        QTraining* day = dao->getTraining(PlanType, sequence);
        if (!day)
            throw TourSeedError("the plan has no day " + std::to_string(sequence + 1));
        // Every third workout was on the treadmill; one fell short of its plan.
        const bool indoor = sequence % 3 == 2;
        // The fifth workout alone stops at 80 percent, which also costs it the medal below.
        const double percent = sequence == 4 ? 80 : 100;
        // Workouts are two days apart: the first began 20 days before now, the last 2 days before.
        const double start = now - (Workouts - sequence) * 2 * DayLength;
        stage::RefPtr<QTrainingLog> log = QTrainingLog::create();
        log->settrainingId(day->getId());
        log->settrainingType(PlanType);
        log->setSequenceNum(sequence);
        log->setTimeStamp(start);
        log->setPercentCompleted(percent);
        auto* stages = stage::Array<QTrainingExerciseLog>::create();
        int duration = 0, distance = 0;
        double t = start;
        stage::Array<QTrainingExercise>* plan = dao->getExercisesForTraining(day->getId());
        for (size_t i = 0; plan && i < plan->count(); ++i) {
            QTrainingExercise* exercise = plan->at(i);
            // Whole-number arithmetic: 300 seconds at 80 percent are 240, and walking at 1.4 m/s
            // makes that 336 metres. A full minute's run at 2.7 m/s gives 162.
            const int seconds = exercise->getDuration() * static_cast<int>(percent) / 100;
            const int metres = seconds * (isRunning(exercise->getExerciseType()) ? 27 : 14) / 10;
            // This variable does not hide the namespace in stage::Array below, since a name before
            // the double colon is looked up without variables.
            auto* stage = QTrainingExerciseLog::create();
            stage->setExerciseId(exercise->getId());
            stage->setExerciseType(exercise->getExerciseType());
            stage->setDuration(seconds);
            stage->setDistance(metres);
            stage->setRepeats(1);
            // An indoor stage gets an empty list, not null, and leaves the loop's angle as it was.
            stage->setGpsData(indoor ? stage::Array<QGPSLog>::create() : route(t, seconds, metres, angle));
            stages->add(stage);
            t += seconds;
            duration += seconds;
            distance += metres;
        }
        log->setExersises(stages);
        log->setDuration(duration);
        log->setDistance(distance);
        const SaveOutcome saved = dao->saveTraining(log);
        if (!saved.complete())
            throw TourSeedError("workout " + std::to_string(sequence + 1) + ": " + saved.describe());
        // Workouts 2, 6 and 10 earn silver, the other complete ones gold.
        if (percent >= 100)
            dao->addAchievment(day->getId(), sequence % 4 == 1 ? SilverAchievment : GoldAchievment);
        // Later workouts overwrite earlier ids, so the ninth ends up as the indoor sample and the
        // eighth, the last outdoor one with gold, as the outdoor sample.
        if (indoor)
            sample.indoorLogId = log->getId();
        else if (percent >= 100 && sequence % 4 != 1)
            sample.outdoorLogId = log->getId();
    }
    // Days count from zero, so index 10 is the eleventh day. Without one the id stays 0.
    if (QTraining* next = dao->getTraining(PlanType, Workouts))
        sample.nextTrainingId = next->getId();
    return sample;
}
