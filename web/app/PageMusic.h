#pragma once

// PageMusic: the runner's own songs in the page. The songs picked on the phone are
// copied by the page (web/site/velora-music.js) into MusicFolder, under the stored
// data, so they stay for the next visit; the desktop's player scans that folder
// (tags and covers by TagLib and stb, as on the desktop) at start and after each
// addition, and plays through the page's <audio> element. Cues lower it as the
// desktop's do. Everything runs on the page's one thread, the frame loop's.
//
//   PageMusic::install();   // after the host is registered

class PageMusic {
public:
    static constexpr const char* MusicFolder = "/data/music";

    static void install();
};
