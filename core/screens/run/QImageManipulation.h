#pragma once

// QImageManipulation: pictures the host makes for the core. The run screen's dial
// is a ring picture cut to an arc of the stage's progress; the host cuts it (at the
// ring size of the screen class) and hands back square RGBA pixels, which become a
// texture here (converted when first drawn). The ring files are read from disk once.
// The last answer is kept, so asking again for the same picture and
// whole degree costs no host call (the dial is refreshed ten times a second but
// moves by a degree far less often).
//
//   stage::Texture2D* arc = QImageManipulation::getMaskedRoundedImage("center-red.png", 90);
//   if (arc)
//       dial->setTexture(arc);

#include "stage/Texture2D.h"

#include <string>

class QImageManipulation {
public:
    QImageManipulation() = delete;

    static constexpr const char* HostClass = "com/korvane/utils/ImageUtils";

    // The ring picture cut to `angle` degrees, or nullptr when the picture is missing
    // or the host's answer is not a square RGBA picture of the side it reports.
    static stage::Texture2D* getMaskedRoundedImage(const char* file, int angle);
    // The side the host cuts the ring at: 440 for class 3, 331 for class 2, 220 else.
    static int ringSizeForScreenClass(int screenClass);
    // Forgets the kept answer (tests; a change of screen class).
    static void clearCache();
};
