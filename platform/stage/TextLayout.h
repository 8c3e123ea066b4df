#pragma once

// TextLayout: places the glyphs of a UTF-8 text in a box: "\n" breaks, word
// wrapping at a fixed width, horizontal and vertical alignment. The label lays out
// once per change of text, font, size or box, and draws the placed glyphs as they
// are; measureCount() counts layouts so tests can see a frame that measures nothing.
//
//   TextLayout layout;
//   layout.layout("Hello\nworld", {font, 24, {0, 0}});
//   Size size = layout.size();   // natural size: widest line by two lines

#include "stage/Font.h"
#include "stage/Geometry.h"
#include "stage/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    Font* font = nullptr;
    float fontSize = 12;
    // 0 width: lines as long as they are; else wrap at the width. 0 height: as many
    // lines as there are; else the box's height, and text beyond it is cut off.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Center;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

class TextLayout {
public:
    // Laid out like cairo_glyph_t, so runs are drawn without copying.
    struct Glyph {
        unsigned long index;
        double x;
        double y;
    };
    // Consecutive glyphs of one face. Positions are baselines in box space: origin
    // at the box's top left, y growing downwards.
    struct Run {
        RefPtr<Font> font;
        std::vector<Glyph> glyphs;
    };

    void layout(const std::string& utf8, const TextStyle& style);
    void clear();

    Size size() const { return m_size; }
    float fontSize() const { return m_fontSize; }
    const std::vector<Run>& runs() const { return m_runs; }
    int lineCount() const { return m_lineCount; }
    float lineHeight() const { return m_lineHeight; }
    // True when the text is taller than a fixed box and must be clipped.
    bool overflows() const { return m_overflows; }

    static uint64_t measureCount();

    // UTF-8 to code points; a malformed byte becomes U+FFFD.
    static std::u32string decodeUtf8(const std::string& text);

private:
    std::vector<Run> m_runs;
    Size m_size;
    float m_fontSize = 0;
    float m_lineHeight = 0;
    int m_lineCount = 0;
    bool m_overflows = false;
};

} // namespace stage
