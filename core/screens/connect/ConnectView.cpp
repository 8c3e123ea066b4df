/*
 * Builds the connect screen and turns its button presses into calls on the controller. init
 * creates the labels and one row of buttons for each service; applyLayout then sizes and places
 * them from a screen class's Layout, which is kept because layoutButtons needs it again at each
 * change of state. Each row shows either Connect or the pair Reconnect and Disconnect, as the
 * delegate's isConnected answers. Without a delegate the rows show Connect and presses do nothing.
 */
#include "screens/connect/ConnectView.h"

#include "app/UIUtils.h"
#include "data/LocalizedText.h"
#include "data/QUtils.h"
#include "engine/ConnectedSystems.h"
#include "screens/connect/ConnectController.h"
#include "stage/Sprite.h"
#include "ui/TitledButton.h"

namespace {

const char* const BoldFont = "fonts/Arial Bold.ttf";
const char* const PlainFont = "fonts/Arial.ttf";
const char* const ClosePicture = "nav-bar-button-round.png";
const char* const ClosePressedPicture = "nav-bar-button-round-pressed.png";
const char* const BigPicture = "long-but.png";
const char* const BigPressedPicture = "long-but-pressed.png";
const char* const SmallPicture = "popup-but-cancel.png";
const char* const SmallPressedPicture = "popup-but-cancel-pressed.png";

// Adjusts a design point for the taller iPhone 5 screen. The Layout heights marked tall go through
// here once; the drops are distances from an adjusted height and must not be adjusted again.
stage::Point tall(float x, float y) { return UIUtils::getIphone5PointInSmallClass(x, y); }

// A hidden button is disabled too, so that it cannot take touches meant for the buttons shown in
// its row.
void show(stage::Button* button, bool shown, stage::Point at)
{
    button->setVisible(shown);
    button->setEnabled(shown);
    button->setPosition(at);
}

} // namespace

// Gives the place of a service in both m_rows and Layout::labelY, so the two must keep the same
// order: Runkeeper 0, Fitbit 1, MapMyRun 2. Any other value falls back to 0.
size_t ConnectView::index(SocialNetworksTypes network)
{
    switch (network) {
    case SocialNetworkFitbit: return 1;
    case SocialNetworkMapMyRun: return 2;
    default: return 0;
    }
}

const ConnectView::ServiceRow& ConnectView::row(SocialNetworksTypes network) const { return m_rows[index(network)]; }

// Creates the parts without placing them. The font sizes given here are provisional, since
// applyLayout sets each of them again. A background, label or button that cannot be made fails the
// whole view.
bool ConnectView::init()
{
    if (!stage::Layer::init())
        return false;
    if (!UIUtils::addBackground(this, Background))
        return false;

    m_headerLabel = KVLabelTTF::create(LocalizedText::get("CONNECT", "Connect"), BoldFont, 20);
    m_closeButton = TitledButton::create(LocalizedText::get("CLOSE", "Close"), BoldFont, 18, ClosePicture,
                                         ClosePressedPicture, {80, 45});
    m_descriptionLabel = KVLabelTTF::create(
        LocalizedText::get(QUtils::getStringKeyIdForProgram("CONNECT_DESCTRIPTION"),
                           "Connect with your favorite products and applications. If you connect to any of the "
                           "products all of your activities will be published there."),
        PlainFont, 20);
    if (!m_headerLabel || !m_closeButton || !m_descriptionLabel)
        return false;
    addChild(m_headerLabel);
    addChild(m_closeButton);
    addChild(m_descriptionLabel);
    m_closeButton->addTargetWithActionForControlEvents(
        this, [this](stage::Ref*, stage::ControlEvent) { closeButtonPressed(); }, stage::ControlEvent::TouchUpInside);

    const std::string connect = LocalizedText::get("CONNECT", "Connect");
    const std::string reconnect = LocalizedText::get("RECONNECT", "Reconnect");
    const std::string disconnect = LocalizedText::get("DISCONNECT", "Disconnect");
    for (SocialNetworksTypes network : ConnectedSystems::Services) {
        ServiceRow& r = m_rows[index(network)];
        r.label = KVLabelTTF::create(ConnectedSystems::displayName(network), BoldFont, 26);
        r.connect = TitledButton::create(connect, BoldFont, 30, BigPicture, BigPressedPicture, {0, 0});
        r.reconnect = TitledButton::create(reconnect, BoldFont, 30, SmallPicture, SmallPressedPicture, {0, 0});
        r.disconnect = TitledButton::create(disconnect, BoldFont, 30, SmallPicture, SmallPressedPicture, {0, 0});
        if (!r.label || !r.connect || !r.reconnect || !r.disconnect)
            return false;
        addChild(r.label);
        // Connect and Reconnect share one handler, because the controller decides by the stored
        // authorization which of the two a press means.
        for (stage::Button* button : {r.connect.get(), r.reconnect.get()}) {
            button->addTargetWithActionForControlEvents(
                this, [this](stage::Ref* sender, stage::ControlEvent) { connectReconnectButtonPressed(sender); },
                stage::ControlEvent::TouchUpInside);
            addChild(button);
        }
        r.disconnect->addTargetWithActionForControlEvents(
            this, [this](stage::Ref* sender, stage::ControlEvent) { disConnectButtonPressed(sender); },
            stage::ControlEvent::TouchUpInside);
        addChild(r.disconnect);
    }
    return true;
}

// Needs the parts that init made, and runs once for a view: each call adds new delimiter lines
// without removing earlier ones.
bool ConnectView::applyLayout(const Layout& layout)
{
    m_layout = layout;
    m_closeButton->setPosition(tall(layout.closeButton.x, layout.closeButton.y));
    TitledButton::setFontSize(m_closeButton, layout.closeTitleFont);
    // The title is set for both states, or the pressed button would keep the old limit. A title
    // that is not a KVLabelTTF is left as it is.
    for (stage::ControlState state : {stage::ControlState::Normal, stage::ControlState::Highlighted})
        if (auto* title = dynamic_cast<KVLabelTTF*>(m_closeButton->getTitleLabelForState(state)))
            title->setMaxSize(layout.closeTitleMax);
    m_closeButton->needsLayout();

    m_headerLabel->setFontSize(layout.headerFont);
    m_headerLabel->setMaxSize(layout.headerMax);
    m_headerLabel->setAnchorPoint({0.5f, 0.5f});
    m_headerLabel->setPosition(tall(layout.header.x, layout.header.y));
    m_headerLabel->addShadow(stage::Color3B::black(), 90, 0, -1);

    m_descriptionLabel->setFontSize(layout.descriptionFont);
    // A frame narrower than the design wraps the description inside what it shows.
    const float descriptionWidth = UIUtils::widthInsideVisible(layout.descriptionMax.width);
    // Height 0 lets the text take as many lines as it needs at this width; with the anchor on its
    // top edge it grows downwards from descriptionTop.
    m_descriptionLabel->setDimensions({descriptionWidth, 0});
    m_descriptionLabel->setMaxSize({descriptionWidth, layout.descriptionMax.height});
    m_descriptionLabel->setHorizontalAlignment(stage::TextHAlignment::Center);
    m_descriptionLabel->setAnchorPoint({0.5f, 1});
    m_descriptionLabel->setPosition(tall(layout.descriptionTop.x, layout.descriptionTop.y));

    const float width = getContentSize().width;
    for (SocialNetworksTypes network : ConnectedSystems::Services) {
        ServiceRow& r = m_rows[index(network)];
        const stage::Point at = tall(layout.labelX, layout.labelY[index(network)]);
        r.label->setFontSize(layout.labelFont);
        r.label->setAnchorPoint({0, 0.5f});
        r.label->setPosition(at);
        // A missing delimiter picture costs only the line; the screen is still built.
        if (stage::Sprite* line = stage::Sprite::create(Delimiter)) {
            line->setPosition(width / 2, at.y - layout.delimiterDrop);
            addChild(line);
        }
        // On HDPI the long button's title gets insets of 80 across and 60 / 3 = 20 down.
        TitledButton::setFontSize(r.connect, layout.bigTitleFont);
        // The long picture is lower than the dialog buttons': its title keeps most of it.
        TitledButton::fitTitle(r.connect, layout.titleWidthInset, layout.titleHeightInset / 3);
        UIUtils::fitInsideVisibleWidth(r.connect);
        for (stage::Button* button : {r.reconnect.get(), r.disconnect.get()}) {
            TitledButton::setFontSize(button, layout.titleFont);
            TitledButton::fitTitle(button, layout.smallTitleWidthInset, layout.smallTitleHeightInset);
        }
    }
    // On a frame narrower than the design (the small class's no-border crop) the
    // edge items move in so that they stay whole.
    UIUtils::keepInsideVisibleWidth(m_closeButton);
    // Runs after the labels have their font and position, since it moves them from where the
    // design put them.
    for (SocialNetworksTypes network : ConnectedSystems::Services)
        UIUtils::keepDesignMargin(m_rows[index(network)].label, width);
    // Comes last because it reads m_layout. While no delegate is set, this first pass shows
    // Connect in each row; the controller lays the buttons out again on entering.
    layoutButtons();
    return true;
}

// Can be called whenever a connection changes. It works out each label's height from m_layout
// again, so repeated calls do not shift the buttons.
void ConnectView::layoutButtons()
{
    for (SocialNetworksTypes network : ConnectedSystems::Services) {
        const bool connected = m_delegate && m_delegate->isConnected(network);
        layoutInternal(network, connected, tall(0, m_layout.labelY[index(network)]).y);
    }
}

// labelY is already adjusted for the screen. With HDPI numbers and a label at 530, the buttons'
// row is at 530 - 70 = 460: a connected service has Reconnect at x 120 and Disconnect at 360, with
// Connect hidden at (212, 530); otherwise Connect stands at (240, 460).
void ConnectView::layoutInternal(SocialNetworksTypes network, bool connected, float labelY)
{
    const ServiceRow& r = row(network);
    const float buttonsY = labelY - m_layout.buttonDrop;
    show(r.reconnect, connected, {m_layout.reconnectX, buttonsY});
    show(r.disconnect, connected, {m_layout.disconnectX, buttonsY});
    // Has to follow show, which puts both buttons back at their design position each time.
    for (stage::Button* button : {r.reconnect.get(), r.disconnect.get()})
        UIUtils::keepInsideVisibleWidth(button);
    show(r.connect, !connected,
         connected ? stage::Point{m_layout.hiddenConnectX, labelY} : stage::Point{m_layout.connectX, buttonsY});
}

// Finds the service by comparing the sender with each row's buttons; a sender that belongs to no
// row does nothing.
void ConnectView::connectReconnectButtonPressed(stage::Ref* sender)
{
    if (!m_delegate)
        return;
    for (SocialNetworksTypes network : ConnectedSystems::Services) {
        const ServiceRow& r = row(network);
        if (sender == r.connect.get() || sender == r.reconnect.get())
            m_delegate->connectPressed(network);
    }
}

// Only the Disconnect buttons are compared here, so a Connect or Reconnect sender would match
// nothing.
void ConnectView::disConnectButtonPressed(stage::Ref* sender)
{
    if (!m_delegate)
        return;
    for (SocialNetworksTypes network : ConnectedSystems::Services)
        if (sender == row(network).disconnect.get())
            m_delegate->disconnectPressed(network);
}

void ConnectView::closeButtonPressed()
{
    if (m_delegate)
        m_delegate->closeButtonPressed();
}
