/*
 * Builds the elements shared by the popup variants and lays them out from a variant's Metrics
 * table. A variant's init runs PopupView::init, which creates labels and buttons, then
 * applyMetrics, which styles them; layoutControls then goes through placeButtons. fittedBackground
 * records the panel's middle, its inset and the width left for content, which the later steps
 * read. Presses pass from the stage buttons through the three handlers to the PopupController set
 * as delegate.
 */
#include "ui/PopupView.h"

#include "ui/PopupController.h"

#include "stage/Director.h"
#include "stage/NineSlice.h"
#include "stage/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint8_t TextShadowOpacity = 90;
constexpr uint8_t TitleShadowOpacity = 140;
constexpr int ShadowX = 0;
constexpr int ShadowY = -1;
// Kept between the panel and a cut frame's edge, and inside the panel around its content.
constexpr float PanelMargin = 8;
constexpr float ContentPadding = 8;

// The empty title and font size 1 are placeholders: styleDialogButton gives the cancel and OK
// buttons their real title labels, while the close button shows only a picture.
stage::Button* makeButton(stage::Node* parent)
{
    stage::Button* button = stage::Button::create(std::string(), PopupView::BoldFont, 1);
    if (!button)
        return nullptr;
    // The popup controller hands the touches to its buttons itself.
    button->setTouchEnabled(false);
    parent->addChild(button);
    return button;
}

} // namespace

bool PopupView::init()
{
    if (!Layer::init())
        return false;
    m_headerLabel = KVLabelTTF::create(std::string(), BoldFont, 17);
    m_cancelButton = makeButton(this);
    m_okButton = makeButton(this);
    m_closeButton = makeButton(this);
    m_textLabel = KVLabelTTF::create(std::string(), RegularFont, 15);
    if (!m_headerLabel || !m_cancelButton || !m_okButton || !m_closeButton || !m_textLabel)
        return false;
    addChild(m_headerLabel);
    addChild(m_textLabel);

    // Wraps a member handler as a button callback. It holds a plain pointer to this view, so it
    // must not run after the view is gone.
    auto on = [this](void (PopupView::*handler)()) {
        return [this, handler](stage::Ref*, stage::ControlEvent) { (this->*handler)(); };
    };
    m_cancelButton->addTargetWithActionForControlEvents(this, on(&PopupView::cancelButtonPressed),
                                                        stage::ControlEvent::TouchUpInside);
    m_okButton->addTargetWithActionForControlEvents(this, on(&PopupView::okButtonPressed),
                                                    stage::ControlEvent::TouchUpInside);
    m_closeButton->addTargetWithActionForControlEvents(this, on(&PopupView::closeButtonPressed),
                                                       stage::ControlEvent::TouchUpInside);
    m_closeButton->setVisible(false);
    m_closeButton->setEnabled(false);
    return true;
}

bool PopupView::applyMetrics(const Metrics& m)
{
    // This comes first because it sets m_panelMiddle and m_panelInset, which the close button and
    // the text boxes below depend on.
    stage::Node* background = fittedBackground(m);
    if (!background)
        return false;
    // Labels and buttons were already added in init, so order -1 is needed to keep the background
    // behind them.
    addChild(background, -1, BackgroundTag);

    m_cancelTitleWidthInset = m.cancelTitleWidthInset;
    m_okTitleWidthInset = m.okTitleWidthInset;
    m_titleHeightInset = m.titleHeightInset;
    if (!styleDialogButton(m_cancelButton, CancelPicture, CancelPressedPicture, m.cancelTitleWidthInset, m)
        || !styleDialogButton(m_okButton, OkPicture, OkPressedPicture, m.okTitleWidthInset, m))
        return false;
    // placeButtons overwrites this position when layoutControls runs, and places the cancel button
    // too.
    m_okButton->setPosition(m.okPosition);

    m_closeButton->setBackgroundSpriteForState(stage::NineSlice::create(ClosePicture), stage::ControlState::Normal);
    m_closeButton->setAdjustBackgroundImage(false);
    m_closeButton->setZoomOnTouchDown(false);
    m_closeButton->setAnchorPoint({0.5f, 0.5f});
    // The close button keeps its place on the panel's corner.
    const float towardMiddle = m.closePosition.x > m_panelMiddle ? -m_panelInset : m_panelInset;
    // With the HDPI table and an inset of 18, the button at x 430 lies right of the middle, 240,
    // and moves to 412.
    m_closeButton->setPosition(m.closePosition + stage::Point(towardMiddle, 0));

    struct TextPlace {
        KVLabelTTF* label;
        float fontSize;
        stage::Point position;
        stage::Size box;
        stage::TextVAlignment vAlignment;
    };
    for (const TextPlace& t :
         {TextPlace{m_headerLabel, m.headerFontSize, m.headerPosition, m.headerBox, stage::TextVAlignment::Top},
          TextPlace{m_textLabel, m.textFontSize, m.textPosition, m.textBox, stage::TextVAlignment::Center}}) {
        t.label->setAnchorPoint({0.5f, 0.5f});
        t.label->setPosition(t.position);
        t.label->setHorizontalAlignment(stage::TextHAlignment::Center);
        t.label->setVerticalAlignment(t.vAlignment);
        t.label->addShadow(stage::Color3B::black(), TextShadowOpacity, ShadowX, ShadowY);
        t.label->setFontSize(t.fontSize);
        // Texts give up what the panel gives up, so they keep clear of the close button.
        const stage::Size box = {t.box.width - 2 * m_panelInset, t.box.height};
        t.label->setDimensions({box.width, 0});
        t.label->setMaxSize(box);
    }
    return true;
}

// Returns the panel picture at full size, or narrowed when the panel is wider than the visible
// width less both margins. For the HDPI panel, 400 wide, on a visible width of 380, room is 364
// and inset 18, so the panel's sides move from 40 and 440 to 58 and 422.
stage::Node* PopupView::fittedBackground(const Metrics& m)
{
    m_panelMiddle = (m.panelLeft + m.panelRight) / 2;
    m_contentRoom = 0;
    m_panelInset = 0;
    const float panelWidth = m.panelRight - m.panelLeft;
    auto* director = stage::Director::sharedDirector();
    // Without an OpenGL view there is no width to measure; a room of 0 selects the plain sprite.
    const float room = director->getOpenGLView() ? director->getVisibleSize().width - 2 * PanelMargin : 0;
    stage::Node* background = nullptr;
    float inset = 0;
    if (panelWidth > 0 && room > 0 && panelWidth > room) {
        inset = (panelWidth - room) / 2;
        // The corners and the shadow around them stay whole; the plain middle gives.
        const float cap = m.panelLeft + panelWidth * 0.15f;
        auto* picture = stage::NineSlice::create(BackgroundPicture);
        if (picture) {
            const stage::Size size = picture->getOriginalSize();
            // Only the part between the two caps stretches. For the HDPI panel a cap is 40 + 400 *
            // 0.15 = 100.
            picture->setCapInsets({cap, 0, size.width - 2 * cap, size.height});
            picture->setPreferredSize({size.width - 2 * inset, size.height});
            m_contentRoom = room - 2 * ContentPadding;
            m_panelInset = inset;
        }
        background = picture;
    } else {
        background = stage::Sprite::create(BackgroundPicture);
    }
    if (!background)
        return nullptr;
    background->setAnchorPoint({0, 0});
    // The narrowed picture lost twice the inset in width, so moving it right by one inset keeps
    // the panel centred on m_panelMiddle.
    background->setPosition(m.backgroundPosition + stage::Point(inset, 0));
    return background;
}

// Sets the pictures before fitting the titles, because fitTitles reads the normal picture's size.
// Returns false if a title label cannot be created.
bool PopupView::styleDialogButton(stage::Button* button, const char* normal, const char* pressed, float widthInset,
                                  const Metrics& m)
{
    struct TitleState {
        stage::ControlState state;
        stage::Point anchor; // the pressed title sits a little lower in its pressed picture
    };
    for (const TitleState& s : {TitleState{stage::ControlState::Normal, {0.5f, 0.5f}},
                                TitleState{stage::ControlState::Highlighted, {0.5f, 0.6f}}}) {
        KVLabelTTF* title = KVLabelTTF::create(std::string(), BoldFont, m.titleFontSize);
        if (!title)
            return false;
        title->setAnchorPoint(s.anchor);
        button->setTitleLabelForState(title, s.state);
        title->addShadow(stage::Color3B::black(), TitleShadowOpacity, ShadowX, ShadowY);
    }
    setButtonPictures(button, normal, pressed);
    button->setAdjustBackgroundImage(false);
    button->setZoomOnTouchDown(false);
    button->setAnchorPoint({0.5f, 0.5f});
    fitTitles(button, widthInset, m.titleHeightInset);
    return true;
}

void PopupView::setButtonPictures(stage::Button* button, const char* normal, const char* pressed)
{
    button->setBackgroundSpriteForState(stage::NineSlice::create(normal), stage::ControlState::Normal);
    button->setBackgroundSpriteForState(stage::NineSlice::create(pressed), stage::ControlState::Highlighted);
}

// Limits both titles to the normal picture's size less the insets: a 170 x 86 HDPI picture with
// insets 30 and 40 leaves 140 x 46. Titles that are not KVLabelTTF are skipped.
void PopupView::fitTitles(stage::Button* button, float widthInset, float heightInset)
{
    // The picture's own size: the background is never resized to the title.
    const stage::Node* picture = button->getBackgroundSpriteForState(stage::ControlState::Normal);
    const stage::Size size = picture ? picture->getContentSize() : stage::Size();
    for (stage::ControlState state : {stage::ControlState::Normal, stage::ControlState::Highlighted}) {
        auto* title = dynamic_cast<KVLabelTTF*>(button->getTitleLabelForState(state));
        if (!title)
            continue;
        title->setDimensions({size.width - widthInset, 0});
        title->setMaxSize({size.width - widthInset, size.height - heightInset});
    }
    button->needsLayout();
}

// Must follow applyMetrics, which saves the insets used here and would otherwise put the cancel
// and OK pictures back. Titles are refitted because the new pictures may differ in size.
void PopupView::useEqualButtonPictures()
{
    for (stage::Button* button : {m_cancelButton.get(), m_okButton.get()}) {
        if (!button)
            continue;
        setButtonPictures(button, EqualPicture, EqualPressedPicture);
        fitTitles(button, button == m_cancelButton ? m_cancelTitleWidthInset : m_okTitleWidthInset, m_titleHeightInset);
    }
}

// Without an OK button the cancel button takes the single place. Scale and position come from the
// given places, not the current ones, so a repeated call does not shrink the buttons further.
void PopupView::placeButtons(const ButtonPlaces& places)
{
    struct Place {
        stage::Button* button;
        stage::Point at;
    };
    std::vector<Place> shown;
    if (m_okButton)
        shown = {{m_cancelButton, places.cancel}, {m_okButton, places.ok}};
    else
        shown = {{m_cancelButton, places.single}};
    // Half the pair's width measured from the panel's middle, unscaled.
    float reach = 0;
    for (const Place& p : shown)
        reach = std::max(reach, std::abs(p.at.x - m_panelMiddle) + p.button->getContentSize().width / 2);
    // HDPI with a content room of 348 and 170-wide buttons: reach is 100 + 85 = 185, the scale 348
    // / 370, about 0.94, and the OK button moves from x 340 to about 334.
    const float scale = m_contentRoom > 0 && reach > 0 ? std::min(1.0f, m_contentRoom / (2 * reach)) : 1.0f;
    for (const Place& p : shown) {
        p.button->setScale(scale);
        p.button->setPosition({m_panelMiddle + (p.at.x - m_panelMiddle) * scale, p.at.y});
    }
}

// The handlers read m_delegate at the moment of the press, so the controller may be set after
// init; without one a press does nothing.
void PopupView::closeButtonPressed()
{
    if (m_delegate)
        m_delegate->closeButtonPressed();
}

void PopupView::cancelButtonPressed()
{
    if (m_delegate)
        m_delegate->cancelButtonPressed();
}

void PopupView::okButtonPressed()
{
    if (m_delegate)
        m_delegate->okButtonPressed();
}
