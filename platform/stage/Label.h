#pragma once

// Label: TrueType text. The font is a file found through the search paths
// ("fonts/Arial Bold.ttf"); characters it lacks come from a fallback face. With
// dimensions (0, 0) the label is as large as its text; a width wraps words at it;
// a height fixes the box, aligns the text in it and cuts off what does not fit.
// The content size is measured with the font code that draws, and only when the
// text, font, size, box or alignment change.
//
//   auto* title = stage::Label::create("WEEK 1 DAY 1", "fonts/Arial Bold.ttf", 31);
//   title->setPosition(240, 728);
//   title->setColor(stage::Color3B::black());
//   title->enableShadow({0, -1}, stage::Color3B::black(), 90);
//   float width = title->getContentSize().width;

#include "stage/Font.h"
#include "stage/Node.h"
#include "stage/TextLayout.h"

#include <cstdint>
#include <string>

namespace stage {

class Label : public Node {
    STAGE_CREATABLE
public:
    static Label* create()
    {
        return stage::create<Label>(std::string(), std::string(), 12.f, Size(), TextHAlignment::Center,
                                    TextVAlignment::Top);
    }
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions = {},
                         TextHAlignment hAlignment = TextHAlignment::Center,
                         TextVAlignment vAlignment = TextVAlignment::Top)
    {
        return stage::create<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    virtual void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return m_fontFile; }
    virtual void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    virtual void setDimensions(Size dimensions);
    Size getDimensions() const { return m_dimensions; }
    virtual void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    virtual void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    // A copy of the text drawn under it, offset in design units.
    void enableShadow(Point offset, Color3B color, uint8_t opacity);
    void disableShadow()
    {
        if (m_shadow)
            Director::setNeedsRedraw();
        m_shadow = false;
    }
    bool hasShadow() const { return m_shadow; }

    // What the glyphs ink, in the label's own space (origin at the lower left);
    // empty for a text of spaces. Latin capitals sit lower in a line than CJK
    // ideographs, so neighbours that must not touch compare these, not boxes.
    Rect getInkRect() const;

    int getLineCount() const { return m_layout.lineCount(); }
    float getLineHeight() const { return m_layout.lineHeight(); }
    const TextLayout& getLayout() const { return m_layout; }
    // Takes source's text, font, size, box and alignment together with its layout
    // as it stands: a second label showing the same text (a shadow) measures
    // nothing again.
    void showTextOf(const Label& source);

    // How many times any label measured its text since the process started.
    static uint64_t measureCount() { return TextLayout::measureCount(); }

    void draw(Canvas& canvas) override;

protected:
    Label() = default;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    void relayout();

    std::string m_text;
    std::string m_fontFile;
    RefPtr<Font> m_font;
    float m_fontSize = 12;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Center;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    TextLayout m_layout;
    bool m_shadow = false;
    Point m_shadowOffset;
    Color3B m_shadowColor = Color3B::black();
    uint8_t m_shadowOpacity = 255;
};

} // namespace stage
