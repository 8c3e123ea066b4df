#pragma once

// ShareView: the share screen: the route map's square (the host's map lies over
// it), the finish sentence, the Facebook and Twitter buttons that show which
// network is selected, the "Share Map" switch and the message field with its
// keyboard. It holds no sharing logic: it shows what its controller tells it and
// forwards presses. While the keyboard is up the view moves up out of its way and
// tells the controller, which moves the native map too. The variants
// (ShareViewIPhone, ShareViewHDPI, ShareViewXHDPI, view id 20) hold their
// screen class's Layout.
//
//   auto* view = ViewFactory::createViewAs<ShareView>(ViewFactory::ShareViewId);
//   view->setDelegate(controller);
//   view->setPostToFB(true);

#include "screens/controls/SwitchControl.h"
#include "screens/controls/SwitchControlDelegate.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "stage/TextField.h"
#include "ui/KVLabelTTF.h"

class ShareController;

class ShareView : public stage::Layer, public stage::TextFieldDelegate, public SwitchControlDelegate {
public:
    // Every point moves up on a 1136-pixel-high frame.
    struct Layout {
        stage::Point closeButton, publishButton;
        float navTitleFont;
        stage::Size closeTitleMax, publishTitleMax;
        stage::Point header;
        float headerFont;
        stage::Size headerMax;
        stage::Point networksBack, fbButton, twitterButton;
        // Where the remaining button goes when the other network is already shared.
        float loneButtonX;
        stage::Point messageBackBottom, messageBottom;
        float messageFont;
        stage::Size messageSize;
        stage::Point shareLabel;
        float shareFont;
        stage::Size shareLabelMax, programNameSize;
        stage::Point shareMapLabel;
        float shareMapFont;
        stage::Size shareMapMax;
        stage::Point delimiters[2];
        stage::Point mapSwitch; // lower-left corner: on the label's row, between the dividers
        // The map's square in the host's frame coordinates, top-left origin.
        stage::Rect mapRectangle;
        stage::Point noMapCentre;
        float keyboardLift;
    };

    static constexpr const char* Background = "share/share-back.png";
    static constexpr int PublishEnabledOpacity = 255;
    static constexpr int PublishDisabledOpacity = 121;

    // Not retained: the controller owns the view.
    virtual ShareController* getDelegate() const { return m_delegate; }
    virtual void setDelegate(ShareController* delegate) { m_delegate = delegate; }
    virtual stage::Button* getCloseButton() const { return m_closeButton; }
    virtual stage::Button* getPublishButton() const { return m_publishButton; }
    virtual stage::Button* getFBButton() const { return m_fbButton; }
    virtual stage::Button* getTwitterButton() const { return m_twitterButton; }
    virtual KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    virtual KVLabelTTF* getShareLabel() const { return m_shareLabel; }
    virtual KVLabelTTF* getProgramName() const { return m_programName; }
    virtual KVLabelTTF* getShareMapLabel() const { return m_shareMapLabel; }
    virtual stage::TextField* getShareField() const { return m_shareField; }
    virtual SwitchControl* getShareMapSwitch() const { return m_shareMapSwitch; }
    virtual stage::Sprite* getMapSprite() const { return m_mapSprite; }
    const Layout& getLayout() const { return m_layout; }

    void switchControlStateChanged(bool on, SwitchControl* control) override;
    virtual void setPostToFB(bool on);
    virtual void setPostToTwitter(bool on);
    void onTextFieldAttachWithIME(stage::TextField*) override;
    void onTextFieldDetachWithIME(stage::TextField*) override;
    // Publish enabled only with a network selected; a network already shared alone
    // is hidden and the other button centred.
    virtual void layoutButtons(bool anySelected, bool fbShared, bool twitterShared);

    // The still picture of the map over its square (nothing when one is shown or
    // none is given), and away again.
    virtual void showMap(stage::Sprite* picture);
    virtual void hideMap();
    // The no-map picture in the map's place.
    virtual void noMap();
    virtual stage::Rect getMapRectangle() const;

    bool touchBegan(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;

protected:
    ShareView() = default;
    bool init() override;
    bool applyLayout(const Layout& layout);

private:
    bool insideField(stage::Touch* touch) const;

    ShareController* m_delegate = nullptr; // not retained
    Layout m_layout{};
    stage::RefPtr<stage::Button> m_closeButton, m_publishButton, m_fbButton, m_twitterButton;
    stage::RefPtr<KVLabelTTF> m_headerLabel, m_shareLabel, m_programName, m_shareMapLabel;
    stage::RefPtr<stage::Sprite> m_socBackSprite, m_labelBackSprite, m_mapSprite, m_noMapSprite;
    stage::RefPtr<stage::TextField> m_shareField;
    stage::RefPtr<SwitchControl> m_shareMapSwitch;
    bool m_keyboardUp = false;
};
