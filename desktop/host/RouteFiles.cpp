/*
 * Turns one stored training log into GPX, TCX or CSV text and, on request, puts that text into a
 * file. The two XML formats are built as a pugixml tree and then saved to a string, while CSV rows
 * are appended to a string directly. All three walk the log through forEachStage and forEachPoint
 * and share utcTime for times and Number for fractional values, so a change in those helpers
 * reaches every format. The log is only read, and nothing is kept between calls.
 */
#include "desktop/host/RouteFiles.h"

#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "stage/AtomicFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace desktop {

namespace {

// A tab a level: a TCX trackpoint sits seven levels deep, and spaces would make a
// third of an exported file.
constexpr const char* kIndent = "\t";
constexpr const char* kExtensionNamespace = "https://velora.app/xmlschemas/GpxStage/v1";

// A number as text, never through the locale (a decimal comma would break every reader).
class Number {
public:
    Number(double value, int decimals)
    {
        // Infinity and NaN would come out as words no number field accepts, so they are written as
        // 0. Callers that want the field left out test the value first.
        if (!std::isfinite(value))
            value = 0;
        // std::to_chars adds no terminator, so one byte is held back for it. Fixed notation of the
        // largest double takes 309 digits before the point; with a sign, the point and six
        // decimals that is 317 characters, which fits the buffer. An error gives an empty text.
        auto result = std::to_chars(m_text, m_text + sizeof m_text - 1, value, std::chars_format::fixed, decimals);
        *(result.ec == std::errc() ? result.ptr : m_text) = '\0';
    }
    // The pointer is into this object. Passing it from a temporary works because pugixml copies
    // the text before the full expression ends.
    const char* c_str() const { return m_text; }

private:
    char m_text[352];
};

void appendText(pugi::xml_node parent, const char* name, const char* text)
{
    // The text is stored raw; pugixml escapes characters such as & and < when the document is
    // saved, so callers must not escape them first.
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(text);
}

void appendNumber(pugi::xml_node parent, const char* name, double value, int decimals)
{
    appendText(parent, name, Number(value, decimals).c_str());
}

// pugixml delivers its output in pieces, so each write appends to what is already there.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

std::string save(const pugi::xml_document& doc)
{
    StringWriter writer;
    doc.save(writer, kIndent, pugi::format_default, pugi::encoding_utf8);
    return std::move(writer.text);
}

// The declaration and the root element in its namespace, with where its schema is.
pugi::xml_node rootElement(pugi::xml_document& doc, const char* name, const char* xmlns, const char* schema)
{
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto root = doc.append_child(name);
    root.append_attribute("xmlns") = xmlns;
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    // The attribute holds a pair, the namespace and then the schema's location, parted by a space.
    root.append_attribute("xsi:schemaLocation") = (std::string(xmlns) + " " + schema).c_str();
    return root;
}

// Stored values start at -1 for "not known"; a file says 0 instead.
double known(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

// Warm-up, walk, cool-down and unknown kinds count as not running, which makes their TCX laps
// "Resting".
bool isRunning(int exerciseType) { return exerciseType == ExerciseTypeJog || exerciseType == ExerciseTypeRun; }

// Visits the stages in stored order; a log without a stage list gives no visits. There is no early
// exit, so a visitor looking for the first match must remember that it found one.
template<typename Visit> void forEachStage(const QTrainingLog& log, Visit visit)
{
    if (auto* stages = log.getExersises())
        for (auto& stage : *stages)
            visit(*stage);
}

template<typename Visit> void forEachPoint(const QTrainingExerciseLog& stage, Visit visit)
{
    if (auto* points = stage.getGpsData())
        for (auto& point : *points)
            visit(*point);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day)
{
    // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of a counted year.
    // 1970-01-01 is day 0 and becomes 719468: era 4, day 135080 of the era, year 369, day 306 of
    // that year, month index 10, which gives 1 January 1970.
    days += 719468;
    // An era is 400 years or 146097 days. Integer division truncates toward zero, so negative days
    // are shifted first to round down and keep dayOfEra from 0 to 146096.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days passed so far, leaving 365-day years to divide by; the result runs
    // from 0 to 399.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // From March on, each run of five months has 153 days, which lets one linear formula find the
    // month without a table.
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    // Index 0 is March and 9 is December; 10 and 11 are January and February, which belong to the
    // next civil year, hence the 1 added below.
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

} // namespace

std::optional<RouteFormat> RouteFiles::parseFormat(std::string_view text)
{
    // The match is exact and case-sensitive: "GPX" gives nullopt.
    if (text == "gpx")
        return RouteFormat::Gpx;
    if (text == "tcx")
        return RouteFormat::Tcx;
    if (text == "csv")
        return RouteFormat::Csv;
    return std::nullopt;
}

const char* RouteFiles::extension(RouteFormat format)
{
    switch (format) {
    case RouteFormat::Gpx: return "gpx";
    case RouteFormat::Tcx: return "tcx";
    case RouteFormat::Csv: return "csv";
    }
    return "";
}

const char* RouteFiles::kindName(int exerciseType)
{
    switch (exerciseType) {
    case ExerciseTypeWarmUp: return "warmup";
    case ExerciseTypeJog: return "jog";
    case ExerciseTypeWalk: return "walk";
    case ExerciseTypeCoolDown: return "cooldown";
    case ExerciseTypeRun: return "run";
    default: return "unknown";
    }
}

std::string RouteFiles::utcTime(double secondsSinceEpoch)
{
    // Years 0 to 9999: what the xsd:dateTime of both formats can say in four digits.
    if (!std::isfinite(secondsSinceEpoch) || secondsSinceEpoch < -62167219200.0 || secondsSinceEpoch >= 253402300800.0)
        return {};
    // Rounding to whole milliseconds comes before the split, so a carry reaches the seconds:
    // 59.9996 becomes 60000 ms and is written as 00:01:00, not as second 59 with a fraction of
    // 1000.
    const auto millis = static_cast<int64_t>(std::llround(secondsSinceEpoch * 1000.0));
    int64_t seconds = millis / 1000;
    int64_t fraction = millis % 1000;
    // Division truncates toward zero, so times before 1970 need a borrow here and again for the
    // day. For -0.5 the fraction goes from -500 to 500 and seconds to -1, then ofDay to 86399 and
    // days to -1: 1969-12-31T23:59:59.500Z.
    if (fraction < 0) {
        fraction += 1000;
        --seconds;
    }
    int64_t days = seconds / 86400;
    int64_t ofDay = seconds % 86400;
    if (ofDay < 0) {
        ofDay += 86400;
        --days;
    }
    int64_t year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    // Written digit by digit: this runs for every point of every exported file.
    char text[32];
    // The longest form, with milliseconds, is 24 characters, so the buffer has room to spare.
    char* out = text;
    // Fills the field from its last digit backwards, padding with zeros, then moves out past it.
    // The value must not be negative, and digits beyond the width are dropped.
    auto digits = [&out](int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[i] = static_cast<char>('0' + value % 10);
        out += width;
    };
    digits(year, 4);
    *out++ = '-';
    digits(month, 2);
    *out++ = '-';
    digits(day, 2);
    *out++ = 'T';
    digits(ofDay / 3600, 2);
    *out++ = ':';
    digits(ofDay / 60 % 60, 2);
    *out++ = ':';
    digits(ofDay % 60, 2);
    if (fraction != 0) {
        *out++ = '.';
        digits(fraction, 3);
    }
    *out++ = 'Z';
    // The text has no terminator; its end is where out stopped.
    return std::string(text, out);
}

bool RouteFiles::hasPositions(const QTrainingLog& log)
{
    bool found = false;
    forEachStage(log, [&](const QTrainingExerciseLog& stage) {
        if (stage.getGpsData() && !stage.getGpsData()->empty())
            found = true;
    });
    return found;
}

std::optional<std::string> RouteFiles::write(const QTrainingLog& log, RouteFormat format, std::string_view name,
                                             std::string& error)
{
    switch (format) {
    case RouteFormat::Gpx:
        // The one refusal among the three formats; error is left untouched when text is returned.
        if (!hasPositions(log)) {
            error = "workout " + std::to_string(log.getId())
                    + " has no GPS points (an indoor workout): GPX needs positions; export it as TCX or CSV";
            return std::nullopt;
        }
        return gpx(log, name);
    case RouteFormat::Tcx: return tcx(log, name);
    case RouteFormat::Csv: return csv(log);
    }
    error = "unknown route format";
    return std::nullopt;
}

namespace {

void buildGpx(pugi::xml_document& doc, const QTrainingLog& log, std::string_view name)
{
    auto root
        = rootElement(doc, "gpx", "http://www.topografix.com/GPX/1/1", "http://www.topografix.com/GPX/1/1/gpx.xsd");
    root.append_attribute("version") = "1.1";
    root.append_attribute("creator") = "Velora";
    // Declares the velora prefix used by the stage extensions below; without it the file would not
    // be namespace-valid XML.
    root.append_attribute("xmlns:velora") = kExtensionNamespace;

    // A string_view need not end in a null, and pugixml is handed C strings here, hence the copy.
    const std::string title(name);
    auto metadata = root.append_child("metadata");
    if (!title.empty())
        appendText(metadata, "name", title.c_str());
    if (auto start = RouteFiles::utcTime(log.getTimeStamp()); !start.empty())
        appendText(metadata, "time", start.c_str());

    auto track = root.append_child("trk");
    if (!title.empty())
        appendText(track, "name", title.c_str());
    // The GPX schema fixes the order of child elements: name and type must come before the first
    // trkseg, as ele must come before time in a point.
    appendText(track, "type", "running");
    int index = 0;
    forEachStage(log, [&](const QTrainingExerciseLog& stage) {
        // A stage without points still gets a segment, holding its extensions alone, so the
        // indexes match the stages of the log.
        auto segment = track.append_child("trkseg");
        forEachPoint(stage, [&](const QGPSLog& point) {
            auto trackPoint = segment.append_child("trkpt");
            // Six decimals of a degree are about 0.11 m of latitude.
            trackPoint.append_attribute("lat") = Number(point.getLatitude(), 6).c_str();
            trackPoint.append_attribute("lon") = Number(point.getLongitude(), 6).c_str();
            // Tested for being finite only, not passed through known(), because a height below sea
            // level is a real value.
            if (std::isfinite(point.getAltitude()))
                appendNumber(trackPoint, "ele", point.getAltitude(), 2);
            if (auto time = RouteFiles::utcTime(point.getTimeStamp()); !time.empty())
                appendText(trackPoint, "time", time.c_str());
        });
        // GPX puts a segment's extensions after its points.
        auto about = segment.append_child("extensions").append_child("velora:stage");
        appendText(about, "velora:index", std::to_string(index++).c_str());
        appendText(about, "velora:kind", RouteFiles::kindName(stage.getExerciseType()));
        appendNumber(about, "velora:seconds", known(stage.getDuration()), 0);
        appendNumber(about, "velora:meters", known(stage.getDistance()), 0);
    });
}

void buildTcx(pugi::xml_document& doc, const QTrainingLog& log, std::string_view name)
{
    auto root = rootElement(doc, "TrainingCenterDatabase", "http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2",
                            "http://www.garmin.com/xmlschemas/TrainingCenterDatabasev2.xsd");
    auto activity = root.append_child("Activities").append_child("Activity");
    activity.append_attribute("Sport") = "Running";
    // The activity's id is its start, a time the schema demands: a workout stored
    // without one starts at its first point (at 1970's start when it has none).
    double start = log.getTimeStamp();
    if (RouteFiles::utcTime(start).empty()) {
        start = 0;
        bool found = false;
        forEachStage(log, [&](const QTrainingExerciseLog& stage) {
            forEachPoint(stage, [&](const QGPSLog& point) {
                // The found flag keeps the first writable time, since the walk goes on through the
                // remaining points and stages.
                if (!found && !RouteFiles::utcTime(point.getTimeStamp()).empty()) {
                    start = point.getTimeStamp();
                    found = true;
                }
            });
        });
    }
    appendText(activity, "Id", RouteFiles::utcTime(start).c_str());

    // A lap starts at its first point: a pause inside an earlier stage leaves a gap
    // that the stage durations (the clock's time, pauses left out) do not hold. A
    // lap without points starts where the one before ended.
    double lapEnd = start;
    // Runs on across laps: the distance in a trackpoint counts from the start of the workout,
    // while a lap's own DistanceMeters is that stage's alone.
    double covered = 0;
    forEachStage(log, [&](const QTrainingExerciseLog& stage) {
        const auto* points = stage.getGpsData();
        double lapStart = lapEnd;
        if (points && !points->empty() && !RouteFiles::utcTime(points->first()->getTimeStamp()).empty())
            lapStart = points->first()->getTimeStamp();
        lapEnd = lapStart + known(stage.getDuration());
        // The later of the two ends wins. With a duration of 300 s, a first point at 1000 and a
        // last one at 1360 after a 60 s pause, lapEnd is 1360 and not 1300; a following 60 s lap
        // without points then starts at 1360 and ends at 1420.
        if (points && !points->empty() && !RouteFiles::utcTime(points->last()->getTimeStamp()).empty())
            lapEnd = std::max(lapEnd, points->last()->getTimeStamp());
        auto lap = activity.append_child("Lap");
        lap.append_attribute("StartTime") = RouteFiles::utcTime(lapStart).c_str();
        appendNumber(lap, "TotalTimeSeconds", known(stage.getDuration()), 0);
        appendNumber(lap, "DistanceMeters", known(stage.getDistance()), 0);
        appendText(lap, "Calories", "0");
        appendText(lap, "Intensity", isRunning(stage.getExerciseType()) ? "Active" : "Resting");
        appendText(lap, "TriggerMethod", "Manual");
        if (!stage.getGpsData() || stage.getGpsData()->empty())
            return; // a track needs at least one point
        auto track = lap.append_child("Track");
        forEachPoint(stage, [&](const QGPSLog& point) {
            // An unknown step, stored as -1, adds 0, so the running distance never goes down.
            covered += known(point.getDistanceFromPrevious());
            auto trackPoint = track.append_child("Trackpoint");
            appendText(trackPoint, "Time", RouteFiles::utcTime(point.getTimeStamp()).c_str());
            auto position = trackPoint.append_child("Position");
            appendNumber(position, "LatitudeDegrees", point.getLatitude(), 6);
            appendNumber(position, "LongitudeDegrees", point.getLongitude(), 6);
            if (std::isfinite(point.getAltitude()))
                appendNumber(trackPoint, "AltitudeMeters", point.getAltitude(), 2);
            appendNumber(trackPoint, "DistanceMeters", covered, 2);
        });
    });
    // Notes must follow the laps in the TCX schema, so it is added last.
    if (!name.empty())
        appendText(activity, "Notes", std::string(name).c_str());
}

} // namespace

std::string RouteFiles::gpx(const QTrainingLog& log, std::string_view name)
{
    // The document owns every node, so it has to stay alive until save has made the string.
    pugi::xml_document doc;
    buildGpx(doc, log, name);
    return save(doc);
}

std::string RouteFiles::tcx(const QTrainingLog& log, std::string_view name)
{
    pugi::xml_document doc;
    buildTcx(doc, log, name);
    return save(doc);
}

bool RouteFiles::writeFile(const QTrainingLog& log, RouteFormat format, std::string_view name, const std::string& path,
                           std::string& error)
{
    // write returns nullopt here and fills error, so the result is false and the path is not
    // touched.
    if (format == RouteFormat::Gpx && !hasPositions(log))
        return static_cast<bool>(write(log, format, name, error)); // says why
    std::string text;
    if (format == RouteFormat::Csv) {
        text = csv(log);
    } else {
        // The tree lives in this block only and is freed before the file is written; just the text
        // stays in memory.
        pugi::xml_document doc;
        if (format == RouteFormat::Gpx)
            buildGpx(doc, log, name);
        else
            buildTcx(doc, log, name);
        text = save(doc);
    }
    // Whole or not at all, through a file of its own beside it: a failed export
    // never leaves half a file, and a symlink planted there is never written through.
    if (auto why = stage::AtomicFile::write(path, text)) {
        error = "cannot write " + path + ": " + *why;
        return false;
    }
    return true;
}

std::string RouteFiles::csv(const QTrainingLog& log)
{
    // Eight columns, in the order the rows below append them. No field needs quoting: kind names,
    // times and numbers hold no comma, and the workout's title is not written.
    std::string text = "stage,kind,time,latitude,longitude,altitude,distance,speed\n";
    int index = 0;
    double covered = 0;
    forEachStage(log, [&](const QTrainingExerciseLog& stage) {
        // The index counts stages without points too, though they give no row: if the second of
        // three stages is empty, the rows carry 0 and 2.
        const std::string prefix = std::to_string(index++) + "," + kindName(stage.getExerciseType()) + ",";
        forEachPoint(stage, [&](const QGPSLog& point) {
            covered += known(point.getDistanceFromPrevious());
            text += prefix;
            text += RouteFiles::utcTime(point.getTimeStamp());
            // Latitude, longitude, altitude and the distance covered so far in the workout. A
            // value that is not finite becomes 0 in Number, so these columns are not left empty.
            for (auto [value, decimals] : {std::pair{point.getLatitude(), 6},
                                           {point.getLongitude(), 6},
                                           {point.getAltitude(), 2},
                                           {covered, 2}}) {
                text += ',';
                text += Number(value, decimals).c_str();
            }
            // The comma is written even when no speed follows, which keeps the column count the
            // same in every row.
            text += ',';
            // The store keeps -1 for a speed not known: an empty field, not a speed of 0.
            if (std::isfinite(point.getSpeed()) && point.getSpeed() >= 0)
                text += Number(point.getSpeed(), 2).c_str();
            text += '\n';
        });
    });
    return text;
}

} // namespace desktop
