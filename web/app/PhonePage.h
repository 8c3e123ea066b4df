#pragma once

// PhonePage: what a run out of doors needs from the page: the browser's position,
// the cues through Web Audio, the trips to the background (a hidden page) and
// back, the wish to keep the screen on, and the stored runs as files. The page's
// side is web/site/velora-phone.js; everything runs on the page's one thread.
//
//   PhonePage::install({speed, simulateFrame, restartFrameClock});

#include <functional>

class PhonePage {
public:
    struct Loop {
        std::function<double()> speed;
        // One frame of simulated time, as the animation frames run it.
        std::function<void()> frame;
        // The next animation frame counts no time from before (it was caught up).
        std::function<void()> restartFrameClock;
    };
    static void install(Loop loop);

    // The page hidden: the app goes to the background and the journal is written.
    static void hide();
    // Shown again after `seconds` of real time: the host's own timers run through
    // the gap on the simulation clock, then the app comes to the foreground.
    static void show(double seconds);
    // While hidden the animation frames run nothing: the gap is run on return.
    static bool isHidden();
};
