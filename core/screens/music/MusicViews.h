#pragma once

// MusicViews: what the music selector, the list panels and the player share: the
// round navigation button with a fitted title, and the slide every panel of the
// music stack makes when it comes and goes.
//
//   auto* close = MusicViews::makeNavButton(LocalizedText::get("CLOSE", "Close"), 18, {80, 45});
//   MusicViews::slideTo(panel, {320, panel->getPositionY()}, [panel] { panel->removeFromParent(); });

#include "stage/Button.h"
#include "stage/Geometry.h"
#include "ui/KVLabelTTF.h"

#include <functional>
#include <string>

class MusicViews {
public:
    MusicViews() = delete;

    static constexpr float SlideDuration = 0.2f;
    static constexpr const char* BoldFont = "fonts/Arial Bold.ttf";
    static constexpr const char* PlainFont = "fonts/Arial.ttf";

    // The header and the close button at the top of the selector and the lists.
    struct HeaderRows {
        stage::Point header;
        float headerFont;
        stage::Size headerMax;
        stage::Point closeButton;
        float closeFont;
        stage::Size closeMax;
    };
    // Adds both to the panel (raised on a tall frame when asked); the close button
    // calls closed. False when one cannot be made.
    static bool addHeader(stage::Node* panel, const HeaderRows& rows, bool tall, std::function<void()> closed,
                          KVLabelTTF*& header, stage::Button*& close);

    // How much of each side of the design a frame cuts off (the small class fills a
    // tall frame by cutting its sides); what sits near an edge moves in by this.
    static float sideInset();

    // "nav-bar-button-round.png" with its pressed picture, never resized or zoomed.
    static stage::Button* makeNavButton(const std::string& title, float fontSize, stage::Size titleMax);
    // A button on two pictures that keeps their size and does not zoom.
    static void setPictures(stage::Button* button, const char* normal, const char* pressed);
    // Moves the node there in SlideDuration, then runs done (when given).
    static void slideTo(stage::Node* node, stage::Point to, std::function<void()> done = {});
    // True while the selector is shown in the scene with none of its lists over it
    // (a host offers to add songs there).
    static bool selectorOnTop(stage::Node* scene);
};
