#pragma once

// ViewIds: the number of every view the view factory makes, in one place below
// every layer that names one (the toolkit makes its own, the app's factory the
// rest, both by these numbers).
//
//   ViewFactory::createView(ViewIds::PopupViewId);

class ViewIds {
public:
    using view_id = int;
    enum : view_id {
        TrainingViewId = 1,
        TrainingLogsViewId = 2,
        ResultsControllerViewId = 3,
        GeneralSettingsViewId = 4,
        LoaderViewId = 5,
        SlidingMenuCellId = 6,
        SlidingMenuId = 7,
        SwitchControlId = 8,
        SelectControlId = 9,
        TipsListViewId = 10,
        TipViewId = 11,
        ConnectViewId = 12,
        MoreAppsViewId = 13,
        RunSettingsViewId = 14,
        MusikSelectorId = 15,
        MusicAlbumViewId = 16,
        QMusicSelectButtonId = 17,
        MusicPlayerId = 18,
        AchievmentPopupId = 19,
        ShareViewId = 20,
        ActivityIndicatorId = 21,
        SharingPopupId = 22,
        PopupViewId = 23,
        PopupViewEqualButtonsId = 24,
        FBPopupViewId = 25,
        SmallBannerId = 26,
        FullScreenBannerViewId = 27,
        MoreAppsButtonId = 28,
        MainMenuViewId = 29,
    };
    static constexpr view_id FirstViewId = TrainingViewId;
    static constexpr view_id LastViewId = MainMenuViewId;

protected:
    ViewIds() = default;
};
