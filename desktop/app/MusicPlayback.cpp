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
    // Songs last as long on the clock as the workout around them does, also when
    // it runs faster than real time or nobody hears the output.
    music.followSimulationClock(true);
    music.startScan(folder);
}

MusicPlayback::~MusicPlayback() { desktop::SoundsAndroidMusic::shared().reset(); }

void MusicPlayback::handOverForWorkout()
{
    auto& music = desktop::SoundsAndroidMusic::shared();
    if (!music.waitForScan(ScanWait))
        std::fprintf(stderr, "velora: the music folder is still being read; the music starts when it is done\n");
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return;
    // For this run only: nothing is written, so however the run ends (a kill
    // too) the stored choice stands.
    if (dao->getMusicState()->getState() == NoMusic)
        dao->setRunOnlyMusicChoice(ShuffleAllMusic);
    SoundsOnPlatform::setiPodMusic();
}
