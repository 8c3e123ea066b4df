#include "ui/PopupView.h"

#include "ui/PopupController.h"

#include "stage/NineSlice.h"
#include "stage/Sprite.h"

namespace {

constexpr uint8_t TextShadowOpacity = 90;
constexpr uint8_t TitleShadowOpacity = 140;
constexpr int ShadowX = 0;
constexpr int ShadowY = -1;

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
    stage::Sprite* background = stage::Sprite::create(BackgroundPicture);
    if (!background)
        return false;
    background->setAnchorPoint({0, 0});
    background->setPosition(m.backgroundPosition);
    addChild(background, -1, BackgroundTag);

    m_cancelTitleWidthInset = m.cancelTitleWidthInset;
    m_okTitleWidthInset = m.okTitleWidthInset;
    m_titleHeightInset = m.titleHeightInset;
    if (!styleDialogButton(m_cancelButton, CancelPicture, CancelPressedPicture, m.cancelTitleWidthInset, m)
        || !styleDialogButton(m_okButton, OkPicture, OkPressedPicture, m.okTitleWidthInset, m))
        return false;
    m_okButton->setPosition(m.okPosition);

    m_closeButton->setBackgroundSpriteForState(stage::NineSlice::create(ClosePicture), stage::ControlState::Normal);
    m_closeButton->setAdjustBackgroundImage(false);
    m_closeButton->setZoomOnTouchDown(false);
    m_closeButton->setAnchorPoint({0.5f, 0.5f});
    m_closeButton->setPosition(m.closePosition);

    struct TextPlace {
        KVLabelTTF* label;
        float fontSize;
        stage::Point position;
        stage::Size box;
        stage::TextVAlignment vAlignment;
    };
    for (const TextPlace& t : {TextPlace{m_headerLabel, m.headerFontSize, m.headerPosition, m.headerBox,
                                         stage::TextVAlignment::Top},
                               TextPlace{m_textLabel, m.textFontSize, m.textPosition, m.textBox,
                                         stage::TextVAlignment::Center}}) {
        t.label->setAnchorPoint({0.5f, 0.5f});
        t.label->setPosition(t.position);
        t.label->setHorizontalAlignment(stage::TextHAlignment::Center);
        t.label->setVerticalAlignment(t.vAlignment);
        t.label->addShadow(stage::Color3B::black(), TextShadowOpacity, ShadowX, ShadowY);
        t.label->setFontSize(t.fontSize);
        t.label->setDimensions({t.box.width, 0});
        t.label->setMaxSize(t.box);
    }
    return true;
}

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

void PopupView::useEqualButtonPictures()
{
    for (stage::Button* button : {m_cancelButton.get(), m_okButton.get()}) {
        if (!button)
            continue;
        setButtonPictures(button, EqualPicture, EqualPressedPicture);
        fitTitles(button, button == m_cancelButton ? m_cancelTitleWidthInset : m_okTitleWidthInset,
                  m_titleHeightInset);
    }
}

void PopupView::placeButtons(const ButtonPlaces& places)
{
    if (m_okButton) {
        m_cancelButton->setPosition(places.cancel);
        m_okButton->setPosition(places.ok);
    } else {
        m_cancelButton->setPosition(places.single);
    }
}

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
