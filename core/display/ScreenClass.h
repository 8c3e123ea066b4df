#pragma once

// ScreenClass: the one rule that gives a frame its layout class, from its width in
// pixels (portrait), and says whether it is the tall 1136-pixel frame whose marked
// positions move. Every layer that picks a variant or a size asks here.
//
//   switch (ScreenClass::current()) { case ScreenClass::MDPI: ... }
//   if (ScreenClass::isTallScreen()) y += ScreenClass::TallScreenOffset;

#include "stage/Geometry.h"

class ScreenClass {
public:
    ScreenClass() = delete;

    static constexpr int MDPI = 1; // views with the suffix IPhone
    static constexpr int HDPI = 2; // HDPI
    static constexpr int XHDPI = 3; // XHDPI
    static constexpr float TallScreenHeight = 1136;
    static constexpr float TallScreenOffset = 88;

    // Strictly below 400 is class 1, below 600 class 2, anything wider class 3.
    static int forFrameWidth(float frameWidth);
    static bool isTallFrame(stage::Size frame) { return frame.height == TallScreenHeight; }
    static bool isValid(int screenClass) { return screenClass >= MDPI && screenClass <= XHDPI; }

    // The director's view's frame (zero without a view), its class and tallness.
    static stage::Size currentFrame();
    static int current();
    static bool isTallScreen();
};
