/*
 * Runs the setup inherited from PopupController with another view id, passing the titles and texts
 * on unchanged.
 */
#include "ui/PopupControllerEqualButtons.h"

#include "ui/ToolkitViews.h"

bool PopupControllerEqualButtons::init(const std::string& cancelTitle, const std::optional<std::string>& okTitle,
                                       const std::string& header, const std::string& text)
{
    return initWithViewId(ToolkitViews::PopupViewEqualButtonsId, cancelTitle, okTitle, header, text);
}
