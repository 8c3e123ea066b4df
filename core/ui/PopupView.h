#pragma once

// PopupView: what a popup shows: the dimmed background with its panel, a header,
// a text, the cancel button (left, or alone in the middle), the OK button (right)
// and a close button in the panel's corner, hidden and disabled until the
// controller shows it. The variants (IPhone, HDPI, XHDPI and their EqualButtons
// forms) differ only in pictures, positions and font sizes, given as a Metrics
// table; building and behaviour live here. The controller drives the buttons'
// touches itself, so they do not register with the touch dispatcher.

#include "ui/KVLabelTTF.h"

#include "stage/Button.h"
#include "stage/Layer.h"

class PopupController;

class PopupView : public stage::Layer {
    STAGE_CREATABLE
public:
    static constexpr const char* BackgroundPicture = "popup-back.png";
    static constexpr const char* CancelPicture = "popup-but-cancel.png";
    static constexpr const char* CancelPressedPicture = "popup-but-cancel-pressed.png";
    static constexpr const char* OkPicture = "popup-but-ok.png";
    static constexpr const char* OkPressedPicture = "popup-but-ok-pressed.png";
    static constexpr const char* EqualPicture = "popup-but.png";
    static constexpr const char* EqualPressedPicture = "popup-but-pressed.png";
    static constexpr const char* ClosePicture = "popup-close-but.png";
    static constexpr const char* BoldFont = "fonts/Arial Bold.ttf";
    static constexpr const char* RegularFont = "fonts/Arial.ttf";
    static constexpr int BackgroundTag = 1;

    // Not retained: the controller owns this view.
    virtual PopupController* getDelegate() const { return m_delegate; }
    virtual void setDelegate(PopupController* delegate) { m_delegate = delegate; }
    virtual int getPopupTag() const { return m_popupTag; }
    virtual void setPopupTag(int tag) { m_popupTag = tag; }
    virtual stage::Button* getCloseButton() const { return m_closeButton; }
    virtual void setCloseButton(stage::Button* button) { m_closeButton = button; }
    virtual stage::Button* getCancelButton() const { return m_cancelButton; }
    virtual void setCancelButton(stage::Button* button) { m_cancelButton = button; }
    virtual stage::Button* getOkButton() const { return m_okButton; }
    virtual void setOkButton(stage::Button* button) { m_okButton = button; }
    virtual KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    virtual void setHeaderLabel(KVLabelTTF* label) { m_headerLabel = label; }
    virtual KVLabelTTF* getTextLabel() const { return m_textLabel; }
    virtual void setTextLabel(KVLabelTTF* label) { m_textLabel = label; }

    // A variant's look. Title insets are taken from the button picture's size to
    // give the title's box; the OK title gets its own width inset.
    struct Metrics {
        stage::Point backgroundPosition;
        float headerFontSize;
        stage::Point headerPosition;
        stage::Size headerBox;
        float textFontSize;
        stage::Point textPosition;
        stage::Size textBox;
        float titleFontSize;
        float cancelTitleWidthInset;
        float okTitleWidthInset;
        float titleHeightInset;
        stage::Point okPosition;
        stage::Point closePosition;
        float panelLeft, panelRight; // the panel's sides in the picture
    };
    // Where layoutControls puts the buttons.
    struct ButtonPlaces {
        stage::Point cancel;
        stage::Point ok;
        stage::Point single;
    };

    // Places the buttons: both side by side, or the cancel button alone in the middle.
    virtual void layoutControls() = 0;

    // The buttons' touch-up-inside actions; each tells the controller.
    void closeButtonPressed();
    void cancelButtonPressed();
    void okButtonPressed();

protected:
    PopupView() = default;
    // The elements every variant has, before the variant's own look.
    bool init() override;
    bool applyMetrics(const Metrics& metrics);
    // Both buttons in the neutral pictures (yes/no questions).
    void useEqualButtonPictures();
    // On a frame that cuts the panel's sides, the pair is scaled about the panel's
    // middle as far as it must to stay inside the narrowed panel.
    void placeButtons(const ButtonPlaces& places);

private:
    bool styleDialogButton(stage::Button* button, const char* normal, const char* pressed, float widthInset,
                           const Metrics& metrics);
    void setButtonPictures(stage::Button* button, const char* normal, const char* pressed);
    void fitTitles(stage::Button* button, float widthInset, float heightInset);
    // A frame narrower than the panel (the small class's no-border crop): the
    // picture narrows by its middle so that the panel keeps its corners on screen.
    stage::Node* fittedBackground(const Metrics& metrics);

    PopupController* m_delegate = nullptr; // not retained
    int m_popupTag = 0;
    stage::RefPtr<stage::Button> m_closeButton;
    stage::RefPtr<stage::Button> m_cancelButton;
    stage::RefPtr<stage::Button> m_okButton;
    stage::RefPtr<KVLabelTTF> m_headerLabel;
    stage::RefPtr<KVLabelTTF> m_textLabel;
    float m_cancelTitleWidthInset = 0;
    float m_okTitleWidthInset = 0;
    float m_titleHeightInset = 0;
    float m_panelMiddle = 0;
    float m_panelInset = 0; // how far each side of the panel moved in
    float m_contentRoom = 0; // the widest the panel's content may be; 0 for no limit
};
