#pragma once

// Sharing on a fixture: fresh databases with plan day 1 (week 2, day 3), a
// recording registry host with files and dates, a view of a chosen frame, the
// screens registered (so the callbacks are installed), and time in frames of 1/60 s.

#include "SceneDriver.h"
#include "SceneGeometry.h"
#include "host/Registry.h"
#include "stage/Node.h"
#include "stage/RefPtr.h"
#include "stage/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class QTrainingLog;

namespace sharetest {

using testsupport::centreOf;

struct Point {
    double lat, lon, alt, time;
};

class SharingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void useFrame(int width, int height);
    void frames(double seconds);
    // A tap at a design point, through the view.
    void tap(stage::Point at);

    // Stores a workout of plan day 1 with one stage per list of points; returns its id.
    int storeWorkout(int distance, int duration, double stamp, const std::vector<std::vector<Point>>& stages);
    QTrainingLog* fullLog(int id);
    // The host calls of one method, in order.
    std::vector<host::Registry::Call> callsOf(const std::string& cls, const std::string& method) const;

    stage::RefPtr<host::Registry> m_registry;
    stage::RefPtr<stage::View> m_view;
    std::filesystem::path m_dir;
    testsupport::Finger m_finger;
};

} // namespace sharetest
