/*
 * Turns five build-time macros into strings: one the build leaves undefined takes the literal
 * given here.
 */
#include "engine/SharingSettings.h"

#ifndef VELORA_PROGRAM_NAME
// The guard lets a -D definition win. Such a definition must expand to a quoted literal, quotes
// included, to convert to the std::string returned below.
#define VELORA_PROGRAM_NAME "Velora"
#endif
#ifndef VELORA_SITE_ADDRESS
#define VELORA_SITE_ADDRESS "https://www.korvane.com"
#endif
#ifndef VELORA_STORE_PAGE
#define VELORA_STORE_PAGE "https://play.google.com/store/apps/details?id=com.korvane.velora"
#endif
#ifndef VELORA_FACEBOOK_APP_ID
#define VELORA_FACEBOOK_APP_ID "512093847561023"
#endif
#ifndef VELORA_APP_SHORT_URL
#define VELORA_APP_SHORT_URL "https://kvn.link/velora"
#endif

std::string SharingSettings::programName() { return VELORA_PROGRAM_NAME; }
std::string SharingSettings::siteAddress() { return VELORA_SITE_ADDRESS; }
std::string SharingSettings::storePage() { return VELORA_STORE_PAGE; }
std::string SharingSettings::facebookAppId() { return VELORA_FACEBOOK_APP_ID; }
std::string SharingSettings::appShortUrl() { return VELORA_APP_SHORT_URL; }
