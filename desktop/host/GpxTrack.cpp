/*
 * Streams GPX text through an expat parser and turns each accepted track point into a GpxFix. load
 * and parse both cut their input into chunks and push them through Reader::feed; expat then calls
 * start, text and end, which gather one point at a time and append it to the track's vector when
 * its element closes. The first fault leaves a reason in m_error, which stops the parse, makes
 * feed return false and discards the partial track. Points may not go back in time, so a finished
 * track is ordered by time and duration can simply subtract its ends.
 */
#include "desktop/host/GpxTrack.h"

#include <expat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace desktop {

namespace {

// The longest text kept from a <time>, <ele> or <hdop>: anything longer is not a
// value, and a huge text node must not grow a buffer.
constexpr size_t MaxValueLength = 128;
// Read size when streaming a file: the whole file is never in memory.
constexpr size_t ChunkSize = 64 * 1024;

// A decimal number, whatever the process's locale; blanks around it are allowed.
bool readNumber(const std::string& text, double& out)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (begin < end && blank(*begin))
        ++begin;
    while (end > begin && blank(end[-1]))
        --end;
    // from_chars takes a minus but no leading plus, so "+5" has to be handed over as "5".
    if (begin < end && *begin == '+')
        ++begin;
    double v = 0;
    auto [stop, ec] = std::from_chars(begin, end, v, std::chars_format::general);
    // from_chars stops without an error at the first character it cannot use, so "12abc" is caught
    // by comparing stop with end. It also accepts "nan" and "inf", which the finite test turns
    // away. On failure out keeps its old value.
    if (ec != std::errc() || stop != end || begin == end || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Local names, so files with or without a namespace prefix read alike.
const char* localName(const XML_Char* name)
{
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// A bit of the file for a message: one line, so control characters become "?".
std::string quoted(const std::string& text)
{
    std::string out = text.substr(0, 40);
    // The cast matters: where char is signed, the bytes of a non-ASCII UTF-8 letter are negative
    // and would otherwise count as below 0x20.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return "\"" + out + "\"";
}

bool is(const XML_Char* name, const char* local) { return std::strcmp(localName(name), local) == 0; }

// Whole digits from text[at], exactly count of them.
bool digits(const std::string& text, size_t at, size_t count, int& out)
{
    if (at + count > text.size())
        return false;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    out = v;
    return true;
}

// The streaming reader: the tree is never built, only the fixes are kept. The
// nesting is followed with counters, so a deep file costs no stack.
class Reader {
public:
    explicit Reader(GpxTrack::Fixes& fixes)
        : m_fixes(fixes)
        , m_parser(XML_ParserCreate(nullptr))
    {
        if (!m_parser)
            return;
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &Reader::start, &Reader::end);
        XML_SetCharacterDataHandler(m_parser, &Reader::text);
    }
    ~Reader()
    {
        if (m_parser)
            XML_ParserFree(m_parser);
    }
    // Expat holds this as its user data and the destructor frees the parser, so a copy would free
    // it twice and its callbacks would still reach the first reader.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // False with error set; last marks the end of the input.
    bool feed(const char* data, size_t size, bool last)
    {
        if (!m_parser) {
            m_error = "out of memory";
            return false;
        }
        if (XML_Parse(m_parser, data, static_cast<int>(size), last ? 1 : 0) != XML_STATUS_OK) {
            // A stop requested by fail also surfaces here as a parse error. The reason it stored
            // is the useful one, so expat's own message is used when there is none.
            if (m_error.empty())
                m_error = std::string("not valid XML (") + XML_ErrorString(XML_GetErrorCode(m_parser)) + " at byte "
                          + std::to_string(XML_GetCurrentByteIndex(m_parser)) + ")";
            return false;
        }
        if (last && m_fixes.empty()) {
            m_error = "no track points (<trkpt>) in the file";
            return false;
        }
        return true;
    }
    const std::string& error() const { return m_error; }

private:
    enum class Field { None, Time, Elevation, Hdop };

    void fail(std::string reason)
    {
        if (failed())
            return;
        m_error = std::move(reason);
        // XML_FALSE makes the stop final rather than a pause, so XML_Parse returns an error and
        // feed needs no separate check for a fault found in a handler.
        XML_StopParser(m_parser, XML_FALSE);
    }
    // Expat may still call back after a stop; nothing is read past the first fault.
    bool failed() const { return !m_error.empty(); }
    std::string where() const { return "track point " + std::to_string(m_pointNumber); }

    static void start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        auto* reader = static_cast<Reader*>(self);
        if (!reader->failed())
            reader->onStart(name, attributes);
    }
    static void end(void* self, const XML_Char*)
    {
        auto* reader = static_cast<Reader*>(self);
        if (!reader->failed())
            reader->onEnd();
    }
    static void text(void* self, const XML_Char* s, int length)
    {
        auto* reader = static_cast<Reader*>(self);
        if (!reader->failed())
            reader->onText(s, static_cast<size_t>(length));
    }

    void onStart(const XML_Char* name, const XML_Char** attributes)
    {
        // Counted before any test here, and taken back last in onEnd, so both handlers see the
        // same depth for the same element.
        ++m_depth;
        if (m_depth == 1) {
            if (!is(name, "gpx"))
                fail("not a GPX document (no <gpx> root element)");
            m_chain = 1;
            return;
        }
        if (m_pointDepth) {
            // Inside a point only its own children count, the first of each name.
            if (m_depth != m_pointDepth + 1)
                return;
            if (is(name, "time") && !m_hasTime)
                m_field = Field::Time;
            else if (is(name, "ele") && !m_hasElevation)
                m_field = Field::Elevation;
            else if (is(name, "hdop") && !m_hasHdop)
                m_field = Field::Hdop;
            m_value.clear();
            m_valueTooLong = false;
            return;
        }
        // Points are read under the root through any chain of <trk> and <trkseg>.
        if (m_depth != m_chain + 1)
            return;
        if (is(name, "trk") || is(name, "trkseg")) {
            m_chain = m_depth;
        } else if (is(name, "trkpt")) {
            beginPoint(attributes);
        }
    }

    void beginPoint(const XML_Char** attributes)
    {
        // Counted before the point is checked, across all segments, so messages number points from
        // 1 in file order and a faulty point has its own number.
        ++m_pointNumber;
        m_pointDepth = m_depth;
        // Start from defaults, or a point without <ele> or <hdop> would inherit the values of the
        // one before.
        m_fix = GpxFix();
        m_hasTime = m_hasElevation = m_hasHdop = false;
        bool lat = false, lon = false;
        for (size_t i = 0; attributes[i] && attributes[i + 1]; i += 2) {
            if (std::strcmp(attributes[i], "lat") == 0)
                lat = readNumber(attributes[i + 1], m_fix.latitude);
            else if (std::strcmp(attributes[i], "lon") == 0)
                lon = readNumber(attributes[i + 1], m_fix.longitude);
        }
        if (!lat || !lon || std::fabs(m_fix.latitude) > 90 || std::fabs(m_fix.longitude) > 180)
            fail(where() + " has no valid lat/lon");
    }

    void onText(const XML_Char* s, size_t length)
    {
        if (m_field == Field::None || m_valueTooLong)
            return;
        // Expat may deliver one text in several pieces, so the limit applies to their sum: with
        // 100 bytes held, a piece of 40 would make 140, and the whole value is marked too long
        // instead of being cut to fit.
        if (m_value.size() + length > MaxValueLength) {
            m_valueTooLong = true;
            return;
        }
        m_value.append(s, length);
    }

    void onEnd()
    {
        if (m_field != Field::None && m_depth == m_pointDepth + 1)
            endField();
        else if (m_pointDepth && m_depth == m_pointDepth)
            endPoint();
        // With <gpx>, <trk> and <trkseg> open m_chain is 3, so a <trkpt> counts at depth 4.
        // Another element at depth 4 leaves the chain at 3, and a <trkpt> inside it, at depth 5,
        // is passed over. Closing an element shortens the chain only when its depth equals
        // m_chain.
        if (m_depth == m_chain)
            --m_chain;
        --m_depth;
    }

    // An unreadable time ends the parse, while an unreadable elevation or hdop is ignored. Its
    // flag then stays false, so a later sibling of the same name in the same point can still
    // supply the value.
    void endField()
    {
        Field field = m_field;
        m_field = Field::None;
        if (field == Field::Time) {
            m_hasTime = true;
            auto t = m_valueTooLong ? std::nullopt : GpxTrack::parseTime(m_value);
            if (!t) {
                fail(where() + " has an unreadable time " + quoted(m_value));
                return;
            }
            m_fix.time = *t;
            return;
        }
        double v;
        if (m_valueTooLong || !readNumber(m_value, v))
            return;
        if (field == Field::Elevation) {
            m_hasElevation = true;
            m_fix.altitude = v;
        } else if (v >= 0) {
            m_hasHdop = true;
            // The dilution is a bare factor, scaled here by 5 metres: an hdop of 1.2 gives an
            // accuracy of 6. A negative one never gets here, and accuracy keeps its -1.
            m_fix.accuracy = static_cast<float>(v * 5.0);
        }
    }

    void endPoint()
    {
        m_pointDepth = 0;
        // This has to come before the order check: without a <time>, m_fix.time is still the
        // default 0 and would be reported as an earlier point.
        if (!m_hasTime) {
            fail(where() + " has no <time>; a replay needs a time on every fix");
            return;
        }
        // Equal times pass, so several fixes may share one second.
        if (!m_fixes.empty() && m_fix.time < m_fixes.back().time) {
            fail(where() + " is earlier than the point before it");
            return;
        }
        m_fixes.push_back(m_fix);
    }

    GpxTrack::Fixes& m_fixes;
    XML_Parser m_parser;
    std::string m_error;
    size_t m_depth = 0;
    // The deepest element of the root, <trk>, <trkseg> chain now open.
    size_t m_chain = 0;
    // The open <trkpt>'s depth, 0 outside one.
    size_t m_pointDepth = 0;
    size_t m_pointNumber = 0;
    GpxFix m_fix;
    bool m_hasTime = false, m_hasElevation = false, m_hasHdop = false;
    Field m_field = Field::None;
    std::string m_value;
    bool m_valueTooLong = false;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

// For "2020-10-26T17:07:30.25+02:00", at moves from 19 to 22, seconds is 30.25 and rest is
// "+02:00", an offset of 7200. timegm gives 17:07:00 as UTC; adding 30.25 and taking off 7200
// yields 15:07:30.25 UTC. A text with no zone is read as UTC too.
std::optional<double> GpxTrack::parseTime(const std::string& text)
{
    // YYYY-MM-DDTHH:MM:SS[.fraction][Z|+HH:MM|-HH:MM].
    std::string s = text;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    size_t lead = 0;
    while (lead < s.size() && std::isspace(static_cast<unsigned char>(s[lead])))
        ++lead;
    s.erase(0, lead);
    int year, month, day, hour, minute, second;
    // Whole digits only: no "nan", no signs, nothing a number parser would stretch.
    if (s.size() < 19 || !digits(s, 0, 4, year) || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-'
        || !digits(s, 8, 2, day) || s[10] != 'T' || !digits(s, 11, 2, hour) || s[13] != ':' || !digits(s, 14, 2, minute)
        || s[16] != ':' || !digits(s, 17, 2, second))
        return std::nullopt;
    // Second 60 is let through for leap seconds. As seconds are added to the whole minute,
    // 23:59:60 becomes the following midnight.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    size_t at = 19;
    if (at < s.size() && s[at] == '.') {
        size_t from = ++at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9')
            ++at;
        if (at == from)
            return std::nullopt;
    }
    // Only digits and one point are left: the nearest double of them.
    double seconds = 0;
    std::from_chars(s.data() + 17, s.data() + at, seconds, std::chars_format::fixed);
    std::string rest = s.substr(at);
    int offset = 0;
    if (rest.empty() || rest == "Z") {
        offset = 0;
    } else if ((rest[0] == '+' || rest[0] == '-') && rest.size() == 6 && rest[3] == ':') {
        int oh, om;
        if (!digits(rest, 1, 2, oh) || !digits(rest, 4, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        offset = (oh * 3600 + om * 60) * (rest[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // The seconds are left out here because they are added below with their fraction; setting them
    // would count them twice.
    tm.tm_sec = 0;
    time_t whole = timegm(&tm);
    return static_cast<double>(whole) + seconds - offset;
}

std::optional<GpxTrack> GpxTrack::load(const std::string& path, std::string& error)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot read GPX file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    GpxTrack track;
    Reader reader(track.m_fixes);
    std::unique_ptr<char[]> chunk(new char[ChunkSize]);
    while (true) {
        size_t got = std::fread(chunk.get(), 1, ChunkSize, file.get());
        if (got < ChunkSize && std::ferror(file.get())) {
            error = "cannot read GPX file " + path + ": " + std::strerror(errno);
            return std::nullopt;
        }
        // A short read with no error means the end of the file. If the size is an exact multiple
        // of ChunkSize, one more read returns 0 bytes, and that empty chunk tells the parser that
        // the input is complete.
        bool last = got < ChunkSize;
        if (!reader.feed(chunk.get(), got, last)) {
            error = "GPX file " + path + ": " + reader.error();
            return std::nullopt;
        }
        if (last)
            break;
    }
    track.m_fixes.shrink_to_fit();
    return track;
}

std::optional<GpxTrack> GpxTrack::parse(const std::string& text, std::string& error)
{
    GpxTrack track;
    Reader reader(track.m_fixes);
    // Fed in chunks, as a file is: the parser's int length never overflows.
    size_t at = 0;
    // The body runs at least once, so an empty text still reaches the parser as a last chunk and
    // fails with a reason. A text of 100000 bytes goes in as 65536 and then 34464, the second
    // marked last.
    do {
        size_t size = std::min(ChunkSize, text.size() - at);
        bool last = at + size >= text.size();
        if (!reader.feed(text.data() + at, size, last)) {
            error = reader.error();
            return std::nullopt;
        }
        at += size;
    } while (at < text.size());
    track.m_fixes.shrink_to_fit();
    return track;
}

double GpxTrack::duration() const { return m_fixes.empty() ? 0.0 : m_fixes.back().time - m_fixes.front().time; }

} // namespace desktop
