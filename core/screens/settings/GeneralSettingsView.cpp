#include "screens/settings/GeneralSettingsView.h"

#include "app/UIUtils.h"
#include "data/LocalizedText.h"
#include "screens/settings/GeneralSettingsController.h"

#include <algorithm>
#include <string>

namespace {

const char* const BoldFont = "fonts/Arial Bold.ttf";
const stage::Color3B ChosenTitle{255, 255, 255};
const stage::Color3B OtherTitle{0, 0, 0};

stage::Point tall(stage::Point p) { return UIUtils::getIphone5Point(p.x, p.y); }

} // namespace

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

stage::Button* GeneralSettingsView::addToggle(bool GeneralSettingsView::*state)
{
    auto* toggle = makeButton("radio-but-back.png", nullptr);
    if (!toggle)
        return nullptr;
    toggle->setTitleTTFForState(BoldFont, stage::ControlState::Normal);
    toggle->setAnchorPoint({0, 0.5f});
    toggle->addTargetWithActionForControlEvents(
        this,
        [this, state, toggle](stage::Ref*, stage::ControlEvent) {
            showToggle(toggle, !(this->*state));
            this->*state = !(this->*state);
            switchControlStateChanged(this->*state, toggle);
        },
        stage::ControlEvent::TouchUpInside);
    addChild(toggle);
    return toggle;
}

void GeneralSettingsView::showToggle(stage::Button* toggle, bool on)
{
    toggle->setTitleForState(on ? LocalizedText::get("ON", "ON") : LocalizedText::get("OFF", "OFF"),
                             stage::ControlState::Normal);
    toggle->setTitleColorForState(on ? stage::Color3B{86, 200, 120} : stage::Color3B{230, 230, 230},
                                  stage::ControlState::Normal);
}

stage::Button* GeneralSettingsView::addUnitsHalf(const char* side, const char* key, const char* english, bool metric)
{
    const std::string normal = std::string("selectorControlOff-") + side + ".png";
    const std::string chosen = std::string("selectorControlOn-") + side + ".png";
    auto* half = makeButton(normal.c_str(), nullptr);
    if (!half)
        return nullptr;
    half->setBackgroundSpriteForState(stage::Sprite::create(chosen), stage::ControlState::Disabled);
    half->setTitleForState(LocalizedText::get(key, english), stage::ControlState::Normal);
    half->setTitleTTFForState(BoldFont, stage::ControlState::Normal);
    half->setTitleColorForState(OtherTitle, stage::ControlState::Normal);
    half->setTitleColorForState(ChosenTitle, stage::ControlState::Disabled);
    half->addTargetWithActionForControlEvents(
        this,
        [this, metric, half](stage::Ref*, stage::ControlEvent) {
            setMetricSystem(metric);
            selectControlStateChanged(metric, half);
        },
        stage::ControlEvent::TouchUpInside);
    addChild(half);
    return half;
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
    m_background = stage::Sprite::create("general-back.jpg");
    if (!m_background)
        return false;
    m_background->setAnchorPoint({0, 0});
    addChild(m_background, -1);

    m_headerLabel = addLabel("SETTINGS", "SETTINGS", 18);
    m_closeButton = addPressable("nav-bar-button-round.png", "nav-bar-button-round-pressed.png",
                                 &GeneralSettingsView::closePressed);
    if (!m_headerLabel || !m_closeButton)
        return false;
    m_closeButton->setTitleLabelForState(KVLabelTTF::create("", BoldFont, 18), stage::ControlState::Normal);
    m_closeButton->setTitleForState(LocalizedText::get("CLOSE", "Close"), stage::ControlState::Normal);

    m_volumeProgressBack = stage::Sprite::create("volume-progress-back.png");
    m_volumeProgress = stage::NineSlice::create("volume-progress.png");
    m_volumePicker = createVolumePicker();
    m_volumeRoundButton = stage::Sprite::create("radio-but-slide.png");
    if (!m_volumeProgressBack || !m_volumeProgress || !m_volumePicker || !m_volumeRoundButton)
        return false;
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
    m_gpsSwitch = addToggle(&GeneralSettingsView::m_gpsOn);
    m_gpsLabel = addLabel("GPS", "GPS", 17);
    m_facebookSwitch = addToggle(&GeneralSettingsView::m_facebookOn);
    m_facebookLabel = addLabel("FACEBOOK_AUTOPOST", "Facebook Autopost", 17);
    m_kilometres = addUnitsHalf("left", "KM", "KM", true);
    m_miles = addUnitsHalf("right", "MI", "MI", false);
    m_deleteAllButton = addPressable("long-but-red.png", "long-but-red-pressed.png",
                                     &GeneralSettingsView::deleteAllPressed);
    if (!m_volumeLowerButton || !m_volumeHigherButton || !m_voiceVolumeLabel || !m_gpsSwitch || !m_gpsLabel
        || !m_facebookSwitch || !m_facebookLabel || !m_kilometres || !m_miles || !m_deleteAllButton)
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
    setGpsOn(false);
    setFacebookAutopostOn(false);
    setMetricSystem(true);
    return true;
}

bool GeneralSettingsView::applyLayout(const Layout& layout)
{
    m_layout = layout;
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
    for (size_t i = 0; i < m_delimiters.size(); ++i)
        m_delimiters[i]->setPosition(tall({layout.delimiterX, layout.delimiterY[i]}));

    for (stage::Button* toggle : {m_gpsSwitch.get(), m_facebookSwitch.get()})
        toggle->setTitleTTFSizeForState(layout.toggleFont, stage::ControlState::Normal);
    m_gpsSwitch->setPosition(tall(layout.gpsSwitch));
    m_facebookSwitch->setPosition(tall(layout.facebookSwitch));
    for (stage::Button* half : {m_kilometres.get(), m_miles.get()})
        half->setTitleTTFSizeForState(layout.toggleFont * 1.2f, stage::ControlState::Normal);
    m_kilometres->setPosition(tall({layout.unitsSelector.x - layout.unitsHalfGap, layout.unitsSelector.y}));
    m_miles->setPosition(tall({layout.unitsSelector.x + layout.unitsHalfGap, layout.unitsSelector.y}));

    m_deleteAllButton->setPosition(tall(layout.deleteButton));
    m_deleteAllButton->setTitleTTFSizeForState(layout.deleteFont, stage::ControlState::Normal);
    if (auto* title = dynamic_cast<KVLabelTTF*>(m_deleteAllButton->getTitleLabel()))
        title->setMaxSize({layout.deleteTitleMax, layout.deleteFont * 2});
    return true;
}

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

void GeneralSettingsView::setGpsOn(bool on)
{
    m_gpsOn = on;
    showToggle(m_gpsSwitch, on);
}

void GeneralSettingsView::setFacebookAutopostOn(bool on)
{
    m_facebookOn = on;
    showToggle(m_facebookSwitch, on);
}

void GeneralSettingsView::setMetricSystem(bool metric)
{
    m_metric = metric;
    // The chosen half is disabled: it shows its chosen picture and ignores taps.
    m_kilometres->setEnabled(!metric);
    m_miles->setEnabled(metric);
}

void GeneralSettingsView::switchControlStateChanged(bool on, stage::Button* control)
{
    if (!m_delegate)
        return;
    if (control == m_gpsSwitch)
        m_delegate->setGpsOn(on);
    else if (control == m_facebookSwitch)
        m_delegate->setFacebookAutopostOn(on);
}

void GeneralSettingsView::selectControlStateChanged(bool left, stage::Node*)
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

void GeneralSettingsView::deleteAllPressed()
{
    if (m_delegate)
        m_delegate->deleteAllLogsButtonPressed();
}
