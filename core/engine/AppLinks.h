#pragma once

// AppLinks: the addresses the app hands to the host (the maker's web site, the
// app's store page, its short link). They are deployment values, fixed by the
// build through the definitions below, not by the app's logic.
//
//   PlatformUtils::openBrowserWithUrl(AppLinks::privacyPolicyUrl().c_str());

#include <string>

#ifndef VELORA_MAKER_SITE
#define VELORA_MAKER_SITE "https://www.korvane.com"
#endif
#ifndef VELORA_STORE_PAGE
#define VELORA_STORE_PAGE "https://play.google.com/store/apps/details?id=com.korvane.velora"
#endif
#ifndef VELORA_SHORT_LINK
#define VELORA_SHORT_LINK "https://korvane.com/velora"
#endif

class AppLinks {
public:
    AppLinks() = delete;

    static std::string makerSite() { return VELORA_MAKER_SITE; }
    static std::string privacyPolicyUrl() { return makerSite() + "/privacy-policy"; }
    static std::string storePage() { return VELORA_STORE_PAGE; }
    static std::string shortLink() { return VELORA_SHORT_LINK; }
};
