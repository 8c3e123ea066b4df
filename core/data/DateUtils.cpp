/*
 * Asks the host for the current time and for day and month texts, with both text calls going
 * through one helper that turns any non-string answer into no value.
 */
#include "data/DateUtils.h"

#include "host/Bridge.h"
#include "host/HostObject.h"

namespace {

std::optional<std::string> stampText(const char* method, double timeStamp)
{
    host::Value text
        = host::callStatic(DateUtils::kHostClass, method, "(D)Ljava/lang/String;", {timeStamp}, host::Value());
    // The default passed above is an empty Value, so this check also covers a call that falls back
    // to it.
    if (text.type() != host::Value::Type::String)
        return std::nullopt;
    return text.asString();
}

} // namespace

double DateUtils::getCurrentTime() { return host::callStatic(kHostClass, "getCurrentDate", "()D", {}, 0.0).asDouble(); }

std::optional<std::string> DateUtils::dayOfMonthToChar(double timeStamp)
{
    return stampText("dayOfMonthToString", timeStamp);
}

std::optional<std::string> DateUtils::nameOfMonthToChar(double timeStamp)
{
    return stampText("nameOfMonthToString", timeStamp);
}
