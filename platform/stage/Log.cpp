/*
 * Formats printf-style messages and hands each finished line to one process-wide sink. log
 * forwards to logv, which ends in Log::write; a Capture swaps the sink for as long as it lives.
 * The line break is added by the default sink, not by write. write escapes nothing either, so
 * callers pass outside text through printable first.
 */
#include "stage/Log.h"

#include <cstdio>
#include <cstdlib>

namespace stage {

namespace {
// The precision bounds the read, as a string_view need not end in a null.
void writeStderr(std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); }
} // namespace

Log::Sink& Log::sink()
{
    // Built on first use, so a line logged while other statics are being constructed still finds a
    // sink.
    static Sink current = writeStderr;
    return current;
}

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::resetSink() { sink() = writeStderr; }

void Log::write(std::string_view line)
{
    if (auto& s = sink())
        s(line);
}

std::string printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    auto escape = [&out](unsigned char byte) {
        static const char* digits = "0123456789abcdef";
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 15];
    };
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7f) {
            escape(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence, or its first byte escaped.
        const size_t length = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
        // Length 0 marks a byte that cannot start a sequence, such as 80, c0 or f5. The size test
        // comes first so that a sequence cut off by the end of the text is not read past it.
        bool whole = length > 0 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        // The second byte rules out overlong forms (e0, f0), surrogates (ed) and values above
        // U+10FFFF (f4). For example, ed a0 80 would be U+D800.
        if (whole && length >= 3) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            whole = !((c == 0xe0 && second < 0xa0) || (c == 0xed && second > 0x9f) || (c == 0xf0 && second < 0x90)
                      || (c == 0xf4 && second > 0x8f));
        }
        // U+0080 to U+009F are controls too (U+009B starts an escape sequence).
        if (whole && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0)
            whole = false;
        // Only one byte is consumed, so the scan resumes at the next one: c2 9b gives \xc2, then
        // \x9b, as 9b alone has length 0.
        if (!whole) {
            escape(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void logv(const char* format, va_list args)
{
    char buffer[1024];
    // Formatting uses up a va_list, so the first pass takes a copy and leaves args for a possible
    // second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0)
        return;
    // n leaves out the terminator: 1023 characters still fit, while 1024 need the second pass with
    // 1025 bytes.
    if (static_cast<size_t>(n) < sizeof buffer) {
        Log::write(std::string_view(buffer, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<size_t>(n));
    Log::write(big);
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

// The sink holds this, and the destructor puts back the sink found here, so nested captures must
// end in reverse order of creation. The earlier sink sees the lines only while the environment
// variable is set.
Log::Capture::Capture()
    : m_previous(Log::sink())
{
    Log::setSink([this, prev = m_previous](std::string_view line) {
        m_lines.emplace_back(line);
        if (std::getenv("VELORA_LOG_ECHO") && prev)
            prev(line);
    });
}

Log::Capture::~Capture() { Log::setSink(m_previous); }

bool Log::Capture::contains(std::string_view fragment) const
{
    for (auto& line : m_lines)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace stage
