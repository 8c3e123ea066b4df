/*
 * Builds the app-wide settings screen, reports each change to the delegate and shows the values it
 * is given. init creates the controls through small helpers that return null on failure;
 * applyLayout then fits a design layout to the visible width and keeps the result in m_layout.
 * setVolumeLevel draws the bar and knob from that stored layout, so it has to come after
 * applyLayout. A volume change travels from the picker or the two volume buttons to the delegate,
 * and the bar moves only when setVolumeLevel is called here.
 */
#include "screens/settings/GeneralSettingsView.h"

#include "app/UIUtils.h"
#include "app/ViewFactory.h"
#include "data/LocalizedText.h"
#include "stage/Director.h"
#include "screens/settings/GeneralSettingsController.h"

#include <algorithm>
#include <string>

namespace {

const char* const BoldFont = "fonts/Arial Bold.ttf";

stage::Point tall(stage::Point p) { return UIUtils::getIphone5PointInSmallClass(p.x, p.y); }

} // namespace

// A null pressed picture means that no highlighted one is set, as for the two volume icons. The
// button is returned without a parent; addPressable adds it.
stage::Button* GeneralSettingsView::makeButton(const char* normal, const char* pressed)
{
    auto* button = stage::Button::create();
    if (!button)
        return nullptr;
    button->setBackgroundSpriteForState(stage::Sprite::create(normal), stage::ControlState::Normal);
    if (pressed)
        button->setBackgroundSpriteForState(stage::Sprite::create(pressed), stage::ControlState::Highlighted);
    button->setAdjustBackgroundImage(false);
    button->setZoomOnTouchDown(false);
    return button;
}

// The action is a member function of this view, run when a touch ends inside the button. The
// action itself looks up the delegate, so a delegate set or replaced after init is the one that
// gets the press.
stage::Button* GeneralSettingsView::addPressable(const char* normal, const char* pressed,
                                                 void (GeneralSettingsView::*action)())
{
    auto* button = makeButton(normal, pressed);
    if (!button)
        return nullptr;
    button->addTargetWithActionForControlEvents(
        this, [this, action](stage::Ref*, stage::ControlEvent) { (this->*action)(); },
        stage::ControlEvent::TouchUpInside);
    addChild(button);
    return button;
}

SwitchControl* GeneralSettingsView::addSwitch()
{
    auto* control = ViewFactory::createViewAs<SwitchControl>(ViewFactory::SwitchControlId);
    if (!control)
        return nullptr;
    // Both switches report to this view, so switchControlStateChanged tells them apart by pointer.
    control->setDelegate(this);
    addChild(control);
    return control;
}

KVLabelTTF* GeneralSettingsView::addLabel(const char* key, const char* english, float size)
{
    auto* label = KVLabelTTF::create(LocalizedText::get(key, english), BoldFont, size);
    if (label)
        addChild(label);
    return label;
}

bool GeneralSettingsView::init()
{
    if (!stage::Layer::init())
        return false;
    m_background = UIUtils::addBackground(this, "general-back.jpg");
    if (!m_background)
        return false;

    // The font sizes given in init are provisional: applyLayout replaces them with the layout's.
    m_headerLabel = addLabel("SETTINGS", "SETTINGS", 18);
    m_closeButton = addPressable("nav-bar-button-round.png", "nav-bar-button-round-pressed.png",
                                 &GeneralSettingsView::closePressed);
    if (!m_headerLabel || !m_closeButton)
        return false;
    // A KVLabelTTF is installed as the title so that applyLayout can find it with its dynamic_cast
    // and limit its size; with another kind of label the cast yields null and the limit is
    // skipped. The delete button is set up the same way.
    m_closeButton->setTitleLabelForState(KVLabelTTF::create("", BoldFont, 18), stage::ControlState::Normal);
    m_closeButton->setTitleForState(LocalizedText::get("CLOSE", "Close"), stage::ControlState::Normal);

    m_volumeProgressBack = stage::Sprite::create("volume-progress-back.png");
    m_volumeProgress = stage::NineSlice::create("volume-progress.png");
    m_volumePicker = createVolumePicker();
    m_volumeRoundButton = stage::Sprite::create("radio-but-slide.png");
    if (!m_volumeProgressBack || !m_volumeProgress || !m_volumePicker || !m_volumeRoundButton)
        return false;
    // The left anchor lets the bar grow rightwards from the track's start when setVolumeLevel
    // changes its width.
    m_volumeProgressBack->setAnchorPoint({0, 0.5f});
    m_volumeProgress->setAnchorPoint({0, 0.5f});
    m_volumePicker->setAnchorPoint({0, 0});
    m_volumePicker->setDelegate(this);
    addChild(m_volumeProgressBack);
    addChild(m_volumeProgress);
    addChild(m_volumePicker);
    addChild(m_volumeRoundButton);

    m_volumeLowerButton = addPressable("volume-off.png", nullptr, &GeneralSettingsView::lowerPressed);
    m_volumeHigherButton = addPressable("volume-on.png", nullptr, &GeneralSettingsView::higherPressed);
    m_voiceVolumeLabel = addLabel("VOICE_VOLUME", "Voice volume", 17);
    m_gpsSwitch = addSwitch();
    m_gpsLabel = addLabel("GPS", "GPS", 17);
    m_facebookSwitch = addSwitch();
    m_facebookLabel = addLabel("FACEBOOK_AUTOPOST", "Facebook Autopost", 17);
    m_metricSelector = ViewFactory::createViewAs<SelectControl>(ViewFactory::SelectControlId);
    // Tested here because the selector is used at once; a null one still fails init in the common
    // test below.
    if (m_metricSelector) {
        m_metricSelector->setDelegate(this);
        m_metricSelector->setTextForOnButton(LocalizedText::get("KM", "KM"));
        m_metricSelector->setTextForOffButton(LocalizedText::get("MI", "MI"));
        m_metricSelector->setAnchorPoint({0.5f, 0.5f});
        addChild(m_metricSelector);
    }
    m_deleteAllButton
        = addPressable("long-but-red.png", "long-but-red-pressed.png", &GeneralSettingsView::deleteAllPressed);
    if (!m_volumeLowerButton || !m_volumeHigherButton || !m_voiceVolumeLabel || !m_gpsSwitch || !m_gpsLabel
        || !m_facebookSwitch || !m_facebookLabel || !m_metricSelector || !m_deleteAllButton)
        return false;
    m_deleteAllButton->setTitleLabelForState(KVLabelTTF::create("", BoldFont, 18), stage::ControlState::Normal);
    m_deleteAllButton->setTitleForState(LocalizedText::get("DELETE_ALL_LOGS", "Delete all logs"),
                                        stage::ControlState::Normal);
    for (auto& line : m_delimiters) {
        line = stage::Sprite::create("delimiter.png");
        if (!line)
            return false;
        addChild(line);
    }
    return true;
}

// Returns a copy adjusted by what is cut from each side. Left items move right, right items move
// left, and widths lose both cuts. With a cut of 40, a track starting at 100 and 400 long becomes
// one starting at 140 and 320 long, so its end moves from 500 to 460. Points not listed, such as
// the header and the delete button, keep their design place. An origin of zero or less changes
// nothing.
GeneralSettingsView::Layout GeneralSettingsView::insetLayout(const Layout& layout)
{
    // A frame narrower than the design (the small class on a tall phone) cuts
    // both sides: the rows move in from the edges and the track gets shorter.
    const float cut = std::max(0.0f, stage::Director::sharedDirector()->getVisibleOrigin().x);
    Layout in = layout;
    for (stage::Point* p :
         {&in.closeButton, &in.volumeLabel, &in.gpsLabel, &in.facebookLabel, &in.lowerButton, &in.trackStart})
        p->x += cut;
    for (stage::Point* p : {&in.higherButton, &in.gpsSwitch, &in.facebookSwitch})
        p->x -= cut;
    in.labelMaxWidth -= 2 * cut;
    in.trackLength -= 2 * cut;
    return in;
}

bool GeneralSettingsView::applyLayout(const Layout& designLayout)
{
    const Layout layout = insetLayout(designLayout);
    // Kept for setVolumeLevel. The points are stored before tall is applied, so it must apply tall
    // itself.
    m_layout = layout;
    m_volumePicker->setTrack({layout.trackStart.x, layout.trackLength});
    // The track's picture shrinks in step with its length: 320 left of a design length of 400
    // gives a scale of 0.8, and an uncut frame gives 1.
    m_volumeProgressBack->setScaleX(layout.trackLength / designLayout.trackLength);
    m_closeButton->setPosition(tall(layout.closeButton));
    m_closeButton->setTitleTTFSizeForState(layout.closeFont, stage::ControlState::Normal);
    if (auto* title = dynamic_cast<KVLabelTTF*>(m_closeButton->getTitleLabel()))
        title->setMaxSize(layout.closeMax);
    m_headerLabel->setFontSize(layout.headerFont);
    m_headerLabel->setMaxSize(layout.headerMax);
    m_headerLabel->setPosition(tall(layout.header));

    for (KVLabelTTF* label : {m_voiceVolumeLabel.get(), m_gpsLabel.get(), m_facebookLabel.get()}) {
        label->setFontSize(layout.labelFont);
        label->setHorizontalAlignment(stage::TextHAlignment::Left);
        label->setAnchorPoint({0, 0.5f});
        label->setMaxSize({layout.labelMaxWidth, layout.labelFont * 2});
    }
    m_voiceVolumeLabel->setPosition(tall(layout.volumeLabel));
    m_gpsLabel->setPosition(tall(layout.gpsLabel));
    m_facebookLabel->setPosition(tall(layout.facebookLabel));

    m_volumeLowerButton->setPosition(tall(layout.lowerButton));
    m_volumeHigherButton->setPosition(tall(layout.higherButton));
    m_volumeProgressBack->setPosition(tall(layout.trackStart));
    m_volumeProgress->setPosition(tall(layout.trackStart));
    m_volumePicker->setPosition(tall(layout.picker));
    // The loop runs over the delimiters, so the layout's delimiterY needs at least as many
    // entries.
    for (size_t i = 0; i < m_delimiters.size(); ++i)
        m_delimiters[i]->setPosition(tall({layout.delimiterX, layout.delimiterY[i]}));

    // The switches are centred on their labels' rows, from the given left end.
    for (auto [control, at] :
         {std::pair{m_gpsSwitch.get(), layout.gpsSwitch}, std::pair{m_facebookSwitch.get(), layout.facebookSwitch}})
        control->setPosition(tall(at) + stage::Point(control->getContentSize().width / 2, 0));
    m_metricSelector->setPosition(tall(layout.unitsSelector));
    UIUtils::fitInsideVisibleWidth(m_metricSelector);

    m_deleteAllButton->setPosition(tall(layout.deleteButton));
    m_deleteAllButton->setTitleTTFSizeForState(layout.deleteFont, stage::ControlState::Normal);
    if (auto* title = dynamic_cast<KVLabelTTF*>(m_deleteAllButton->getTitleLabel()))
        title->setMaxSize({layout.deleteTitleMax, layout.deleteFont * 2});
    UIUtils::fitInsideVisibleWidth(m_deleteAllButton);
    return true;
}

// Display only: nothing is stored or reported. Levels outside 0 to 100 are clamped, so 130 is
// drawn as 100. On a track 320 long, level 35 gives a bar 112 wide with the knob at its right end;
// at 0 the bar is hidden and the knob sits on the track's start.
void GeneralSettingsView::setVolumeLevel(int level)
{
    level = std::clamp(level, 0, 100);
    const float width = m_layout.trackLength * static_cast<float>(level) / 100;
    m_volumeProgress->setVisible(level > 0);
    m_volumeProgress->setPreferredSize({width, m_volumeProgress->getOriginalSize().height});
    const stage::Point start = tall(m_layout.trackStart);
    m_volumeProgress->setPosition(start);
    m_volumeRoundButton->setPosition(start.x + width, start.y);
}

// Carries the level without a sound; the test recording is asked for in volumePickFinished, once
// the picking is over.
void GeneralSettingsView::volumePicked(int level)
{
    if (m_delegate)
        m_delegate->setVolumeLevel(level);
}

void GeneralSettingsView::volumePickFinished()
{
    if (m_delegate)
        m_delegate->playTestSound();
}

void GeneralSettingsView::setGpsOn(bool on) { m_gpsSwitch->setOn(on, false); }

void GeneralSettingsView::setFacebookAutopostOn(bool on) { m_facebookSwitch->setOn(on, false); }

// On is the KM side, which matches the flag that selectControlStateChanged passes back as metric.
void GeneralSettingsView::setMetricSystem(bool metric) { m_metricSelector->setOn(metric); }

void GeneralSettingsView::switchControlStateChanged(bool on, SwitchControl* control)
{
    if (!m_delegate)
        return;
    if (control == m_gpsSwitch)
        m_delegate->setGpsOn(on);
    else if (control == m_facebookSwitch)
        m_delegate->setFacebookAutopostOn(on);
}

// The control is not compared, because this view has a single selector.
void GeneralSettingsView::selectControlStateChanged(bool left, SelectControl*)
{
    if (m_delegate)
        m_delegate->setMetricSystem(left);
}

void GeneralSettingsView::closePressed()
{
    if (m_delegate)
        m_delegate->closeButtonPressed();
}

void GeneralSettingsView::lowerPressed()
{
    if (m_delegate)
        m_delegate->volumeLowerButtonPressed();
}

void GeneralSettingsView::higherPressed()
{
    if (m_delegate)
        m_delegate->volumeHigherButtonPressed();
}

// Only reports the press; the deletion itself waits in the controller for the host's confirmation.
void GeneralSettingsView::deleteAllPressed()
{
    if (m_delegate)
        m_delegate->deleteAllLogsButtonPressed();
}
