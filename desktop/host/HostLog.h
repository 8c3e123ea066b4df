#pragma once

// HostLog: every host call and every callback as one JSON line, so a scripted run
// can be checked afterwards:
//   {"t":12.5,"kind":"call","class":"com/korvane/utils/SoundsAndroid","method":"playSound","args":["run",null,80]}
// "t" is the simulation clock's elapsed seconds; "kind" is "call" (core to host) or
// "callback" (host to core); a call that found no host method adds "missing":true.
// Lines are flushed as they are written, so a run that dies keeps its log.
//
//   desktop::HostLog log;
//   if (!log.open("run/host.jsonl")) ...;
//   log.install();                         // until destroyed or uninstall()

#include "host/Value.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class HostLog {
public:
    HostLog() = default;
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    // Truncates the file; false (with a log line) when it cannot be written.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    // Becomes the bridge's call listener and the callbacks' listener.
    void install();
    void uninstall();

    void write(std::string_view kind, std::string_view classPath, std::string_view method,
               const std::vector<host::Value>& args, bool missing = false);

    // One line of the log, without the newline (also used by the tests).
    static std::string line(double t, std::string_view kind, std::string_view classPath, std::string_view method,
                            const std::vector<host::Value>& args, bool missing);

private:
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    bool m_installed = false;
};

} // namespace desktop
