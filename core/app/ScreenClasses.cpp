/*
 * Maps a screen class to the fixed values the display is set up with, and builds its resource
 * folders in lookup order. Only the policy for a given frame needs arithmetic: it measures how
 * much of the design's width a filled frame would lose.
 */
#include "app/ScreenClasses.h"

#include <algorithm>
#include <cstdio>

const char* ScreenClasses::folderName(int screenClass)
{
    switch (screenClass) {
    case MDPI: return "mdpi";
    case HDPI: return "hdpi";
    // Every value other than MDPI and HDPI lands here, and designSize treats such values the same
    // way, so folder and design size stay matched.
    default: return "xhdpi";
    }
}

stage::Size ScreenClasses::designSize(int screenClass)
{
    switch (screenClass) {
    case MDPI: return {320, 465};
    case HDPI: return {480, 762};
    default: return {720, 1230};
    }
}

stage::ResolutionPolicy ScreenClasses::policy(int screenClass)
{
    return screenClass == MDPI ? stage::ResolutionPolicy::NoBorder : stage::ResolutionPolicy::ShowAll;
}

stage::ResolutionPolicy ScreenClasses::policy(int screenClass, stage::Size frame)
{
    const stage::ResolutionPolicy usual = policy(screenClass);
    // An empty frame leaves here too, since a scale of 0 would break the division below.
    if (usual != stage::ResolutionPolicy::NoBorder || frame.width <= 0 || frame.height <= 0)
        return usual;
    // Filling a frame narrower than the design crops its sides; past the design's
    // side margin that cuts controls, so such a frame shows all of it instead.
    const stage::Size design = designSize(screenClass);
    // Filling takes the larger ratio. For the 320 x 465 design, a 320 x 480 frame gives 1.032,
    // shows 310 points and crops 5 a side, so it still fills; a 300 x 480 frame shows about 290.6,
    // crops 14.7 and is letterboxed.
    const float scale = std::max(frame.width / design.width, frame.height / design.height);
    const float cropped = (design.width - frame.width / scale) / 2;
    return cropped > MaxSideCrop ? stage::ResolutionPolicy::ShowAll : usual;
}

float ScreenClasses::contentScaleFactor(int screenClass, float frameWidth)
{
    return screenClass == MDPI ? frameWidth / 320.0f : 1.0f;
}

std::vector<std::string> ScreenClasses::searchPaths(int screenClass)
{
    const char* folder = folderName(screenClass);
    std::vector<std::string> paths;
    paths.emplace_back(ResourceRootFolder);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%s/%s", ResourceRootFolder, folder);
    paths.emplace_back(buffer);
    std::snprintf(buffer, sizeof buffer, "%s/%s/%s", ResourceRootFolder, folder, "Free");
    paths.emplace_back(buffer);
    if (screenClass == XHDPI) {
        std::snprintf(buffer, sizeof buffer, "%s/%s", ResourceRootFolder, folderName(HDPI));
        paths.emplace_back(buffer);
    }
    return paths;
}
