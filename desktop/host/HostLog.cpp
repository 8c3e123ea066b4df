/*
 * Turns host calls and callbacks into JSON lines and appends them to a file. install registers two
 * listeners that both lead to write, which stamps the simulation clock's elapsed time, has line
 * build the text through toJson, and then writes and flushes it under m_mutex. Opening and
 * installing are independent: while no file is open, records are dropped.
 */
#include "desktop/host/HostLog.h"

#include "host/Bridge.h"
#include "host/exports/Handlers.h"
#include "stage/Log.h"
#include "stage/SimulationClock.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace desktop {

namespace {
// Values nested more than 32 levels deep become null, which bounds the recursion. Bytes are logged
// by their size alone, so five bytes give {"bytes":5}, and an object is only noted as present.
nlohmann::ordered_json toJson(const host::Value& v, int depth = 0)
{
    using T = host::Value::Type;
    if (depth > 32)
        return nullptr;
    switch (v.type()) {
    case T::Null: return nullptr;
    case T::Bool: return v.asBool();
    case T::Int: return v.asInt();
    case T::Long: return v.asLong();
    case T::Float:
    case T::Double: {
        double d = v.asDouble();
        // JSON has no NaN or infinity.
        if (!std::isfinite(d))
            return nullptr;
        return d;
    }
    case T::String: return v.asString();
    case T::Bytes: return {{"bytes", v.asBytes().size()}};
    case T::List: {
        auto out = nlohmann::ordered_json::array();
        // Records row by row: the route's maps are never made just to be logged.
        if (const host::Value::Records* records = v.asRecords()) {
            for (size_t row = 0; row < records->rows(); ++row) {
                // A row stands one level below its list and its cells two, just as if it were a
                // map. For a list at depth 31 the rows still appear but their cells are null; at
                // depth 32 each row is itself null.
                if (depth + 1 > 32) {
                    out.push_back(nullptr); // as a map that deep would be
                    continue;
                }
                auto entry = nlohmann::ordered_json::object();
                for (size_t key = 0; key < records->keys.size(); ++key)
                    entry[records->keys[key]] = toJson(records->cell(row, key), depth + 2);
                out.push_back(std::move(entry));
            }
            return out;
        }
        for (auto& item : v.asList())
            out.push_back(toJson(item, depth + 1));
        return out;
    }
    case T::Map: {
        auto out = nlohmann::ordered_json::object();
        for (auto& [key, item] : v.asMap())
            out[key] = toJson(item, depth + 1);
        return out;
    }
    case T::Object: return {{"object", true}};
    }
    return nullptr;
}
} // namespace

HostLog::~HostLog()
{
    // Both listeners capture this, so they must be gone before the object is.
    uninstall();
    close();
}

bool HostLog::open(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    if (m_file)
        std::fclose(m_file);
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file)
        stage::log("host log: cannot write %s: %s", path.c_str(), std::strerror(errno));
    return m_file != nullptr;
}

void HostLog::close()
{
    std::lock_guard lock(m_mutex);
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

void HostLog::install()
{
    host::setCallListener(
        [this](const host::CallRecord& call) { write("call", call.classPath, call.method, call.args, !call.found); });
    exports::setCallbackListener(
        [this](std::string_view classPath, std::string_view method, const std::vector<host::Value>& args) {
            write("callback", classPath, method, args);
        });
    m_installed = true;
}

void HostLog::uninstall()
{
    // A log that was never installed must not clear listeners that someone else has set.
    if (!m_installed)
        return;
    host::setCallListener({});
    exports::setCallbackListener({});
    m_installed = false;
}

std::string HostLog::line(double t, std::string_view kind, std::string_view classPath, std::string_view method,
                          const std::vector<host::Value>& args, bool missing)
{
    nlohmann::ordered_json j;
    // Rounded to milliseconds: 12.34567 becomes 12346 and then 12.346.
    j["t"] = std::round(t * 1000) / 1000;
    j["kind"] = kind;
    j["class"] = classPath;
    j["method"] = method;
    auto list = nlohmann::ordered_json::array();
    for (auto& a : args)
        list.push_back(toJson(a));
    j["args"] = std::move(list);
    if (missing)
        j["missing"] = true;
    // Text from a host may be malformed UTF-8; replace rather than throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void HostLog::write(std::string_view kind, std::string_view classPath, std::string_view method,
                    const std::vector<host::Value>& args, bool missing)
{
    // The line is built before the lock is taken, so the mutex covers just the file, and the text
    // and its newline go out together even when several threads log.
    std::string text = line(stage::SimulationClock::shared().elapsed(), kind, classPath, method, args, missing);
    std::lock_guard lock(m_mutex);
    if (!m_file)
        return;
    std::fputs(text.c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

} // namespace desktop
