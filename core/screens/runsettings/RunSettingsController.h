#pragma once

// RunSettingsController: outdoor or indoor, GPS and music before a plan day's
// workout, and begin; the same screen without a plan day is the settings panel
// dropped over the run screen, where a change takes effect at once and the
// workout's clock keeps running underneath. Outdoor turns GPS on and indoor turns
// it off; GPS alone can be switched either way. Everything is stored at once.
//
//   SceneFlow::pushScene(RunSettingsController::scene(dayId));   // from the main menu
//   auto* panel = RunSettingsController::create(RunSettingsController::PanelTrainingId);
//
// The music screens live elsewhere and come in through the setters below; until
// they do, the music row shows the stored choice and opens nothing.

#include "screens/runsettings/RunSettingsView.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"

#include <functional>
#include <string>

class QMusicState;

class RunSettingsController : public stage::Layer {
    STAGE_CREATABLE
public:
    static constexpr long PanelTrainingId = -1;
    static constexpr float SlideDuration = 0.2f;
    static constexpr float HiddenPanelY = 480;
    static constexpr float MusicSelectorX = 320;

    static RunSettingsController* create(long trainingId) { return stage::create<RunSettingsController>(trainingId); }
    // A scene holding the screen form for a plan day.
    static stage::Scene* scene(long trainingId);

    virtual void setGpsOn(bool on);
    virtual void setOutdoor(bool outdoor);
    virtual RunSettingsView* getView() const { return m_view; }
    virtual void setView(RunSettingsView* view) { m_view = view; }
    virtual long getTrainingId() const { return m_trainingId; }
    virtual void setTrainingId(long id) { m_trainingId = id; }
    bool isPanel() const { return m_trainingId == PanelTrainingId; }

    void closeButtonPressed();
    void startButtonPressed();
    void toMusicPressed();
    void musicStateChanged();
    // The stored music choice as the music row shows it.
    static std::string musicSummary(const QMusicState* state);

    void onEnter() override;
    void onExit() override;

protected:
    RunSettingsController() = default;
    using stage::Layer::init;
    virtual bool init(long trainingId);

private:
    long m_trainingId = PanelTrainingId;
    stage::RefPtr<RunSettingsView> m_view;
};
