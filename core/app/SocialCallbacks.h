#pragma once

// SocialCallbacks: what the host's Facebook, Twitter, Runkeeper, Fitbit and MapMyRun
// layers report. Each callback records what it must in the store (the profile, a
// workout marked shared or published, Twitter's login) and posts its notification
// through the delayed poster, so screens react inside the main loop; the getters
// answer the deployment's Facebook values. Installed with the screens at load.
//
//   SocialCallbacks::install();
//   exports::RunkeeperHelper::notifyRKTrainingPosted(12);   // marked, then SUCCESS_POST_TO_RUNKEEPER

class SocialCallbacks {
public:
    SocialCallbacks() = delete;

    static void install();

    // What fbLoggedIn answers: the picture scale the host should use.
    static double profilePictureScale();
};
