/*
 * Forwards each event name to the host's static logging method.
 */
#include "engine/Analytics.h"

#include "host/Bridge.h"

void Analytics::logEvent(const std::string& name)
{
    host::callStatic(HostClass, "logEvent", "(Ljava/lang/String;)V", {name});
}
