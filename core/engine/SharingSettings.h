#pragma once

// SharingSettings: the deployment's values for sharing: the maker's web site that
// holds the Open Graph object pages, the Facebook application id and the app's
// short link. They belong to the build, not to the code; a build overrides them
// with -DVELORA_SITE_ADDRESS="..." and the like.
//
//   std::string url = SharingSettings::siteAddress() + "/applications/android/velfree/finished.php";

#include <string>

class SharingSettings {
public:
    SharingSettings() = delete;

    // Without a trailing slash, e.g. "https://www.korvane.com".
    static std::string siteAddress();
    // Fifteen decimal digits.
    static std::string facebookAppId();
    static std::string appShortUrl();
};
