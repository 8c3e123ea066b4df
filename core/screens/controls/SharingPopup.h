#pragma once

// SharingPopup: the dimmed cover with a spinner and a line of text shown while a
// post or a login runs. It takes every touch ahead of all other handlers, so the
// screen below waits for it. The variants (SharingPopupIPhone, SharingPopupHDPI,
// SharingPopupXHDPI, view id 22) differ only in the title's font size.
//
//   auto* popup = ViewFactory::createViewAs<SharingPopup>(ViewFactory::SharingPopupId);
//   popup->setTitleText(LocalizedText::get("SHARING_LOG_FB", "Sharing to Facebook"));
//   addChild(popup, 100);

#include "stage/LayerColor.h"
#include "stage/RefPtr.h"
#include "ui/KVLabelTTF.h"

#include <climits>
#include <string>

class SharingPopup : public stage::LayerColor {
public:
    static constexpr int TouchPriority = INT_MIN + 1;
    static constexpr uint8_t CoverOpacity = 100;

    virtual KVLabelTTF* getTitleLabel() const { return m_titleLabel; }
    virtual void setTitleLabel(KVLabelTTF* label) { m_titleLabel = label; }
    void setTitleText(const std::string& text);

    // Takes previous (if any) off parent and adds a new popup with this title; the
    // caller holds the result. nullptr when the screen class has none.
    static SharingPopup* show(stage::Node* parent, SharingPopup* previous, const std::string& title, int zOrder);

    bool touchBegan(stage::Touch*) override { return true; }

protected:
    SharingPopup() = default;
    bool initWithTitleFont(float fontSize);

private:
    stage::RefPtr<KVLabelTTF> m_titleLabel;
};
