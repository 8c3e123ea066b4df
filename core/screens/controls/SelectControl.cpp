/*
 * Makes a two-way selector out of two ordinary buttons by using their disabled state as the chosen
 * look. init creates the empty parts, applyMetrics gives them pictures, title labels and places,
 * and setOn swaps which button is disabled. A press goes through setOn first and then reaches the
 * delegate, so a listener already finds the new state.
 */
#include "screens/controls/SelectControl.h"

#include "stage/Label.h"

namespace {

const char* const TitleFont = "fonts/Arial Bold.ttf";

} // namespace

bool SelectControl::init()
{
    if (!stage::Node::init())
        return false;
    m_delegate = nullptr;
    m_on = false;
    m_backGround = stage::Sprite::create();
    m_onButton = stage::Button::create("", "Arial", 12);
    m_offButton = stage::Button::create("", "Arial", 12);
    if (!m_backGround || !m_onButton || !m_offButton)
        return false;
    addChild(m_backGround);
    addChild(m_onButton);
    addChild(m_offButton);
    m_onButton->addTargetWithActionForControlEvents(
        this, [this](stage::Ref*, stage::ControlEvent) { onButtonPressed(); }, stage::ControlEvent::TouchUpInside);
    m_offButton->addTargetWithActionForControlEvents(
        this, [this](stage::Ref*, stage::ControlEvent) { offButtonPressed(); }, stage::ControlEvent::TouchUpInside);
    return true;
}

// Needs the parts that init made. The metrics are stored first because styleSegment and setOn read
// them from m_metrics.
bool SelectControl::applyMetrics(const Metrics& metrics)
{
    m_metrics = metrics;
    m_backGround->setTexture(BackgroundPicture);
    m_backGround->setAnchorPoint({0, 0});
    m_backGround->setPosition(0, 0);
    setContentSize(m_backGround->getContentSize());
    styleSegment(m_onButton, LeftPicture, LeftChosenPicture, metrics.leftX);
    styleSegment(m_offButton, RightPicture, RightChosenPicture, metrics.rightX);
    // Gives the segments their first enabled states and heights. This works because setOn doesn't
    // return early when the state is unchanged.
    setOn(m_on);
    return true;
}

// Dresses one segment for both looks: Normal is the free segment, Disabled the chosen one. Each
// state has its own title label, so the anchor and shadow can differ.
void SelectControl::styleSegment(stage::Button* button, const char* normal, const char* chosen, float x)
{
    button->setBackgroundSpriteForState(stage::Sprite::create(normal), stage::ControlState::Normal);
    button->setBackgroundSpriteForState(stage::Sprite::create(chosen), stage::ControlState::Disabled);
    button->setZoomOnTouchDown(false);
    button->setAdjustBackgroundImage(false);
    button->setTitleColorForState(stage::Color3B::black(), stage::ControlState::Normal);
    button->setTitleColorForState(stage::Color3B::white(), stage::ControlState::Disabled);

    auto* normalTitle = stage::Label::create("", TitleFont, m_metrics.titleFont);
    normalTitle->setDimensions({m_metrics.titleWidth, 0});
    normalTitle->setHorizontalAlignment(stage::TextHAlignment::Center);
    normalTitle->setAnchorPoint({0.5f, 0.35f});
    auto* chosenTitle = stage::Label::create("", TitleFont, m_metrics.titleFont);
    chosenTitle->setDimensions({m_metrics.titleWidth, 0});
    chosenTitle->setHorizontalAlignment(stage::TextHAlignment::Center);
    chosenTitle->setAnchorPoint({0.5f, 0.5f});
    chosenTitle->enableShadow({0, -1}, stage::Color3B::black(), 200);
    button->setTitleLabelForState(normalTitle, stage::ControlState::Normal);
    button->setTitleLabelForState(chosenTitle, stage::ControlState::Disabled);
    // Only x is settled here; y depends on which segment is chosen and comes from setOn.
    button->setPosition(x, button->getPosition().y);
}

// Both states get the text, or the words would change when the segment is chosen.
void SelectControl::setSegmentTitle(stage::Button* button, const std::string& text)
{
    button->setTitleForState(text, stage::ControlState::Normal);
    button->setTitleForState(text, stage::ControlState::Disabled);
}

void SelectControl::setTextForOnButton(const std::string& text) { setSegmentTitle(m_onButton, text); }
void SelectControl::setTextForOffButton(const std::string& text) { setSegmentTitle(m_offButton, text); }

void SelectControl::setOn(bool on)
{
    m_on = on;
    // The chosen segment is the disabled one: it shows pressed and takes no press.
    m_offButton->setEnabled(on);
    m_onButton->setEnabled(!on);
    stage::Button* chosen = on ? m_onButton.get() : m_offButton.get();
    stage::Button* other = on ? m_offButton.get() : m_onButton.get();
    // The two heights follow the choice while each x stays: in HDPI the chosen segment goes to 68
    // and the other to 62.
    chosen->setPosition(chosen->getPosition().x, m_metrics.chosenY);
    other->setPosition(other->getPosition().x, m_metrics.otherY);
}

void SelectControl::onButtonPressed()
{
    // The delegate may drop the last outside reference to the control during the call; this one
    // keeps it alive until the handler returns.
    stage::RefPtr<SelectControl> keepAlive(this);
    setOn(true);
    if (m_delegate)
        m_delegate->selectControlStateChanged(true, this);
}

void SelectControl::offButtonPressed()
{
    stage::RefPtr<SelectControl> keepAlive(this);
    setOn(false);
    if (m_delegate)
        m_delegate->selectControlStateChanged(false, this);
}
