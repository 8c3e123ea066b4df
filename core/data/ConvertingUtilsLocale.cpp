/*
 * Asks a host class, through static calls, for what depends on the device locale.
 */
#include "data/ConvertingUtilsLocale.h"

#include "host/Bridge.h"
#include "host/HostObject.h"

std::optional<std::string> ConvertingUtilsLocale::ConvertDoubleLocalized(double value, int digits)
{
    host::Value text = host::callStatic(kHostClass, "convertDoubleWithLocale", "(DI)Ljava/lang/String;",
                                        {value, digits}, host::Value());
    // Anything but a string means no text, which the caller can tell apart from an empty string.
    if (text.type() != host::Value::Type::String)
        return std::nullopt;
    return text.asString();
}

bool ConvertingUtilsLocale::isDefaultLocaleMetric()
{
    return host::callStatic(kHostClass, "isDefaultLocaleMetric", "()Z", {}, true).asBool(true);
}
