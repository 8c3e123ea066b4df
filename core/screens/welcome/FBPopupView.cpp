/*
 * Turns an already built popup view into the welcome look by giving its two buttons new pictures,
 * title limits and centre positions from the Layout. The buttons must exist by then, so callers
 * run the base init first. A missing OK button ends the work before the cancel button is touched.
 */
#include "screens/welcome/FBPopupView.h"

#include "ui/KVLabelTTF.h"
#include "ui/PopupView.h"
#include "stage/NineSlice.h"

namespace {

bool style(stage::Button* button, const char* normal, const char* pressed, stage::Point position, float font,
           stage::Size titleMax)
{
    if (!button)
        return false;
    button->setBackgroundSpriteForState(stage::NineSlice::create(normal), stage::ControlState::Normal);
    button->setBackgroundSpriteForState(stage::NineSlice::create(pressed), stage::ControlState::Highlighted);
    for (stage::ControlState state : {stage::ControlState::Normal, stage::ControlState::Highlighted}) {
        auto* title = dynamic_cast<KVLabelTTF*>(button->getTitleLabelForState(state));
        // A title of another label class keeps its own font and box, and styling goes on.
        if (!title)
            continue;
        title->setFontSize(font);
        title->setDimensions({titleMax.width, 0});
        // Each of these setters refits the title from the full text, so this last call settles the
        // final size.
        title->setMaxSize(titleMax);
    }
    button->setAdjustBackgroundImage(false);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(position);
    button->needsLayout();
    return true;
}

} // namespace

bool FBPopupView::apply(PopupView* view, const Layout& layout)
{
    return style(view->getOkButton(), LoginPicture, LoginPressedPicture, layout.login, layout.loginTitleFont,
                 layout.loginTitleMax)
           && style(view->getCancelButton(), SkipPicture, SkipPressedPicture, layout.skip, layout.skipTitleFont,
                    layout.skipTitleMax);
}
