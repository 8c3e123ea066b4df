/*
 * Checks how text is measured, wrapped, aligned and given fonts. Most tests go through measure(),
 * which lays a string out in the fixture's single TextLayout and returns its size; lines, runs and
 * glyph positions are then read from that same object. Each layout replaces the one before, so a
 * value needed for comparison has to be copied out before the next call. The rest cover UTF-8
 * decoding, font lookup and the layout counter.
 */
#include "DrawingFixture.h"

#include "stage/FontCache.h"
#include "stage/Log.h"
#include "stage/TextLayout.h"

namespace {

using namespace drawing_test;
using stage::Size;
using stage::TextHAlignment;
using stage::TextLayout;
using stage::TextVAlignment;

class TextLayoutTest : public DrawingTest {
protected:
    stage::Font* font() { return stage::FontCache::getInstance()->fontForFile("fonts/Arial.ttf"); }

    // A zero in the box leaves that side free: {} gives the natural size, {150, 0} fixes the width
    // and lets the height follow the lines.
    Size measure(const std::string& text, float size, Size box = {}, TextHAlignment h = TextHAlignment::Left,
                 TextVAlignment v = TextVAlignment::Top)
    {
        layout.layout(text, {font(), size, box, h, v});
        return layout.size();
    }

    TextLayout layout;
};

TEST_F(TextLayoutTest, NaturalSizeGrowsWithTextAndFontSize)
{
    ASSERT_NE(font(), nullptr);
    Size one = measure("Run", 20);
    Size longer = measure("Run faster", 20);
    Size bigger = measure("Run", 40);
    EXPECT_GT(one.width, 10);
    EXPECT_GT(longer.width, one.width);
    // Height depends on the font size and the number of lines, not on which letters are in the
    // text.
    EXPECT_EQ(longer.height, one.height);
    EXPECT_NEAR(bigger.width, one.width * 2, 2);
    EXPECT_NEAR(bigger.height, one.height * 2, 2);
    EXPECT_EQ(layout.lineCount(), 1);
}

TEST_F(TextLayoutTest, LineBreaksAddLinesAndWidthIsTheWidestLine)
{
    Size wide = measure("a much longer line", 20);
    Size both = measure("short\na much longer line", 20);
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_EQ(both.width, wide.width);
    // lineHeight() belongs to the latest layout, so it has to be read before another measure()
    // call.
    EXPECT_NEAR(both.height, 2 * layout.lineHeight(), 1);
    measure("x\n\n", 20);
    // Two breaks make three lines, the last two of them empty.
    EXPECT_EQ(layout.lineCount(), 3) << "empty lines count";
}

TEST_F(TextLayoutTest, FixedWidthWrapsAtSpacesAndKeepsTheWidth)
{
    std::string text = "Slide to unlock the screen when you are done running";
    Size natural = measure(text, 20);
    Size wrapped = measure(text, 20, {150, 0});
    EXPECT_EQ(wrapped.width, 150);
    // Wrapping at spaces leaves gaps at line ends, so the count can only meet or exceed the plain
    // quotient; a natural width of 430 would ask for at least int(430 / 150) = 2 lines.
    EXPECT_GE(layout.lineCount(), int(natural.width / 150));
    EXPECT_NEAR(wrapped.height, layout.lineCount() * layout.lineHeight(), 1);
    for (const auto& run : layout.runs())
        for (const auto& glyph : run.glyphs) {
            EXPECT_GE(glyph.x, 0);
            EXPECT_LT(glyph.x, 150);
        }
    // No line breaks a word: "unlock" stays whole, so no line starts with "nlock".
    measure("aaaa bbbb", 20, {measure("aaaa bb", 20).width, 0});
    // The box has room for "aaaa bb" only, so "bbbb" moves to the second line whole instead of
    // being split after two letters.
    EXPECT_EQ(layout.lineCount(), 2);
}

// Wraps fall where the line rules allow one: between words, between the
// characters of scripts written without spaces, never inside a word. A word
// longer than the line stays whole and overflows, for a fitted label to shrink.
TEST_F(TextLayoutTest, WrapsFallBetweenWordsInEveryScript)
{
    struct Case {
        const char* text;
        const char* widthOf; // the box is as wide as this text
        int lines;
        bool overflows;
    };
    const Case cases[] = {
        {"Supercalifragilistic", "Super", 1, true},         {"Переподключить", "Пере", 1, true},
        {"SEMAINE 1, JOUR 2", "SEMAINE 1, JOUR", 2, false}, {"В ПОМЕЩЕНИИ", "В ПОМЕЩЕНИ", 2, false},
        {"Neu verbinden", "Neu verbinde", 2, false},        {"再接続します", "再接続", 2, false},
    };
    // "Neu verbinden" in a box as wide as "Neu verbinde" is one letter short, so "verbinden" drops
    // to a second line and nothing overflows. "Supercalifragilistic" in a box for "Super" has no
    // place to break, so it stays on one line and overflows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const float width = measure(c.widthOf, 20).width;
        measure(c.text, 20, {width, 0});
        EXPECT_EQ(layout.lineCount(), c.lines);
        EXPECT_EQ(layout.overflows(), c.overflows);
    }
}

TEST_F(TextLayoutTest, AlignmentMovesLinesInsideTheBox)
{
    auto firstX = [&](TextHAlignment h) {
        measure("ab", 20, {200, 100}, h, TextVAlignment::Top);
        return layout.runs().at(0).glyphs.at(0).x;
    };
    double left = firstX(TextHAlignment::Left);
    double center = firstX(TextHAlignment::Center);
    double right = firstX(TextHAlignment::Right);
    EXPECT_EQ(left, 0);
    EXPECT_NEAR(center, (right + left) / 2, 1);
    // In a box 200 wide, a start beyond 150 means the two letters take less than 50 and end near
    // the right edge.
    EXPECT_GT(right, 150);

    auto baseline = [&](TextVAlignment v) {
        measure("ab", 20, {200, 100}, TextHAlignment::Left, v);
        return layout.runs().at(0).glyphs.at(0).y;
    };
    double top = baseline(TextVAlignment::Top);
    double middle = baseline(TextVAlignment::Center);
    double bottom = baseline(TextVAlignment::Bottom);
    // A glyph's y is its baseline, measured down from the top of the box: top alignment puts it
    // one ascent down, and bottom alignment leaves room for descenders above 100.
    EXPECT_LT(top, 25);
    EXPECT_NEAR(middle, (top + bottom) / 2, 1);
    EXPECT_GT(bottom, 90);
    EXPECT_EQ(layout.size(), Size(200, 100));
    EXPECT_FALSE(layout.overflows());
    // Seven lines of at least 20 each need 140 or more, well past the fixed height of 50.
    measure("1\n2\n3\n4\n5\n6\n7", 20, {200, 50});
    EXPECT_TRUE(layout.overflows()) << "a fixed height cuts the text off";
}

TEST_F(TextLayoutTest, OtherScriptsTakeGlyphsFromAFallbackFace)
{
    for (const char* text : {"\xe4\xb8\xad\xe6\x96\x87", // Chinese
                             "\xe3\x81\x8b\xe3\x81\xaa", // Japanese kana
                             "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4", // Korean
                             "\xd0\x91\xd0\xb5\xd0\xb3"}) { // Russian
        measure(text, 20);
        size_t glyphs = 0;
        // Glyph index 0 is the font's "missing" glyph, so only characters really found in a face
        // are counted. The two Chinese characters are 6 bytes but 2 code points, and must give 2
        // such glyphs.
        for (const auto& run : layout.runs())
            for (const auto& glyph : run.glyphs)
                glyphs += glyph.index != 0;
        EXPECT_EQ(glyphs, TextLayout::decodeUtf8(text).size()) << text;
        EXPECT_GT(layout.size().width, 20) << text;
    }
    // Chinese wraps between characters, without spaces.
    std::string many;
    for (int i = 0; i < 20; ++i)
        many += "\xe4\xb8\xad";
    measure(many, 20, {100, 0});
    // Twenty characters about 20 wide make some 400, so a box of 100 holds about five a line and
    // needs at least four lines.
    EXPECT_GT(layout.lineCount(), 3);
}

// A bold text in a script the bold face lacks draws its fallback emboldened, a
// little wider for it, and measures what it draws; a regular text keeps the
// fallback as it is.
TEST_F(TextLayoutTest, BoldTextGetsABoldFallbackInEveryScript)
{
    stage::Font* bold = stage::FontCache::getInstance()->fontForFile("Liberation Sans:bold");
    ASSERT_NE(bold, nullptr);
    ASSERT_TRUE(bold->isBold());
    for (const char* text : {"\xe4\xb8\xad\xe6\x96\x87", "\xe3\x81\x8b\xe3\x81\xaa", "\xed\x95\x9c\xea\xb5\xad"}) {
        SCOPED_TRACE(text);
        layout.layout(text, {font(), 20, {}, TextHAlignment::Left, TextVAlignment::Top});
        ASSERT_FALSE(layout.runs().empty());
        const stage::Font* regularFace = layout.runs().front().font.get();
        // Copied now because the bold layout below overwrites the size.
        const float regularWidth = layout.size().width;
        EXPECT_FALSE(regularFace->isBold());
        layout.layout(text, {bold, 20, {}, TextHAlignment::Left, TextVAlignment::Top});
        ASSERT_FALSE(layout.runs().empty());
        const stage::Font* boldFace = layout.runs().front().font.get();
        EXPECT_TRUE(boldFace->isBold());
        EXPECT_EQ(boldFace->getPath(), regularFace->getPath()) << "the same face, emboldened";
        EXPECT_GT(layout.size().width, regularWidth);
    }
}

TEST_F(TextLayoutTest, MalformedUtf8BecomesReplacementCharacters)
{
    // "b" sits in its own literal because "\xc3b" would be read as one hex escape. The bytes
    // decode as a, one replacement for FF, one for C3 whose continuation is missing, b, and one
    // each for E2 and 82, six in all.
    std::u32string decoded = TextLayout::decodeUtf8(std::string("a\xff\xc3", 3) + "b\xe2\x82");
    ASSERT_EQ(decoded.size(), 6u);
    EXPECT_EQ(decoded[0], U'a');
    EXPECT_EQ(decoded[1], 0xFFFDu);
    EXPECT_EQ(decoded[2], 0xFFFDu);
    EXPECT_EQ(decoded[3], U'b');
    EXPECT_EQ(decoded[4], 0xFFFDu) << "a cut-off sequence at the end";
    EXPECT_EQ(TextLayout::decodeUtf8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x8f\x83"), U"\u00e9\u20ac\U0001F3C3");
    EXPECT_EQ(TextLayout::decodeUtf8("\xc0\xaf"), std::u32string(U"\uFFFD\uFFFD")) << "overlong";
    // The length is given because the string holds a zero byte, which would otherwise end it after
    // two bytes.
    measure(std::string("\xff\xfe\x00 ok", 6), 20);
    EXPECT_GT(layout.size().width, 0);
}

TEST_F(TextLayoutTest, AMissingFontFileFallsBackToAnInstalledFace)
{
    stage::Log::Capture capture;
    auto* fonts = stage::FontCache::getInstance();
    stage::Font* font = fonts->fontForFile("fonts/Nowhere Bold.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->hasGlyph(U'A'));
    // The second lookup of the same missing name must not add another log line.
    fonts->fontForFile("fonts/Nowhere Bold.ttf");
    int lines = 0;
    for (auto& line : capture.lines())
        lines += line.find("Nowhere Bold") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TextLayoutTest, EveryLayoutIsCounted)
{
    // The counter is static and goes on across tests, so only its growth can be checked.
    uint64_t before = TextLayout::measureCount();
    measure("a", 10);
    measure("b", 10);
    EXPECT_EQ(TextLayout::measureCount(), before + 2);
}

} // namespace
