#pragma once

// SelectControl: two segments side by side (kilometres or miles, outdoor or
// indoor), the chosen one shown pressed and disabled, so pressing it again does
// nothing. Pressing the other one chooses it and then tells the delegate; setOn
// from code never does. "On" means the left segment. The variants
// (SelectControlIPhone, SelectControlHDPI, SelectControlXHDPI, view id 9) give the
// pictures and places of their screen class.
//
//   auto* place = ViewFactory::createViewAs<SelectControl>(ViewFactory::SelectControlId);
//   place->setTextForOnButton(LocalizedText::get("OUTDOOR", "OUTDOOR"));
//   place->setTextForOffButton(LocalizedText::get("INDOOR", "INDOOR"));
//   place->setDelegate(this);
//   place->setOn(dao->isOutdoor());

#include "screens/controls/SelectControlDelegate.h"
#include "stage/Button.h"
#include "stage/Node.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"

#include <string>

class SelectControl : public stage::Node {
public:
    // What a screen class decides, in the control's space (the background's lower
    // left at 0, 0).
    struct Metrics {
        float leftX, rightX;
        float chosenY, otherY;
        float titleFont, titleWidth;
    };

    // Every class draws the same pictures at its own size.
    static constexpr const char* BackgroundPicture = "selectorControlBack.png";
    static constexpr const char* LeftPicture = "selectorControlOff-left.png";
    static constexpr const char* LeftChosenPicture = "selectorControlOn-left.png";
    static constexpr const char* RightPicture = "selectorControlOff-right.png";
    static constexpr const char* RightChosenPicture = "selectorControlOn-right.png";

    virtual bool init();
    virtual bool isOn() const { return m_on; }
    virtual void setOn(bool on);

    virtual stage::Sprite* getBackGround() const { return m_backGround; }
    virtual stage::Button* getOnButton() const { return m_onButton; }
    virtual stage::Button* getOffButton() const { return m_offButton; }
    // Not retained.
    virtual SelectControlDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(SelectControlDelegate* delegate) { m_delegate = delegate; }

    // The segments' titles (both states show the same words).
    void setTextForOnButton(const std::string& text);
    void setTextForOffButton(const std::string& text);

    void onButtonPressed();
    void offButtonPressed();

protected:
    SelectControl() = default;
    // The variant's init calls it after init().
    bool applyMetrics(const Metrics& metrics);

private:
    void styleSegment(stage::Button* button, const char* normal, const char* chosen, float x);
    static void setSegmentTitle(stage::Button* button, const std::string& text);

    Metrics m_metrics{};
    stage::RefPtr<stage::Sprite> m_backGround;
    stage::RefPtr<stage::Button> m_onButton;
    stage::RefPtr<stage::Button> m_offButton;
    SelectControlDelegate* m_delegate = nullptr;
    bool m_on = false;
};
