// Text crossing to Java: any bytes convert both ways without throwing, and text that
// is already valid UTF-8 comes back unchanged.

#include "host/Utf.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::u16string wide = host::utf8ToUtf16(bytes);
    std::string back = host::utf16ToUtf8(wide);
    // What came back is valid UTF-8, so a second round changes nothing.
    if (host::utf16ToUtf8(host::utf8ToUtf16(back)) != back)
        std::abort();
    // The same bytes read as UTF-16 units, lone surrogates and all.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    std::string narrow = host::utf16ToUtf8(units);
    if (host::utf16ToUtf8(host::utf8ToUtf16(narrow)) != narrow)
        std::abort();
    return 0;
}
