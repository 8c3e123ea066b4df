#pragma once

// EventsListner: the permanent observer of the notifications no screen owns. It is
// made once, before the launch, and observes for the life of the process:
//   START_TRAINING_NOTIFICATION       starts the workout the run screen set up;
//   APPLICATION_DID_ENTER_FOREGROUND  asks for a texture reload 3 seconds later;
//   RELOAD_TEXTURES_NOTIFICATION      drops unused sprite frames, purges the
//                                     director's caches and reloads every texture;
//   FULL_SCREEN_ADVERT_CLOSED         nothing to do on this platform but note it.
//
//   EventsListner::getInstance();

#include "stage/Create.h"
#include "stage/Ref.h"

class EventsListner : public stage::Ref {
    STAGE_CREATABLE
public:
    static constexpr double ReloadTexturesDelay = 3.0;

    static EventsListner* getInstance();

protected:
    EventsListner() = default;
    bool init();

private:
    void startTraining();
    void applicationDidEnterForeground();
    void reloadTextures();
    void fullScreenAdvertClosed();
};
