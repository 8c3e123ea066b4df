/*
 * Runs a modal dialog around a popup view. Initialisation adds the view, makes the controller its
 * delegate and fills in the texts; entering the tree puts the popup on a shared list that decides
 * which one answers touches. The controller claims each touch itself and forwards it to the button
 * under the finger. The button's action then returns through the view to one of the pressed
 * methods, and dismiss tells the delegate before taking the dialog down.
 */
#include "ui/PopupController.h"

#include "ui/ToolkitViews.h"

#include "stage/Log.h"
#include "stage/Touch.h"

#include <algorithm>
#include <vector>

namespace {

// Popups in the running tree, oldest first. They all share the lowest priority,
// and the dispatcher asks equal priorities in the order they registered, so the
// oldest would hear a touch first: it lets the touch go on to the newest instead.
std::vector<const PopupController*>& shownPopups()
{
    static std::vector<const PopupController*> popups;
    return popups;
}

} // namespace

bool PopupController::init(const std::string& cancelTitle, const std::optional<std::string>& okTitle,
                           const std::string& header, const std::string& text)
{
    return initWithViewId(ToolkitViews::PopupViewId, cancelTitle, okTitle, header, text);
}

bool PopupController::initWithViewId(int viewId, const std::string& cancelTitle,
                                     const std::optional<std::string>& okTitle, const std::string& header,
                                     const std::string& text)
{
    PopupView* view = ToolkitViews::createViewAs<PopupView>(viewId);
    if (!view) {
        stage::log("PopupController: no popup view %d for screen class %d", viewId, ToolkitViews::screenClass());
        return false;
    }
    return initWithView(view, cancelTitle, okTitle, header, text);
}

bool PopupController::initWithView(PopupView* view, const std::string& cancelTitle,
                                   const std::optional<std::string>& okTitle, const std::string& header,
                                   const std::string& text)
{
    if (!Layer::init())
        return false;
    // The cancel button is required and the OK button may be absent. The header and text labels
    // are used below without a check, so a view passed in has to bring both.
    if (!view || !view->getCancelButton()) {
        stage::log("PopupController: a popup view without its buttons");
        return false;
    }
    addChild(view);
    m_view = view;
    view->setDelegate(this);

    view->getCancelButton()->setTitleForState(cancelTitle, stage::ControlState::Normal);
    if (stage::Button* ok = view->getOkButton()) {
        // An absent title differs from an empty one: an empty title keeps the button. Clearing the
        // view's pointer as well makes placeButtons use the single-button place and touchBegan
        // skip the button.
        if (okTitle) {
            ok->setTitleForState(*okTitle, stage::ControlState::Normal);
        } else {
            ok->removeFromParent(true);
            view->setOkButton(nullptr);
        }
    }
    view->getHeaderLabel()->setString(header);
    view->getTextLabel()->setString(text);

    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(TouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void PopupController::showCloseButton()
{
    if (stage::Button* close = m_view->getCloseButton()) {
        close->setEnabled(true);
        close->setVisible(true);
    }
}

void PopupController::onEnter()
{
    Layer::onEnter(); // registers with the touch dispatcher
    // The list holds plain pointers, so this entry has to be matched by the removal in onExit. A
    // popup that enters again goes to the end and counts as the newest.
    shownPopups().push_back(this);
    m_view->layoutControls();
}

void PopupController::onExit()
{
    // Taking the newest popup off the list uncovers the one before it.
    std::erase(shownPopups(), this);
    m_touchedNode = nullptr;
    Layer::onExit();
}

bool PopupController::isCovered() const
{
    const auto& popups = shownPopups();
    auto it = std::find(popups.begin(), popups.end(), this);
    // Covered means listed but not last: with A shown and then B, A is covered and B is not. A
    // popup that is not on the list is not covered.
    return it != popups.end() && it + 1 != popups.end();
}

bool PopupController::touchBegan(stage::Touch* touch)
{
    m_touchedNode = nullptr;
    if (isCovered())
        return false;
    // The buttons are children of the view, so their bounding boxes are in its coordinates and the
    // touch has to be converted to the same space.
    const stage::Point p = m_view->convertTouchToNodeSpace(touch);
    // A later match wins: cancel over close over OK.
    stage::Button* ok = m_view->getOkButton();
    if (ok && ok->boundingBox().containsPoint(p))
        m_touchedNode = ok;
    stage::Button* close = m_view->getCloseButton();
    // The close button has its place in the view even while hidden, so both flags are tested
    // before it may take a touch.
    if (close && close->isVisible() && close->isEnabled() && close->boundingBox().containsPoint(p))
        m_touchedNode = close;
    stage::Button* cancel = m_view->getCancelButton();
    if (cancel && cancel->boundingBox().containsPoint(p))
        m_touchedNode = cancel;
    if (m_touchedNode) {
        // A button's action can end in dismiss, which removes this popup; the extra reference
        // keeps it alive until the call returns.
        stage::RefPtr<PopupController> keepAlive(this);
        m_touchedNode->touchBegan(touch);
    }
    // Claimed in every case, so nothing under the dialog hears of it.
    return true;
}

void PopupController::touchMoved(stage::Touch* touch)
{
    // The local reference holds the button even if m_touchedNode is cleared or replaced during the
    // call.
    if (stage::RefPtr<stage::Layer> node = m_touchedNode) {
        stage::RefPtr<PopupController> keepAlive(this);
        node->touchMoved(touch);
    }
}

void PopupController::touchEnded(stage::Touch* touch)
{
    stage::RefPtr<PopupController> keepAlive(this);
    // The member is emptied before the button hears of the end, because its action may dismiss the
    // popup and run onExit. The local reference keeps the button alive through that.
    stage::RefPtr<stage::Layer> node = std::move(m_touchedNode);
    m_touchedNode = nullptr;
    if (node)
        node->touchEnded(touch);
}

void PopupController::touchCancelled(stage::Touch* touch)
{
    stage::RefPtr<PopupController> keepAlive(this);
    stage::RefPtr<stage::Layer> node = std::move(m_touchedNode);
    m_touchedNode = nullptr;
    if (node)
        node->touchCancelled(touch);
}

// The member pointer selects which delegate callback to run. It runs while the popup is still in
// place, and the reference held here covers the removal that follows.
void PopupController::dismiss(void (PopupControllerDelegate::*callback)(PopupController*))
{
    stage::RefPtr<PopupController> keepAlive(this);
    if (m_delegate)
        (m_delegate->*callback)(this);
    removeFromParent(true);
}

void PopupController::closeButtonPressed() { dismiss(&PopupControllerDelegate::closeButtonPressed); }
void PopupController::cancelButtonPressed() { dismiss(&PopupControllerDelegate::cancelButtonPressed); }
void PopupController::okButtonPressed() { dismiss(&PopupControllerDelegate::okButtonPressed); }
