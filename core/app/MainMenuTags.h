#pragma once

// MainMenuTags: the tags of the nodes the shell and the main menu put into the
// main menu's scene and over the menu. Both ask a popup's tag which popup answered,
// so one list keeps two popups from sharing a number.

struct MainMenuTags {
    // Children of the main menu's scene.
    static constexpr int WelcomePopup = 10;
    static constexpr int RecoveredWorkoutNotice = 11;
    static constexpr int RepairedLogNotice = 12;
    static constexpr int MainMenuLayer = 13;
    // Children of the main menu layer.
    static constexpr int CongratsPopup = 17;
    static constexpr int TipsLockedPopup = 18;
    static constexpr int MissedWorkoutPopup = 19;
    static constexpr int RatePopup = 20;
};

static_assert(
    [] {
        const int tags[] = {MainMenuTags::WelcomePopup,       MainMenuTags::RecoveredWorkoutNotice,
                            MainMenuTags::RepairedLogNotice,  MainMenuTags::MainMenuLayer,
                            MainMenuTags::CongratsPopup,      MainMenuTags::TipsLockedPopup,
                            MainMenuTags::MissedWorkoutPopup, MainMenuTags::RatePopup};
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 8; ++j)
                if (tags[i] == tags[j])
                    return false;
        return true;
    }(),
    "two of the main menu's tags share a number");
