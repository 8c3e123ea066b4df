#pragma once

// PopupControllerDelegate: hears which button of a popup was pressed. Every
// callback does nothing unless overridden. It is called before the popup removes
// itself, so the popup's tag tells one dialog from another:
//
//   void MainMenu::okButtonPressed(PopupController* popup)
//   {
//       if (popup->getTag() == RatePopupTag)
//           rateApp();
//   }

class PopupController;

class PopupControllerDelegate {
public:
    virtual ~PopupControllerDelegate() = default;

    virtual void closeButtonPressed(PopupController*) { }
    virtual void cancelButtonPressed(PopupController*) { }
    virtual void okButtonPressed(PopupController*) { }

protected:
    PopupControllerDelegate() = default;
};
