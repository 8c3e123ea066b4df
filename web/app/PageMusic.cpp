#include "PageMusic.h"

#include "PhonePage.h"

#include "desktop/host/MusicLibrary.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "screens/music/MusicViews.h"
#include "stage/Director.h"
#include "stage/Scene.h"
#include "web/host/BrowserMusicOutput.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

void PageMusic::install()
{
    auto& music = desktop::SoundsAndroidMusic::shared();
    music.setOutput(std::make_unique<web::BrowserMusicOutput>());
    music.scanNow(MusicFolder);
}

extern "C" {

// The page stored new songs: the folder is read again. The number of songs.
EMSCRIPTEN_KEEPALIVE int velora_music_added()
{
    auto& music = desktop::SoundsAndroidMusic::shared();
    music.scanNow(PageMusic::MusicFolder);
    auto library = music.library();
    return library ? int(library->tracks().size()) : 0;
}

// The <audio> element played its song to the end. While the page is hidden no
// frame runs, and the music in the runner's pocket must still go on.
EMSCRIPTEN_KEEPALIVE void velora_music_ended()
{
    auto& music = desktop::SoundsAndroidMusic::shared();
    music.songEnded();
    if (PhonePage::isHidden())
        music.pump();
}

// The page's timer while it is hidden: no frame runs then, and music lowered for a
// cue just before must still come back.
EMSCRIPTEN_KEEPALIVE void velora_music_hidden_tick()
{
    if (PhonePage::isHidden())
        desktop::SoundsAndroidMusic::shared().pump();
}

// A cue of this many seconds (with what is queued before it) starts now.
EMSCRIPTEN_KEEPALIVE void velora_music_duck(double seconds) { desktop::SoundsAndroidMusic::shared().duckFor(seconds); }

// 1 while the music selector is the panel on top (not one of its lists): the page
// offers to add songs there.
EMSCRIPTEN_KEEPALIVE int velora_music_selector_shown()
{
    return MusicViews::selectorOnTop(stage::Director::sharedDirector()->getRunningScene()) ? 1 : 0;
}

// The songs as the player sees them, as JSON: title, artist, album, seconds,
// file and, when asked, whether it has a cover.
EMSCRIPTEN_KEEPALIVE const char* velora_music_library(int withCovers)
{
    static std::string text;
    nlohmann::json songs = nlohmann::json::array();
    if (auto library = desktop::SoundsAndroidMusic::shared().library()) {
        for (const desktop::MusicTrack& track : library->tracks()) {
            nlohmann::json song = {{"title", track.title},
                                   {"artist", track.artist},
                                   {"album", track.album},
                                   {"seconds", track.seconds},
                                   {"file", track.path}};
            if (withCovers)
                song["cover"] = desktop::MusicLibrary::coverRGBA(track.path, 4, 4).has_value();
            songs.push_back(std::move(song));
        }
    }
    // Tags are the files' own bytes: what is not UTF-8 is replaced, not thrown on.
    text = songs.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

// What plays: {"title", "artist", "playing"}.
EMSCRIPTEN_KEEPALIVE const char* velora_music_now()
{
    static std::string text;
    auto& music = desktop::SoundsAndroidMusic::shared();
    nlohmann::json now = {{"title", music.songName()}, {"artist", music.artistName()}, {"playing", music.isPlaying()}};
    text = now.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

} // extern "C"
