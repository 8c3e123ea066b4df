#pragma once

// LabelText: the character arithmetic of fitted labels. A character is what a
// reader sees as one (a grapheme cluster: a letter with its accents, an emoji with
// its skin tone or its joined family, a flag), so a cut never leaves half of one.
// Bytes that are not valid UTF-8 count as one character each.
//
//   LabelText::characterCount("Привет");       // 6
//   LabelText::substringLabelText("abcdefgh");  // "abcd..."
//   LabelText::substringLabelText("abcd...");   // "abc..."

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LabelText {
public:
    LabelText() = delete;

    static constexpr std::string_view Ellipsis = "...";
    // Shortening never goes below this many characters ("a...").
    static constexpr size_t ShortestCut = 4;

    // Byte offsets where each character starts, followed by the text's size.
    static std::vector<size_t> characterStarts(std::string_view text);
    static size_t characterCount(std::string_view text);
    // The first `characters` characters (all of them when there are fewer).
    static std::string prefix(std::string_view text, size_t characters);

    // One shortening step: a text longer than four characters loses its last four,
    // then "..." is appended. Applied again, each step takes one more character
    // from before the "...".
    static std::string substringLabelText(std::string_view text);
};
