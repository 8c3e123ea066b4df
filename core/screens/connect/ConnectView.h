#pragma once

// ConnectView: the connect screen: a header, a description, and for Runkeeper,
// Fitbit and MapMyRun a name with connect, reconnect and disconnect buttons. The
// view only shows; its controller says which service is connected. The variants
// (ConnectViewIPhone, ConnectViewHDPI, ConnectViewXHDPI, view id 12) hold their
// screen class's Layout.
//
//   auto* view = ViewFactory::createViewAs<ConnectView>(ViewFactory::ConnectViewId);
//   view->setDelegate(controller);
//   view->layoutButtons();

#include "data/SocialNetworksTypes.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "ui/KVLabelTTF.h"

class ConnectController;

class ConnectView : public stage::Layer {
public:
    struct Layout {
        stage::Point closeButton; // tall
        float closeTitleFont;
        stage::Size closeTitleMax;
        stage::Point header; // tall
        float headerFont;
        stage::Size headerMax;
        stage::Point descriptionTop; // tall
        float descriptionFont;
        stage::Size descriptionMax;
        float labelX;
        float labelY[3]; // tall; Runkeeper, Fitbit, MapMyRun
        float labelFont;
        float delimiterDrop; // the line under a service, below its label
        float buttonDrop; // the buttons' row, below its label
        float connectX, reconnectX, disconnectX;
        float hiddenConnectX;
        float titleFont, bigTitleFont;
        float titleWidthInset, titleHeightInset; // the long Connect picture
        // The reconnect and disconnect pictures are mostly button: their titles keep most of them.
        float smallTitleWidthInset, smallTitleHeightInset;
    };

    static constexpr const char* Background = "general-back.jpg";
    static constexpr const char* Delimiter = "delimiter-nice.png";

    // One service's name and buttons.
    struct ServiceRow {
        stage::RefPtr<KVLabelTTF> label;
        stage::RefPtr<stage::Button> connect, reconnect, disconnect;
    };

    // Not retained: the controller owns the view.
    virtual ConnectController* getDelegate() const { return m_delegate; }
    virtual void setDelegate(ConnectController* delegate) { m_delegate = delegate; }
    virtual stage::Button* getCloseButton() const { return m_closeButton; }
    virtual KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    virtual KVLabelTTF* getDescriptionLabel() const { return m_descriptionLabel; }
    // Runkeeper, Fitbit or MapMyRun.
    const ServiceRow& row(SocialNetworksTypes network) const;

    // Shows each service's buttons for its connected state.
    virtual void layoutButtons();
    virtual void layoutInternal(SocialNetworksTypes network, bool connected, float labelY);

    void connectReconnectButtonPressed(stage::Ref* sender);
    void disConnectButtonPressed(stage::Ref* sender);
    void closeButtonPressed();

protected:
    ConnectView() = default;
    bool init() override;
    // The variant's init calls it after init().
    bool applyLayout(const Layout& layout);

private:
    static size_t index(SocialNetworksTypes network);
    void styleButton(stage::Button* button, const char* normal, const char* pressed, float font);

    ConnectController* m_delegate = nullptr; // not retained
    Layout m_layout{};
    stage::RefPtr<stage::Button> m_closeButton;
    stage::RefPtr<KVLabelTTF> m_headerLabel;
    stage::RefPtr<KVLabelTTF> m_descriptionLabel;
    ServiceRow m_rows[3];
};
