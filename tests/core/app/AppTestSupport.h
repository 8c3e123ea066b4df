#pragma once

// Shared set-up of the shell's scene tests: a registry host whose writable folder is
// a fresh temporary folder, the packaged databases of the build, and a process that
// can be "started" again on the same folder. Time moves only in 1/60 s frames.

#include "SqlQuery.h"
#include "app/AppDelegate.h"
#include "host/Registry.h"
#include "stage/Log.h"
#include "stage/RefPtr.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

// An application object that counts its steps and otherwise does what the app does.
class CountingApp : public AppDelegate {
public:
    void postProcessFinished() override
    {
        ++postProcessFinishedCalls;
        AppDelegate::postProcessFinished();
    }
    int postProcessFinishedCalls = 0;
};

std::vector<uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// One value of a query as text, with the bare C API.
using testsupport::queryValue;
void execSql(const std::filesystem::path& file, const std::string& sql);

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new process on the same data folder: no application object, no store, a
    // pristine director. The host keeps its methods.
    void restartProcess();
    // The host's renderer initialisation at a frame size: the first one launches.
    CountingApp* start(int width = 480, int height = 800);
    // Runs the main loop for so many seconds of 1/60 s frames.
    void run(double seconds);
    // Runs until the start-up has opened the main menu.
    void runPastStartUp() { run(3.1); }
    double now() const;

    std::filesystem::path file(const std::string& name) const { return folder / name; }
    CountingApp* app() const;

    std::filesystem::path folder;
    stage::RefPtr<host::Registry> registry;
    std::unique_ptr<stage::Log::Capture> log;
};

} // namespace apptest
