#pragma once

// RunSettingsView: the last screen before a workout: outdoor or indoor, GPS on or
// off, the music choice and the begin button; over the run screen the same view
// without begin and music. It forwards every change and press to its delegate
// (the RunSettingsController) and holds no settings logic. The variants
// (RunSettingsViewIPhone, RunSettingsViewHDPI, RunSettingsViewXHDPI, view id 14)
// fill a Layout for their screen class.
//
//   auto* view = ViewFactory::createViewAs<RunSettingsView>(ViewFactory::RunSettingsViewId);
//   view->setDelegate(controller);
//   view->getGpsSwitch()->setOn(dao->isGpsOn(), false);

#include "screens/controls/SelectControl.h"
#include "screens/controls/SwitchControl.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

class RunSettingsController;

class RunSettingsView : public stage::Layer, public SwitchControlDelegate, public SelectControlDelegate {
public:
    // A screen class's places, in design units; all move up on a 1136-pixel-high frame.
    struct Layout {
        stage::Point closeButton;
        float closeFont;
        stage::Point header;
        float headerFont;
        stage::Size headerMax;
        stage::Point gpsLabel;
        float gpsFont;
        stage::Size labelMax;
        stage::Point gpsSwitch; // the switch's lower left
        stage::Point delimiterTop, delimiterBottom;
        stage::Point indoorSelector; // centre
        stage::Point musicButton; // the cell's lower left
        stage::Point musicLabel; // in the cell
        float musicFont;
        stage::Point arrow; // in the cell
        stage::Point subLabel; // in the cell, its right end
        float subFont;
        stage::Size subMax;
        stage::Point startButton;
        float startFont;
    };

    void switchControlStateChanged(bool on, SwitchControl* control) override;
    void selectControlStateChanged(bool on, SelectControl* control) override;

    // Not retained: the controller owns the view.
    virtual RunSettingsController* getDelegate() const { return m_delegate; }
    virtual void setDelegate(RunSettingsController* delegate) { m_delegate = delegate; }
    virtual stage::Button* getCloseButton() const { return m_closeButton; }
    virtual stage::Button* getStartButton() const { return m_startButton; }
    virtual KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    virtual KVLabelTTF* getGpsLabel() const { return m_gpsLabel; }
    virtual KVLabelTTF* getMusicLabel() const { return m_musicLabel; }
    virtual stage::Button* getToMusicButton() const { return m_toMusicButton; }
    virtual SwitchControl* getGpsSwitch() const { return m_gpsSwitch; }
    virtual SelectControl* getIndoorSelector() const { return m_indoorSelector; }
    virtual KVLabelTTF* getSubLabel() const { return m_subLabel; }

    // The panel over the run screen has neither begin nor music.
    void removeStartAndMusic();

protected:
    RunSettingsView() = default;
    bool init() override;
    // The variant's init calls it after init().
    bool applyLayout(const Layout& layout);

private:
    static void setPictures(stage::Button* button, const char* normal, const char* pressed);

    stage::RefPtr<stage::Sprite> m_background;
    stage::RefPtr<stage::Sprite> m_delimiterTop;
    stage::RefPtr<stage::Sprite> m_delimiterBottom;
    stage::RefPtr<stage::Sprite> m_arrow;
    RunSettingsController* m_delegate = nullptr;
    stage::RefPtr<stage::Button> m_closeButton;
    stage::RefPtr<stage::Button> m_startButton;
    stage::RefPtr<KVLabelTTF> m_headerLabel;
    stage::RefPtr<KVLabelTTF> m_gpsLabel;
    stage::RefPtr<KVLabelTTF> m_musicLabel;
    stage::RefPtr<stage::Button> m_toMusicButton;
    stage::RefPtr<SwitchControl> m_gpsSwitch;
    stage::RefPtr<SelectControl> m_indoorSelector;
    stage::RefPtr<KVLabelTTF> m_subLabel;
};
