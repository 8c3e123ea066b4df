#pragma once

// GeneralSettingsController: the app-wide settings screen. Every control shows
// the stored value when the screen is entered and stores its change at once;
// there is no save button. Deleting every workout and achievement waits for the
// host's confirmation, which comes back as DELETE_ALL_LOGS_NOTIFICATION.
//
//   SceneFlow::replaceScene(GeneralSettingsController::scene());

#include "screens/settings/GeneralSettingsView.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"

class GeneralSettingsController : public stage::Layer {
    STAGE_CREATABLE
public:
    // Each press of lower or higher moves the volume this far.
    static constexpr int VolumeStep = 7;
    // The recording played to try the volume.
    static constexpr int TestSoundId = 23;

    static GeneralSettingsController* create() { return stage::create<GeneralSettingsController>(); }
    static stage::Scene* scene();
    // The host's confirmation callback posts the notification this screen waits
    // for; installed when the library loads.
    static void installHostHandlers();

    virtual void reorderVolume();
    virtual void setGpsOn(bool on);
    virtual void setFacebookAutopostOn(bool on);
    virtual GeneralSettingsView* getView() const { return m_view; }
    virtual void setView(GeneralSettingsView* view) { m_view = view; }

    void setMetricSystem(bool metric);
    // Stores the level and moves the knob; no sound (the picker plays it on release).
    void setVolumeLevel(int level);
    void playTestSound();

    void closeButtonPressed();
    void volumeLowerButtonPressed();
    void volumeHigherButtonPressed();
    void deleteAllLogsButtonPressed();
    // The host confirmed: every workout hidden, every achievement removed.
    void deleteAllLogs();

    void onEnter() override;
    void onExit() override;

protected:
    GeneralSettingsController() = default;
    bool init() override;

private:
    void stepVolume(int by);

    stage::RefPtr<GeneralSettingsView> m_view;
};
