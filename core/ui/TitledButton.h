#pragma once

// TitledButton: a button on a picture with a fitted title that keeps to the
// picture's size: a shadowed KVLabelTTF in the normal and the pressed state (the
// pressed one sits a little lower in its pressed picture).
//
//   stage::Button* close = TitledButton::create(LocalizedText::get("CLOSE", "Close"), "fonts/Arial Bold.ttf", 18,
//                                               "nav-bar-button-round.png", "nav-bar-button-round-pressed.png",
//                                               {80, 45});

#include "stage/Button.h"

#include <string>

class TitledButton {
public:
    TitledButton() = delete;

    static constexpr uint8_t ShadowOpacity = 140;

    // nullptr when a picture or the font is missing.
    static stage::Button* create(const std::string& title, const char* font, float fontSize, const char* normal,
                                 const char* pressed, stage::Size titleMax);
    // The title box: the picture's size less the insets.
    static void fitTitle(stage::Button* button, float widthInset, float heightInset);
    static void setFontSize(stage::Button* button, float fontSize);
    // A plain button's title (a stage::Label) becomes a fitted one of the same text,
    // font and size that shrinks into titleMax; a title that fits looks the same.
    static void fitPlainTitle(stage::Button* button, stage::Size titleMax);
    // A shadow one point under each fitted title (normal and pressed).
    static void shadeTitles(stage::Button* button, stage::Color3B color, uint8_t opacity = ShadowOpacity);
};
