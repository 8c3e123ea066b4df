#pragma once

// PopupController: the app's modal dialog. It shows a header, a text and one or
// two buttons over the screen that adds it, takes every touch ahead of all other
// handlers while it is shown (nothing below it gets one), tells its delegate which
// button was pressed and then removes itself. The cancel button is the left one
// (or the only one, in the middle, when there is no OK title) and carries the first
// title; the OK button is the right one. The view comes in the variant of the
// screen class (ToolkitViews, view id 23).
//
//   auto* popup = PopupController::create(LocalizedText::get("RATE_NOT_NOW", "Not now"),
//                                         LocalizedText::get("RATE_SURE", "Sure"),
//                                         LocalizedText::get("RATE_APP_HEAD", "Rate the app"),
//                                         LocalizedText::get("RATE_APP_TEXT", "..."));
//   popup->setDelegate(this);
//   popup->setTag(RatePopupTag);
//   addChild(popup, 100);
//
// Popups stacked on one another: only the newest answers touches; the ones under
// it keep blocking the screen.

#include "ui/PopupControllerDelegate.h"
#include "ui/PopupView.h"

#include "stage/Layer.h"

#include <climits>
#include <optional>
#include <string>

class PopupController : public stage::Layer {
    STAGE_CREATABLE
public:
    // One above the lowest priority there is: ahead of every other handler.
    static constexpr int TouchPriority = INT_MIN + 1;

    // Without an OK title the dialog has the cancel button alone.
    static PopupController* create(const std::string& cancelTitle, const std::optional<std::string>& okTitle,
                                   const std::string& header, const std::string& text)
    {
        return stage::create<PopupController>(cancelTitle, okTitle, header, text);
    }

    // The button holding the current touch, if any.
    virtual stage::Layer* getTouchedNode() const { return m_touchedNode; }
    virtual void setTouchedNode(stage::Layer* node) { m_touchedNode = node; }
    // Not retained.
    virtual PopupControllerDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(PopupControllerDelegate* delegate) { m_delegate = delegate; }
    // A child of the controller; not retained apart from that.
    virtual PopupView* getView() const { return m_view; }
    virtual void setView(PopupView* view) { m_view = view; }

    // The close button is hidden and disabled until this is called.
    void showCloseButton();

    // Tell the delegate, then remove the dialog (with cleanup).
    void closeButtonPressed();
    void cancelButtonPressed();
    void okButtonPressed();

    void onEnter() override;
    void onExit() override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;

    // True while a newer popup is shown over this one.
    bool isCovered() const;

protected:
    PopupController() = default;
    using stage::Layer::init;
    virtual bool init(const std::string& cancelTitle, const std::optional<std::string>& okTitle,
                      const std::string& header, const std::string& text);
    // The shared steps, with the view of the given toolkit view id.
    bool initWithViewId(int viewId, const std::string& cancelTitle, const std::optional<std::string>& okTitle,
                        const std::string& header, const std::string& text);
    // The same with a view made elsewhere (a screen's own popup look).
    bool initWithView(PopupView* view, const std::string& cancelTitle, const std::optional<std::string>& okTitle,
                      const std::string& header, const std::string& text);

private:
    void dismiss(void (PopupControllerDelegate::*callback)(PopupController*));

    stage::RefPtr<stage::Layer> m_touchedNode;
    PopupControllerDelegate* m_delegate = nullptr; // not retained
    PopupView* m_view = nullptr; // our child
};
