#pragma once

// ScreenClasses: the three screen classes the app lays itself out for, picked from
// the frame width (portrait, in pixels), and what each one fixes: the design
// resolution and its policy, the content scale and the resource search paths.
//
//   int screenClass = ScreenClasses::forFrameWidth(480);    // 2, "hdpi"
//   ScreenClasses::designSize(screenClass);                 // 480 x 762
//   ScreenClasses::searchPaths(screenClass);                // Velora, Velora/hdpi, Velora/hdpi/Free

#include "display/ScreenClass.h"
#include "stage/Geometry.h"
#include "stage/ResolutionPolicy.h"

#include <string>
#include <vector>

class ScreenClasses {
public:
    ScreenClasses() = delete;

    static constexpr int MDPI = ScreenClass::MDPI;
    static constexpr int HDPI = ScreenClass::HDPI;
    static constexpr int XHDPI = ScreenClass::XHDPI;
    static constexpr const char* ResourceRootFolder = "Velora";

    // The class of a frame width (ScreenClass holds the rule).
    static int forFrameWidth(float frameWidth) { return ScreenClass::forFrameWidth(frameWidth); }
    // "mdpi", "hdpi", "xhdpi".
    static const char* folderName(int screenClass);
    static stage::Size designSize(int screenClass);
    static stage::ResolutionPolicy policy(int screenClass);
    // The class's policy for a frame: one that would crop more than MaxSideCrop
    // design points from each side is letterboxed instead.
    static stage::ResolutionPolicy policy(int screenClass, stage::Size frame);
    static constexpr float MaxSideCrop = 8;
    // Class 1 scales its 320-point design to the frame width; the others draw 1:1.
    static float contentScaleFactor(int screenClass, float frameWidth);
    // In lookup order. Class 3 falls back to the class-2 pictures (not their Free
    // folder), so a picture drawn only for hdpi still shows on xhdpi.
    static std::vector<std::string> searchPaths(int screenClass);
};
