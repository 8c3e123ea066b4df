#pragma once

// A workout engine on the simulation clock: a plan day of chosen stages in fresh
// database files, a registry host that records every call, and frames of 1/60 s.
// The GPS host is a fake whose last fix the test sets.

#include "data/DAO.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "stage/RefPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QEngine;

namespace enginetest {

struct Fix {
    double latitude = 0, longitude = 0, altitude = 0;
    double time = 0;
};

// Sound ids of the fixture's sounds table: kind k plays recording 100 + k.
constexpr int SoundIdBase = 100;

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stages as (kind, seconds); the plan day gets id 1 and position 4.
    void makeDay(const std::vector<std::pair<int, int>>& stages);
    QEngine* engine();
    DAO* dao() { return DAO::sharedObject(); }

    // Runs director frames of 1/60 s for about this long.
    void frames(double seconds);
    // Advances the clock with the director's animation stopped: no timer runs.
    void standStill(double seconds);
    // Starts the workout as the host's countdown and the event listener would.
    void start();

    // The cue kinds the host was asked to play, in order (first names only).
    std::vector<int> cueKinds() const;
    // All recorded playSound calls: (name, second name or "").
    std::vector<std::pair<std::string, std::string>> soundCalls() const;
    int callCount(const std::string& cls, const std::string& method) const;
    // Rows in the log store's tables.
    int rowCount(const std::string& table) const;

    // The fake GPS: the host's last fix (none until set) and its distances, which
    // are |dlat| x 100000 m so tests can add them up by hand.
    void setFix(std::optional<Fix> fix) { m_fix = fix; }
    // Sets the fix and calls the exported location callback, as the host does.
    void deliverFix(double latitude, double longitude);
    // The test host says its answer moved, as the desktop host does.
    void setAccuracy(std::optional<float> accuracy)
    {
        m_accuracy = accuracy;
        host::answersChanged();
    }

    stage::RefPtr<host::Registry> m_registry;
    std::filesystem::path m_dir;
    std::optional<Fix> m_fix;
    std::optional<float> m_accuracy;
};

} // namespace enginetest
