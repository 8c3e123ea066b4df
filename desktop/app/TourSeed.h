#pragma once

// What velora tour shows the screens with, made by the tour itself so every run
// starts from the same data: a small tagged music folder, and in a started app's
// store a profile with a Facebook name, ten workouts (outdoor ones with a route,
// some indoor), the medals they earned, and accounts at Facebook and Runkeeper.
//
//   writeTourMusic(folder);             // before the session starts; throws TourSeedError
//   TourWorkouts sample = seedTourStore();   // once the store is open

#include <filesystem>
#include <stdexcept>
#include <string>

class TourSeedError : public std::runtime_error {
public:
    explicit TourSeedError(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

struct TourWorkouts {
    int outdoorLogId = 0; // a stored workout with a route and a gold medal
    int indoorLogId = 0; // one without positions
    int nextTrainingId = 0; // the plan day after the ten
};

// Two artists, three albums of short WAV tones with their tags and a cover.jpg,
// and a playlist "Tour mix".
void writeTourMusic(const std::filesystem::path& folder);
// The desktop host's accounts in a data folder, before the app starts.
void seedTourAccounts(const std::filesystem::path& dataFolder);
TourWorkouts seedTourStore();
