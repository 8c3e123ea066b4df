#include "MusicPlayback.h"

#include "data/DAO.h"
#include "data/QMusicState.h"
#include "desktop/host/SdlMusicOutput.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "engine/SoundsOnPlatform.h"
#include "stage/Log.h"

#include <cstdio>

namespace {

// A slow disk is waited for this long before the workout starts without the
// music; it then starts as soon as the scan is done.
constexpr double ScanWait = 10;

} // namespace

MusicPlayback::MusicPlayback(const std::filesystem::path& folder, bool audible)
{
    auto& music = desktop::SoundsAndroidMusic::shared();
    music.setOutputOpener([audible]() -> std::unique_ptr<desktop::MusicOutput> {
        std::string error;
        auto output = desktop::SdlMusicOutput::open(audible, error);
        if (!output)
            std::fprintf(stderr, "velora: music is not played: %s\n", error.c_str());
        return output;
    });
    music.startScan(folder);
}

MusicPlayback::~MusicPlayback()
{
    desktop::SoundsAndroidMusic::shared().reset();
    if (!m_restoreChoice)
        return;
    if (DAO* dao = DAO::sharedObject())
        dao->updateCurrentMusicState(static_cast<CurMusicType>(*m_restoreChoice));
}

void MusicPlayback::handOverForWorkout()
{
    auto& music = desktop::SoundsAndroidMusic::shared();
    if (!music.waitForScan(ScanWait))
        std::fprintf(stderr, "velora: the music folder is still being read; the music starts when it is done\n");
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return;
    const CurMusicType stored = dao->getMusicState()->getState();
    if (stored == NoMusic) {
        m_restoreChoice = stored;
        dao->updateCurrentMusicState(ShuffleAllMusic);
    }
    SoundsOnPlatform::setiPodMusic();
}
