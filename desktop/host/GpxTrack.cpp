#include "desktop/host/GpxTrack.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {

bool readNumber(const char* text, double& out)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text, &end);
    if (errno != 0 || end == text)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    if (*end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Local names, so files with or without a namespace prefix read alike.
const char* localName(const pugi::xml_node& node)
{
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

pugi::xml_node child(const pugi::xml_node& node, const char* name)
{
    for (auto c : node.children())
        if (c.type() == pugi::node_element && std::strcmp(localName(c), name) == 0)
            return c;
    return {};
}

void collectPoints(const pugi::xml_node& node, std::vector<pugi::xml_node>& out)
{
    for (auto c : node.children()) {
        if (c.type() != pugi::node_element)
            continue;
        const char* name = localName(c);
        if (std::strcmp(name, "trkpt") == 0)
            out.push_back(c);
        else if (std::strcmp(name, "trk") == 0 || std::strcmp(name, "trkseg") == 0)
            collectPoints(c, out);
    }
}

} // namespace

std::optional<double> GpxTrack::parseTime(const std::string& text)
{
    int year, month, day, hour, minute;
    double second;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed)
        != 6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second < 0 || second >= 61)
        return std::nullopt;
    std::string rest = text.substr(static_cast<size_t>(consumed));
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.pop_back();
    int offset = 0;
    if (rest.empty() || rest == "Z") {
        offset = 0;
    } else if ((rest[0] == '+' || rest[0] == '-') && rest.size() == 6 && rest[3] == ':') {
        int oh = std::atoi(rest.substr(1, 2).c_str());
        int om = std::atoi(rest.substr(4, 2).c_str());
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
    tm.tm_sec = 0;
    time_t whole = timegm(&tm);
    return static_cast<double>(whole) + second - offset;
}

std::optional<GpxTrack> GpxTrack::load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read GPX file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto track = parse(buffer.str(), error);
    if (!track)
        error = "GPX file " + path + ": " + error;
    return track;
}

std::optional<GpxTrack> GpxTrack::parse(const std::string& text, std::string& error)
{
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("not valid XML (") + parsed.description() + " at byte "
                + std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (!root || std::strcmp(localName(root), "gpx") != 0) {
        error = "not a GPX document (no <gpx> root element)";
        return std::nullopt;
    }
    std::vector<pugi::xml_node> points;
    collectPoints(root, points);
    if (points.empty()) {
        error = "no track points (<trkpt>) in the file";
        return std::nullopt;
    }

    GpxTrack track;
    track.m_fixes.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        std::string where = "track point " + std::to_string(i + 1);
        GpxFix fix;
        if (!readNumber(p.attribute("lat").value(), fix.latitude)
            || !readNumber(p.attribute("lon").value(), fix.longitude) || std::fabs(fix.latitude) > 90
            || std::fabs(fix.longitude) > 180) {
            error = where + " has no valid lat/lon";
            return std::nullopt;
        }
        pugi::xml_node time = child(p, "time");
        if (!time) {
            error = where + " has no <time>; a replay needs a time on every fix";
            return std::nullopt;
        }
        auto t = parseTime(time.child_value());
        if (!t) {
            error = where + " has an unreadable time \"" + std::string(time.child_value()) + "\"";
            return std::nullopt;
        }
        fix.time = *t;
        if (!track.m_fixes.empty() && fix.time < track.m_fixes.back().time) {
            error = where + " is earlier than the point before it";
            return std::nullopt;
        }
        if (pugi::xml_node ele = child(p, "ele")) {
            double e;
            if (readNumber(ele.child_value(), e))
                fix.altitude = e;
        }
        if (pugi::xml_node hdop = child(p, "hdop")) {
            double h;
            if (readNumber(hdop.child_value(), h) && h >= 0)
                fix.accuracy = static_cast<float>(h * 5.0);
        }
        track.m_fixes.push_back(fix);
    }
    return track;
}

double GpxTrack::duration() const
{
    return m_fixes.empty() ? 0.0 : m_fixes.back().time - m_fixes.front().time;
}

} // namespace desktop
