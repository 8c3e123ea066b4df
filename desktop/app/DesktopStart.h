#pragma once

// DesktopStart: the start-up every velora command shares, so that a general
// option means the same to each: the diagnostic log (--log, --verbose), the host
// log, the language, the data folder and the desktop host over it. openStore()
// adds the store for the commands that read or write it without the app's own
// start-up (run, history). Ending it lets go of the host and the logs.
//
//   DesktopStart start;
//   start.begin(options);            // throws OptionError or CommandError
//   DAO& dao = start.openStore();     // throws CommandError

#include "SessionOptions.h"

#include "desktop/host/DesktopHostConfig.h"
#include "desktop/host/HostLog.h"
#include "host/Registry.h"
#include "stage/RefPtr.h"

#include <fstream>
#include <memory>
#include <string>
#include <utility>

class DAO;
namespace stage {
class Window;
}

// A window of the frame size when there is a display, nullptr when there is none;
// a display that is there but cannot be opened throws CommandError (--headless
// never asks).
std::unique_ptr<stage::Window> openWindowOrFail(const std::string& title, std::pair<int, int> frame);

class DesktopStart {
public:
    DesktopStart();
    ~DesktopStart();
    DesktopStart(const DesktopStart&) = delete;
    DesktopStart& operator=(const DesktopStart&) = delete;

    // The checks that need nothing started (language, data folder name), then the
    // logs, the texts' language and the host.
    void begin(const SessionOptions& options);
    // Makes the data folder, provides the packaged databases, repairs a damaged log
    // and opens the store. A repair is reported on stdout.
    DAO& openStore();

    desktop::DesktopHostConfig& config() { return m_config; }
    const std::string& dataDirectory() const { return m_config.dataDirectory; }

private:
    desktop::DesktopHostConfig m_config;
    std::ofstream m_logFile;
    desktop::HostLog m_hostLog;
    stage::RefPtr<host::Registry> m_registry;
    bool m_begun = false;
};
