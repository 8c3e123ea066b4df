/*
 * Turns UTF-8 text into positioned glyph runs for one box. layout decodes the text to code points,
 * walks them once to choose fonts, advance a pen and wrap lines, then derives the box size and
 * overflow flag from the finished lines, and last aligns each line and groups its glyphs into runs
 * by font. Glyph positions stay relative to their own line until that last pass, because alignment
 * needs the final widths and line count.
 */
#include "stage/TextLayout.h"

#include "stage/FontCache.h"

#include <cairo.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstddef>
#include <memory>

namespace stage {

// Holds Glyph to the size and the x and y offsets of cairo_glyph_t: a field change that breaks the
// match stops the build instead of misplacing glyphs where an array is read as cairo's.
static_assert(sizeof(TextLayout::Glyph) == sizeof(cairo_glyph_t));
static_assert(offsetof(TextLayout::Glyph, x) == offsetof(cairo_glyph_t, x));
static_assert(offsetof(TextLayout::Glyph, y) == offsetof(cairo_glyph_t, y));

namespace {

// Counts calls of layout, including those that return early for want of a font or a positive size.
uint64_t g_measureCount = 0;

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Where a line may break before each code point, by ICU's line rules: between
// words, and between the characters of scripts written without spaces except
// where their own rules forbid it. Never inside a word.
std::vector<bool> breakChances(const std::u32string& text)
{
    // One entry more than there are code points, because ICU also reports the end of the text as a
    // break. "ab cd" sets entries 3 and 5 of 6.
    std::vector<bool> chances(text.size() + 1, false);
    icu::UnicodeString utf16
        = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), int32_t(text.size()));
    // Made once a thread: building the rules costs far more than a text.
    thread_local std::unique_ptr<icu::BreakIterator> lines = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        return U_FAILURE(status) ? nullptr : std::move(made);
    }();
    // Without ICU rules a line may break only after a plain space.
    if (!lines) {
        for (size_t i = 1; i < text.size(); ++i)
            chances[i] = text[i - 1] == U' ';
        return chances;
    }
    lines->setText(utf16);
    // Breaks come in order: code points are counted from the previous one.
    int32_t previous = 0;
    size_t codePoints = 0;
    for (int32_t at = lines->next(); at != icu::BreakIterator::DONE; at = lines->next()) {
        // ICU's offsets count UTF-16 units while the table is indexed by code point; a character
        // above U+FFFF moves the offset by two but the index by one.
        codePoints += size_t(utf16.countChar32(previous, at - previous));
        previous = at;
        chances[codePoints] = true;
    }
    // The iterator refers to the text it was given; it must not outlive it.
    static const icu::UnicodeString nothing;
    lines->setText(nothing);
    return chances;
}

// A glyph before alignment. The character is kept because spaces are treated apart when measuring,
// trimming and drawing.
struct Placed {
    Font* font;
    uint32_t glyph;
    float x; // pen position within the line
    float advance;
    char32_t ch;
};

struct Line {
    std::vector<Placed> glyphs;
    float width = 0; // without trailing spaces
};

} // namespace

uint64_t TextLayout::measureCount() { return g_measureCount; }

std::u32string TextLayout::decodeUtf8(const std::string& text)
{
    // Smallest code point allowed for each number of continuation bytes, which rejects overlong
    // forms: C0 80 decodes to 0, below 0x80.
    static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra == 0) {
            out.push_back(c);
            ++i;
            continue;
        }
        bool ok = extra > 0 && i + size_t(extra) < n;
        // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F,
        // giving 2, then 0x82, then 0x20AC.
        char32_t cp = ok ? char32_t(c & (0x3F >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char next = s[i + size_t(k)];
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // !ok must be tested first: extra is -1 for an invalid lead byte and would index outside
        // minimum. A bad sequence yields one U+FFFD and skips a single byte, so decoding resumes
        // at the very next one.
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

void TextLayout::clear()
{
    m_runs.clear();
    m_size = {};
    m_lineCount = 0;
    m_overflows = false;
}

void TextLayout::layout(const std::string& utf8, const TextStyle& style)
{
    ++g_measureCount;
    clear();
    m_fontSize = style.fontSize;
    Font* primary = style.font;
    if (!primary || style.fontSize <= 0)
        return;
    const float size = style.fontSize;
    const float ascent = primary->ascent(size);
    m_lineHeight = ascent + primary->descent(size);
    const float wrapWidth = style.dimensions.width > 0 ? style.dimensions.width : 0;
    FontCache* fonts = FontCache::getInstance();

    std::vector<Line> lines(1);
    size_t breakAt = 0; // glyph index in the line after the last break chance
    bool haveBreak = false;
    uint32_t previousGlyph = 0;
    Font* previousFont = nullptr;

    // Takes the end of the last glyph that is not a space, so inner spaces count and trailing ones
    // do not affect alignment or overflow.
    auto finishWidth = [](Line& line) {
        float w = 0;
        for (auto& g : line.glyphs)
            if (!isSpace(g.ch))
                w = g.x + g.advance;
        line.width = w;
    };

    const std::u32string text = decodeUtf8(utf8);
    // Only a wrapping box needs to know where lines may break.
    const std::vector<bool> chances = wrapWidth > 0 ? breakChances(text) : std::vector<bool>(text.size() + 1, false);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Dropped, so CR LF makes one line break. The index i still advances, which keeps it in
        // step with chances.
        if (c == U'\r')
            continue;
        if (c == U'\n') {
            finishWidth(lines.back());
            lines.emplace_back();
            // breakAt indexes the line just closed and must not be used on the new one.
            haveBreak = false;
            previousFont = nullptr;
            continue;
        }
        if (c == U'\t')
            c = U' ';
        Font* font = primary;
        uint32_t glyph = primary->glyphIndex(c);
        // A fallback font is tried only for visible characters the primary font lacks; if none is
        // found, glyph 0 stays and takes up its advance.
        if (!glyph && !isSpace(c)) {
            if (Font* fallback = fonts->fallbackFor(c, primary->isBold())) {
                font = fallback;
                glyph = fallback->glyphIndex(c);
            }
        }
        float advance = font->advance(glyph, size);
        Line* line = &lines.back();
        float x = line->glyphs.empty() ? 0 : line->glyphs.back().x + line->glyphs.back().advance;
        if (font == previousFont)
            x += font->kerning(previousGlyph, glyph, size);

        if (chances[i] && !line->glyphs.empty()) {
            breakAt = line->glyphs.size();
            haveBreak = true;
        }
        // A word longer than the line stays whole and overflows: the label shrinks it.
        if (wrapWidth > 0 && !isSpace(c) && haveBreak && x + advance > wrapWidth + 0.01f) {
            // With a 50 wide box and advances of 10, "aaa bbb" overflows at the second b (50 +
            // 10). The cut at glyph 4 leaves "aaa " with width 30, the first b shifts from 40 to
            // 0, and the second lands at 10. Spaces never trigger a wrap; they may hang over the
            // edge.
            size_t cut = breakAt;
            Line next;
            next.glyphs.assign(line->glyphs.begin() + long(cut), line->glyphs.end());
            line->glyphs.resize(cut);
            // Spaces at the start of a wrapped line are dropped.
            size_t lead = 0;
            while (lead < next.glyphs.size() && isSpace(next.glyphs[lead].ch))
                ++lead;
            next.glyphs.erase(next.glyphs.begin(), next.glyphs.begin() + long(lead));
            float shift = next.glyphs.empty() ? 0 : next.glyphs.front().x;
            for (auto& g : next.glyphs)
                g.x -= shift;
            finishWidth(*line);
            lines.push_back(std::move(next));
            line = &lines.back();
            haveBreak = false;
            x = line->glyphs.empty() ? 0 : line->glyphs.back().x + line->glyphs.back().advance;
        }
        line->glyphs.push_back({font, glyph, x, advance, c});
        previousFont = font;
        previousGlyph = glyph;
    }
    finishWidth(lines.back());

    float natural = 0;
    for (auto& line : lines)
        natural = std::max(natural, line.width);
    // At least 1, even for empty text, and a final newline adds an empty line.
    m_lineCount = int(lines.size());
    float textHeight = m_lineHeight * float(m_lineCount);
    float boxWidth = wrapWidth > 0 ? wrapWidth : std::ceil(natural);
    float boxHeight = style.dimensions.height > 0 ? style.dimensions.height : std::ceil(textHeight);
    m_size = {boxWidth, boxHeight};
    // The small tolerance keeps float rounding from counting as overflow.
    m_overflows = textHeight > boxHeight + 0.01f || natural > boxWidth + 0.01f;

    // Negative when the text is taller than the box: 60 high in 40 starts at -10 centred and at
    // -20 bottom aligned.
    float top = 0;
    if (style.vAlignment == TextVAlignment::Center)
        top = (boxHeight - textHeight) / 2;
    else if (style.vAlignment == TextVAlignment::Bottom)
        top = boxHeight - textHeight;

    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float left = 0;
        if (style.hAlignment == TextHAlignment::Center)
            left = (boxWidth - line.width) / 2;
        else if (style.hAlignment == TextHAlignment::Right)
            left = boxWidth - line.width;
        // y grows downwards. With top 0, line height 25 and ascent 20, the second line's baseline
        // is at 45.
        double baseline = top + m_lineHeight * float(i) + ascent;
        for (auto& g : line.glyphs) {
            if (isSpace(g.ch) || !g.glyph)
                continue;
            // A run ends only where the font changes, so it can continue across spaces and lines.
            if (m_runs.empty() || m_runs.back().font.get() != g.font)
                m_runs.push_back({g.font, {}});
            m_runs.back().glyphs.push_back({g.glyph, double(left + g.x), baseline});
        }
    }
}

} // namespace stage
