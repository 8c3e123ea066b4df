#pragma once

// Font: one TrueType face, used both to measure text and to draw it, so a label's
// measured size is exactly what it draws. Metrics are unhinted and scale linearly
// with the size (hinting is off for drawing too).
//
//   Font* font = stage::FontCache::getInstance()->fontForFile("fonts/Arial.ttf");
//   float width = font->advance(font->glyphIndex(U'A'), 24);

#include "stage/CairoForward.h"
#include "stage/Create.h"
#include "stage/Geometry.h"
#include "stage/Ref.h"

#include <cstdint>
#include <string>
#include <unordered_map>

typedef struct FT_FaceRec_* FT_Face;

namespace stage {

class Font : public Ref {
    STAGE_CREATABLE
public:
    // syntheticBold: the face's outlines drawn emboldened, for text that asks for
    // bold in a script whose only installed face is regular.
    static Font* create(const std::string& path, int faceIndex = 0, bool syntheticBold = false)
    {
        return stage::create<Font>(path, faceIndex, syntheticBold);
    }

    const std::string& getPath() const { return m_path; }
    int faceIndex() const { return m_faceIndex; }
    // A bold face, or one drawn emboldened.
    bool isBold() const { return m_bold || m_syntheticBold; }
    bool isSyntheticBold() const { return m_syntheticBold; }
    // 0 when the face has no glyph for the code point.
    uint32_t glyphIndex(char32_t codePoint) const;
    bool hasGlyph(char32_t codePoint) const { return glyphIndex(codePoint) != 0; }
    // Horizontal advance of a glyph at a font size, in design units.
    float advance(uint32_t glyph, float size) const;
    float kerning(uint32_t left, uint32_t right, float size) const;
    // What a glyph inks at a font size: origin at the pen on the baseline, y up.
    // Empty for a space or a missing glyph.
    Rect inkBounds(uint32_t glyph, float size) const;
    // Above and below the baseline, positive, at a font size.
    float ascent(float size) const { return m_ascent * size; }
    float descent(float size) const { return m_descent * size; }

    cairo_font_face_t* cairoFace() const { return m_cairoFace; }

    ~Font() override;

protected:
    Font() = default;
    bool init(const std::string& path, int faceIndex, bool syntheticBold);

private:
    std::string m_path;
    FT_Face m_face = nullptr;
    cairo_font_face_t* m_cairoFace = nullptr;
    float m_unitsPerEm = 1;
    float m_ascent = 0;
    float m_descent = 0;
    bool m_hasKerning = false;
    int m_faceIndex = 0;
    bool m_bold = false;
    bool m_syntheticBold = false;
    // Advances in font units, loaded once a glyph.
    mutable std::unordered_map<uint32_t, float> m_advances;
    mutable std::unordered_map<char32_t, uint32_t> m_glyphs;
    mutable std::unordered_map<uint32_t, Rect> m_inks;
};

} // namespace stage
