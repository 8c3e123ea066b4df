#pragma once

// SharingSettings: the deployment's values: the program's name, the maker's web
// site (the Open Graph object pages and the privacy policy live there), the app's
// store page, the Facebook application id and the app's short link. They belong
// to the build, not to the code; a build overrides them with
// -DVELORA_SITE_ADDRESS="..." and the like. Each value has this one home.
//
//   std::string url = SharingSettings::siteAddress() + "/applications/android/velfree/finished.php";

#include <string>

class SharingSettings {
public:
    SharingSettings() = delete;

    // The name the share text gives the program ("... in Velora!").
    static std::string programName();

    // Without a trailing slash, e.g. "https://www.korvane.com".
    static std::string siteAddress();
    static std::string privacyPolicyUrl() { return siteAddress() + "/privacy-policy"; }
    static std::string storePage();
    // Fifteen decimal digits.
    static std::string facebookAppId();
    static std::string appShortUrl();
};
