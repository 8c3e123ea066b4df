/*
 * Holds the shared colours as compile-time constants, so that pictures drawn by different
 * functions match in tone. Channel values go up to 255.
 */
#pragma once
// The app's colours: a deep blue-teal night with light cyan text, and one colour
// per stage kind.

#include "Draw.h"

namespace art::palette {

// Top, mid and low are stops of a downward gradient; playerBack and sharePicture use them in this
// order.
inline constexpr Color kNightTop = Color::rgb(10, 44, 66);
inline constexpr Color kNightMid = Color::rgb(6, 28, 46);
inline constexpr Color kNightLow = Color::rgb(3, 13, 26);
inline constexpr Color kPanel = Color::rgb(14, 58, 80);
inline constexpr Color kPanelLow = Color::rgb(8, 36, 54);
inline constexpr Color kBarTop = Color::rgb(20, 78, 102);
inline constexpr Color kBarLow = Color::rgb(9, 44, 64);
inline constexpr Color kDeepTeal = Color::rgb(18, 91, 119);
inline constexpr Color kCyan = Color::rgb(86, 214, 228);
inline constexpr Color kText = Color::rgb(201, 239, 238);
inline constexpr Color kWhite = Color::rgb(255, 255, 255);
inline constexpr Color kBlack = Color::rgb(0, 0, 0);

// stageColor picks the dial ring from these four and the progress segments use the same ones, so a
// change here moves dial and bar together.
inline constexpr Color kYellow = Color::rgb(250, 202, 62);
inline constexpr Color kRed = Color::rgb(238, 78, 74);
inline constexpr Color kGreen = Color::rgb(96, 206, 98);
inline constexpr Color kBlue = Color::rgb(64, 152, 240);

inline constexpr Color kGoldHi = Color::rgb(255, 236, 150);
inline constexpr Color kGold = Color::rgb(246, 190, 52);
inline constexpr Color kGoldLow = Color::rgb(176, 112, 18);
inline constexpr Color kSilverHi = Color::rgb(250, 252, 255);
inline constexpr Color kSilver = Color::rgb(196, 206, 216);
inline constexpr Color kSilverLow = Color::rgb(112, 124, 138);

// Besides the share buttons, kFacebook tints the glow in slideMenuTop.
inline constexpr Color kFacebook = Color::rgb(66, 103, 178);
inline constexpr Color kTwitter = Color::rgb(44, 164, 236);
inline constexpr Color kGrey = Color::rgb(120, 136, 146);

} // namespace art::palette
