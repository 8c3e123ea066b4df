#pragma once

// FBPopupView: the look of the first-start welcome popup. Each screen class's
// variant (FBPopupViewIPhone, FBPopupViewHDPI, FBPopupViewXHDPI, view id 25) is
// that class's popup view with the Facebook login button and the small skip
// button placed by a Layout of its own; layoutControls leaves them where they are.
//
//   auto* view = ViewFactory::createViewAs<PopupView>(ViewFactory::FBPopupViewId);

#include "stage/Geometry.h"

class PopupView;

class FBPopupView {
public:
    static constexpr const char* LoginPicture = "long-but-fb.png";
    static constexpr const char* LoginPressedPicture = "long-but-fb-pressed.png";
    static constexpr const char* SkipPicture = "fb-skip-button.png";
    static constexpr const char* SkipPressedPicture = "fb-skip-button-pressed.png";

    struct Layout {
        stage::Point login;
        float loginTitleFont;
        stage::Size loginTitleMax; // centred, and clear of the "f" drawn at the picture's left
        stage::Point skip;
        float skipTitleFont;
        stage::Size skipTitleMax;
    };

    // Restyles the popup's OK button as the login button and its cancel button as
    // the skip button.
    static bool apply(PopupView* view, const Layout& layout);

protected:
    FBPopupView() = default;
    ~FBPopupView() = default;
};
