/*
 * Returns the sharing values as strings fixed at compile time; each literal applies only when the
 * build has not already defined its macro.
 */
#include "engine/SharingSettings.h"

#ifndef VELORA_SITE_ADDRESS
#define VELORA_SITE_ADDRESS "https://www.korvane.com"
#endif
#ifndef VELORA_FACEBOOK_APP_ID
#define VELORA_FACEBOOK_APP_ID "512093847561023"
#endif
#ifndef VELORA_APP_SHORT_URL
#define VELORA_APP_SHORT_URL "https://kvn.link/velora"
#endif

std::string SharingSettings::siteAddress() { return VELORA_SITE_ADDRESS; }
std::string SharingSettings::facebookAppId() { return VELORA_FACEBOOK_APP_ID; }
std::string SharingSettings::appShortUrl() { return VELORA_APP_SHORT_URL; }
