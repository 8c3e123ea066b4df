/*
 * Passes Twitter login and posting to a host class of its own, separate from the other
 * PlatformUtils calls.
 */
#include "engine/PlatformUtils.h"

#include "host/Bridge.h"

namespace {

const char* const TwitterHost = "com/korvane/utils/TwitterHelper";

} // namespace

void PlatformUtils::authorizeTwitter() { host::callStatic(TwitterHost, "loginToTwitter", "()V"); }

void PlatformUtils::publishToTwitter(const std::string& text)
{
    host::callStatic(TwitterHost, "postToTwitter", "(Ljava/lang/String;)V", {text});
}
