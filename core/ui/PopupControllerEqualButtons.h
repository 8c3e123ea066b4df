#pragma once

// PopupControllerEqualButtons: the popup with two buttons of the same look, for
// yes/no questions (view id 24).
//
//   auto* question = PopupControllerEqualButtons::create(LocalizedText::get("YES", "Yes"),
//                                                        LocalizedText::get("NO", "No"), head, text);

#include "ui/PopupController.h"

class PopupControllerEqualButtons : public PopupController {
    STAGE_CREATABLE
public:
    static PopupControllerEqualButtons* create(const std::string& cancelTitle,
                                               const std::optional<std::string>& okTitle, const std::string& header,
                                               const std::string& text)
    {
        return stage::create<PopupControllerEqualButtons>(cancelTitle, okTitle, header, text);
    }

protected:
    PopupControllerEqualButtons() = default;
    bool init(const std::string& cancelTitle, const std::optional<std::string>& okTitle, const std::string& header,
              const std::string& text) override;
};
