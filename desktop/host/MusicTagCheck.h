#pragma once

// MusicTagCheck: looks at a song's tags before the file goes to SDL2_mixer, whose
// tag reader copies a text field through a small buffer whatever its length (a
// title from about 1.5 KB reads past it, from 7 KB it crashes now and then, from
// 100 KB every time). A file whose ID3v2 or APE tag holds a text field past
// kMostFieldBytes, or more than kMostTextBytes of text in all, is refused;
// pictures and other binary frames may be any size.
// Only the frame headers are read, wherever the tag claims they are.
//
//   if (auto why = desktop::MusicTagCheck::problem(path)) ... // not played

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

class MusicTagCheck {
public:
    static constexpr uint64_t kMostFieldBytes = 1024;
    static constexpr uint64_t kMostTextBytes = 4 * 1024;

    // Why the file must not be decoded, or nothing (no tags, or sane ones; a file
    // that cannot be read is left to the decoder to refuse).
    static std::optional<std::string> problem(const std::string& path);
    // The same over bytes in memory (the fuzzer's entry).
    static std::optional<std::string> problemInBytes(std::string_view bytes);

    // Bytes at an offset of the file; fewer (or none) past its end.
    using Reader = std::function<std::string(uint64_t offset, size_t length)>;
    static std::optional<std::string> problemIn(const Reader& read, uint64_t size);
};

} // namespace desktop
