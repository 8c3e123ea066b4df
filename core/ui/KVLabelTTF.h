#pragma once

// KVLabelTTF: a TrueType label that fits a maximum box. When its text does not fit
// it lowers the font one point at a time down to the minimum font size, and only
// then shortens the text to its longest beginning that fits followed by "..."
// (never below one character and "...", never through a character). It can carry
// a drop shadow: a second label, a sibling drawn directly underneath at an offset,
// that follows the label's text, font, size, box, alignment, position, anchor,
// opacity and visibility.
//
//   auto* header = KVLabelTTF::create("", "fonts/Arial Bold.ttf", 17);
//   panel->addChild(header);                       // the shadow needs the parent
//   header->addShadow(stage::Color3B::black(), 90, 0, -1);
//   header->setFontSize(27);
//   header->setDimensions({330, 0});
//   header->setMaxSize({330, 50});
//   header->setString(LocalizedText::get("FINISH_TRAINING_HEAD", "Finish the workout?"));
//
// Fitting always starts again from the text and the font size the caller gave, so
// a label that had to shrink for a long text is full size again for a short one;
// getString() is the text as shown. The shadow's opacity is its own strength times
// the label's, so fading the label fades the shadow with it. Remove the label with removeFromParentAndCleanup
// so that its shadow goes with it.

#include "stage/Label.h"

#include <cstdint>
#include <optional>
#include <string>

class KVLabelTTF : public stage::Label {
    STAGE_CREATABLE
public:
    static KVLabelTTF* create() { return create(std::string(), "fonts/Arial.ttf", 12); }
    static KVLabelTTF* create(const std::string& text, const std::string& fontFile, float fontSize,
                              stage::Size dimensions = {},
                              stage::TextHAlignment hAlignment = stage::TextHAlignment::Center,
                              stage::TextVAlignment vAlignment = stage::TextVAlignment::Top)
    {
        return stage::create<KVLabelTTF>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    }

    // The text the caller set, before any shortening.
    const std::string& getFullString() const { return m_fullText; }
    void setString(const std::string& text) override;
    void setFontName(const std::string& fontFile) override;
    void setFontSize(float size) override;
    // The size the caller set; getFontSize() is the fitted one.
    float getRequestedFontSize() const { return m_requestedFontSize; }
    void setDimensions(stage::Size dimensions) override;
    void setHorizontalAlignment(stage::TextHAlignment alignment) override;
    void setVerticalAlignment(stage::TextVAlignment alignment) override;

    // A zero width or height turns fitting off.
    void setMaxSize(stage::Size size);
    std::optional<stage::Size> getMaxSize() const { return m_maxSize; }
    virtual void setMinFontSize(int size);
    int getMinFontSize() const { return m_minFontSize; }
    // Fits the text into the maximum box (nothing without one).
    virtual void checkFont();

    // False, doing nothing, while the label has no parent. Replaces an earlier shadow.
    virtual bool addShadow(stage::Color3B color, uint8_t opacity, int xOffset, int yOffset);
    virtual stage::Label* getShadowLabel() const { return m_shadowLabel; }
    virtual void setShadowLabel(stage::Label* shadow) { m_shadowLabel = shadow; }
    virtual int getxOffset() const { return m_xOffset; }
    virtual void setxOffset(int offset);
    virtual int getyOffset() const { return m_yOffset; }
    virtual void setyOffset(int offset);

    void setOpacity(uint8_t opacity) override;
    void setPosition(stage::Point position) override;
    using stage::Node::setPosition;
    void setAnchorPoint(stage::Point anchor) override;
    void setVisible(bool visible) override;
    // Takes the shadow out of the parent too.
    void removeFromParentAndCleanup(bool cleanup);

protected:
    KVLabelTTF() = default;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, stage::Size dimensions,
              stage::TextHAlignment hAlignment, stage::TextVAlignment vAlignment);

private:
    bool fits() const;
    void shortenToFit();
    void syncShadowText();
    uint8_t shadowOpacityFor(uint8_t labelOpacity) const;
    void placeShadow();

    std::string m_fullText;
    float m_requestedFontSize = 12;
    std::optional<stage::Size> m_maxSize;
    int m_minFontSize = 1;
    int m_xOffset = 0;
    int m_yOffset = 0;
    uint8_t m_shadowOpacity = 255;
    bool m_fitted = false;
    stage::RefPtr<stage::Label> m_shadowLabel;
};
