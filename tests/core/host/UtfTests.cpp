#include "host/Utf.h"

#include <gtest/gtest.h>

namespace {

TEST(HostUtf, RoundTripsEveryPlaneIncludingCharactersOutsideTheBmp)
{
    for (std::string text :
         {"", "plain", "Grüße", "跑步 5 公里", "러닝", "бег", "🏃‍♀️ run 🎉", "\xF4\x8F\xBF\xBF"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(host::utf16ToUtf8(host::utf8ToUtf16(text)), text);
    }
    // An emoji is one surrogate pair, not the six-byte form of modified UTF-8.
    EXPECT_EQ(host::utf8ToUtf16("🏃"), (std::u16string{0xD83C, 0xDFC3}));
}

TEST(HostUtf, MalformedInputBecomesReplacementCharacters)
{
    struct Case {
        std::string in;
        std::u16string out;
    };
    const std::vector<Case> cases = {
        {"a\xFFz", u"a\uFFFDz"}, // a byte that starts nothing
        {"a\xE6\x97", u"a\uFFFD"}, // truncated at the end
        {"\xE6\x97z", u"\uFFFDz"}, // truncated before an ASCII byte
        {"\xC0\xAF", u"\uFFFD"}, // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD"}, // an encoded surrogate (modified UTF-8 style)
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // above U+10FFFF
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(host::utf8ToUtf16(c.in), c.out);
    }
    EXPECT_EQ(host::utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx"); // lone high surrogate
    EXPECT_EQ(host::utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD"); // lone low surrogate
}

} // namespace
