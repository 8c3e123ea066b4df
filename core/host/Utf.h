#pragma once

// UTF-8 and UTF-16 conversion for text crossing to Java. JNI's own UTF calls use
// modified UTF-8, which writes characters outside the BMP as surrogate pairs, so
// the JNI backend converts through UTF-16 instead. Malformed input becomes U+FFFD;
// nothing is dropped silently and nothing throws.

#include <string>
#include <string_view>

namespace host {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace host
