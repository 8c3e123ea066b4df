#pragma once

// BrowserMusicOutput: the music player's songs through the page's <audio> element
// (web/site/velora-music.js), each played from a blob of its stored file. The
// element's end of a song comes back through velora_music_ended as the player's
// songEnded, which the frame loop's pump() acts on.
//
//   desktop::SoundsAndroidMusic::shared().setOutput(std::make_unique<web::BrowserMusicOutput>());

#include "desktop/host/MusicOutput.h"

namespace web {

class BrowserMusicOutput : public desktop::MusicOutput {
public:
    bool play(const std::string& file, std::string& error) override;
    void pause() override;
    void resume() override;
    void stop() override;
    void setVolume(float level) override;
};

} // namespace web
