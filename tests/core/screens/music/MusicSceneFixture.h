#pragma once

// The music screens on a fixture: fresh databases, the desktop's music player over
// the test folder (with a stand-in sound card), a registry host that records every
// call, a view of a chosen frame size, and time in frames of 1/60 s. A plain layer
// stands for the screen the panels open over (the run screen, run settings).

#include "SceneDriver.h"
#include "SceneGeometry.h"
#include "MusicTestLibrary.h"

#include "host/Registry.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"
#include "stage/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class MusikPlayerController;
class MusikSelectorController;
class MusicAlbumController;
class QMusicState;

namespace musictest {

using testsupport::centreOf;

class MusicSceneFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    void useFrame(int width, int height);
    void frames(double seconds);
    void tap(stage::Point at);
    void tapNode(const stage::Node* node);

    // Opened the way their callers open them, slid fully in.
    MusikSelectorController* openSelector();
    MusikPlayerController* openPlayer();
    // The top list panel over the selector, if any.
    MusicAlbumController* topList() const;
    // Taps row idx of the top list panel.
    void tapRow(unsigned idx);

    QMusicState* stored();
    // The stored choice as the selector leaves it after its library check.
    void storeChoice(const std::string& sql);
    int callCount(const std::string& method) const;
    std::string idOfArtist(const std::string& name) const;
    std::string idOfAlbum(const std::string& artist, const std::string& name) const;

    static inline std::filesystem::path s_dir;
    static inline TestLibrary s_library;
    std::filesystem::path m_dir;
    stage::RefPtr<host::Registry> m_registry;
    stage::RefPtr<stage::View> m_view;
    stage::RefPtr<stage::Scene> m_scene;
    stage::RefPtr<stage::Layer> m_screen;
    FakeMusicOutput* m_output = nullptr;
    testsupport::Finger m_finger;
};

} // namespace musictest
