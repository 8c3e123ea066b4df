#pragma once

// The diagnostic log: plain lines, printf-style. Tests capture lines with a sink.
//
//   stage::log("frame width %f", width);
//   auto capture = stage::Log::capture();   // lines go to capture->lines() too

#include <cstdarg>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

// Text from a file or the user, safe to log to a terminal: control bytes (ESC
// above all), C1 controls and bytes that are not UTF-8 become \xNN; a backslash
// becomes \\ so that the escapes stay readable. Valid UTF-8 stays as it is.
std::string printable(std::string_view text);

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Replaces where lines go (stderr by default); an empty sink silences the log.
    static void setSink(Sink sink);
    static void resetSink();
    static void write(std::string_view line);

    // Collects lines while alive, restoring the previous sink afterwards.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<std::string>& lines() const { return m_lines; }
        bool contains(std::string_view fragment) const;

    private:
        std::vector<std::string> m_lines;
        Sink m_previous;
    };
    static std::unique_ptr<Capture> capture() { return std::make_unique<Capture>(); }

private:
    friend class Capture;
    static Sink& sink();
};

} // namespace stage
