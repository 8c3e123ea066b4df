#pragma once

// GeneralSettingsView: the app-wide settings: the voice volume (a track with a
// knob, lower and higher buttons), GPS, kilometres or miles, Facebook
// auto-posting, and the button that deletes every stored workout. The view holds
// no settings of its own: its controller sets the controls from the store on
// entry and hears every change through the handlers below.
//
// The variants (GeneralSettingsViewIPhone, GeneralSettingsViewHDPI,
// GeneralSettingsViewXHDPI, view id 4) place the elements for their screen class.
//
//   auto* view = ViewFactory::createViewAs<GeneralSettingsView>(ViewFactory::GeneralSettingsViewId);
//   view->setDelegate(controller);
//   view->setVolumeLevel(40);

#include "screens/controls/SelectControl.h"
#include "screens/controls/SwitchControl.h"
#include "screens/settings/QVolumePickController.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/NineSlice.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

#include <array>

class GeneralSettingsController;

class GeneralSettingsView : public stage::Layer, public SwitchControlDelegate, public SelectControlDelegate {
public:
    // Where a screen class puts everything, in design units; every point goes
    // through UIUtils::getIphone5Point.
    struct Layout {
        stage::Point closeButton;
        float closeFont;
        stage::Size closeMax;
        stage::Point header;
        float headerFont;
        stage::Size headerMax;
        stage::Point volumeLabel, gpsLabel, facebookLabel; // left ends, middle
        float labelFont, labelMaxWidth;
        stage::Point lowerButton, higherButton;
        // The track's left end, and its length: level 100 fills it.
        stage::Point trackStart;
        float trackLength;
        stage::Point picker;
        float delimiterX;
        std::array<float, 4> delimiterY;
        stage::Point gpsSwitch, facebookSwitch; // left ends, middle
        stage::Point unitsSelector; // centre
        stage::Point deleteButton;
        float deleteFont, deleteTitleMax;
    };

    void switchControlStateChanged(bool on, SwitchControl* control) override;
    // The left choice is kilometres.
    void selectControlStateChanged(bool left, SelectControl* control) override;

    // The bar and the knob for a level 0..100.
    virtual void setVolumeLevel(int level);
    virtual QVolumePickController* getVolumePickerController() const { return m_volumePicker; }
    // The picker's reports: the level under the finger, and the finger lifted.
    void volumePicked(int level);
    void volumePickFinished();

    // The controls as the store has them (the controller's onEnter).
    void setGpsOn(bool on);
    void setFacebookAutopostOn(bool on);
    void setMetricSystem(bool metric);
    bool isGpsOn() const { return m_gpsSwitch->isOn(); }
    bool isFacebookAutopostOn() const { return m_facebookSwitch->isOn(); }
    bool isMetricSystem() const { return m_metricSelector->isOn(); }

    KVLabelTTF* getVoiceVolumeLabel() const { return m_voiceVolumeLabel; }
    KVLabelTTF* getGpsLabel() const { return m_gpsLabel; }
    stage::Sprite* getVolumeProgressBack() const { return m_volumeProgressBack; }
    SwitchControl* getGpsSwitch() const { return m_gpsSwitch; }
    stage::NineSlice* getVolumeProgress() const { return m_volumeProgress; }
    stage::Sprite* getVolumeRoundButton() const { return m_volumeRoundButton; }
    stage::Button* getVolumeLowerButton() const { return m_volumeLowerButton; }
    stage::Button* getVolumeHigherButton() const { return m_volumeHigherButton; }
    // Not retained: the controller owns the view.
    GeneralSettingsController* getDelegate() const { return m_delegate; }
    void setDelegate(GeneralSettingsController* delegate) { m_delegate = delegate; }
    stage::Button* getDeleteAllButton() const { return m_deleteAllButton; }
    stage::Button* getCloseButton() const { return m_closeButton; }
    KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    KVLabelTTF* getFacebookLabel() const { return m_facebookLabel; }
    SwitchControl* getFacebookSwitch() const { return m_facebookSwitch; }
    // Kilometres on the left, miles on the right.
    SelectControl* getMetricSelector() const { return m_metricSelector; }

protected:
    GeneralSettingsView() = default;
    // Creates every element; the variant's init places them.
    bool init() override;
    bool applyLayout(const Layout& layout);
    virtual QVolumePickController* createVolumePicker() = 0;

private:
    static Layout insetLayout(const Layout& layout);
    static stage::Button* makeButton(const char* normal, const char* pressed);
    stage::Button* addPressable(const char* normal, const char* pressed, void (GeneralSettingsView::*action)());
    SwitchControl* addSwitch();
    KVLabelTTF* addLabel(const char* key, const char* english, float size);

    void closePressed();
    void lowerPressed();
    void higherPressed();
    void deleteAllPressed();

    Layout m_layout{};
    GeneralSettingsController* m_delegate = nullptr;
    stage::RefPtr<stage::Sprite> m_background;
    stage::RefPtr<KVLabelTTF> m_headerLabel;
    stage::RefPtr<stage::Button> m_closeButton;
    stage::RefPtr<stage::Sprite> m_volumeProgressBack;
    stage::RefPtr<stage::NineSlice> m_volumeProgress;
    stage::RefPtr<QVolumePickController> m_volumePicker;
    stage::RefPtr<stage::Sprite> m_volumeRoundButton;
    stage::RefPtr<stage::Button> m_volumeLowerButton;
    stage::RefPtr<stage::Button> m_volumeHigherButton;
    stage::RefPtr<KVLabelTTF> m_voiceVolumeLabel;
    stage::RefPtr<SwitchControl> m_gpsSwitch;
    stage::RefPtr<KVLabelTTF> m_gpsLabel;
    stage::RefPtr<SwitchControl> m_facebookSwitch;
    stage::RefPtr<KVLabelTTF> m_facebookLabel;
    stage::RefPtr<SelectControl> m_metricSelector;
    stage::RefPtr<stage::Button> m_deleteAllButton;
    std::array<stage::RefPtr<stage::Sprite>, 4> m_delimiters;
};
