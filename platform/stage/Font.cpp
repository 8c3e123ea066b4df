/*
 * Opens one face with FreeType, hands the same face to cairo for drawing, and answers measuring
 * queries from it. init has to succeed before a query is made, because the queries use m_face
 * unchecked. Glyph metrics are cached in font units and multiplied by size / m_unitsPerEm on each
 * call, so one cached entry serves every size.
 */
#include "stage/Font.h"

#include "stage/FontLibrary.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace stage {

namespace {
// Cairo tells user data apart by the key's address, so the value is irrelevant.
const cairo_user_data_key_t kFaceKey = {};

void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }
} // namespace

bool Font::init(const std::string& path, int faceIndex, bool syntheticBold)
{
    FT_Library library = fontLibrary();
    if (!library || FT_New_Face(library, path.c_str(), faceIndex, &m_face) != 0) {
        m_face = nullptr;
        return false;
    }
    // The metrics below divide by units_per_EM, and a bitmap-only face has no outlines to scale.
    if (!FT_IS_SCALABLE(m_face) || m_face->units_per_EM == 0) {
        FT_Done_Face(m_face);
        m_face = nullptr;
        return false;
    }
    m_path = path;
    m_faceIndex = faceIndex;
    m_unitsPerEm = float(m_face->units_per_EM);
    m_ascent = float(m_face->ascender) / m_unitsPerEm;
    // FreeType gives the descender as negative below the baseline, hence the sign change: -434 in
    // a 2048-unit face becomes about 0.21.
    m_descent = float(-m_face->descender) / m_unitsPerEm;
    m_hasKerning = FT_HAS_KERNING(m_face);
    m_bold = (m_face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    // A face that is already bold is not thickened a second time.
    m_syntheticBold = syntheticBold && !m_bold;
    // Unhinted outlines, like the unhinted metrics we measure with.
    m_cairoFace = cairo_ft_font_face_create_for_ft_face(m_face, FT_LOAD_NO_HINTING);
    if (m_syntheticBold)
        cairo_ft_font_face_set_synthesize(m_cairoFace, CAIRO_FT_SYNTHESIZE_BOLD);
    // The face goes when cairo lets go of its font face, which may be after us.
    if (cairo_font_face_set_user_data(m_cairoFace, &kFaceKey, m_face, doneFace) != CAIRO_STATUS_SUCCESS) {
        // doneFace was not attached, so the face must be released by hand, after the cairo face
        // that refers to it.
        cairo_font_face_destroy(m_cairoFace);
        FT_Done_Face(m_face);
        m_cairoFace = nullptr;
        m_face = nullptr;
        return false;
    }
    return true;
}

Font::~Font()
{
    // m_face is not freed here, as doneFace does that when cairo drops its last reference. The
    // pointer is null after a failed init.
    if (m_cairoFace)
        cairo_font_face_destroy(m_cairoFace);
}

uint32_t Font::glyphIndex(char32_t codePoint) const
{
    if (auto it = m_glyphs.find(codePoint); it != m_glyphs.end())
        return it->second;
    uint32_t glyph = FT_Get_Char_Index(m_face, FT_ULong(codePoint));
    m_glyphs.emplace(codePoint, glyph);
    return glyph;
}

float Font::advance(uint32_t glyph, float size) const
{
    auto it = m_advances.find(glyph);
    if (it == m_advances.end()) {
        // A glyph that fails to load is cached with zero units and not tried again.
        float units = 0;
        if (FT_Load_Glyph(m_face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
            units = float(m_face->glyph->metrics.horiAdvance);
        // At size 24, 1024 units of 2048 give 12, or 13 when emboldened. Zero-width glyphs such as
        // combining marks stay at zero.
        it = m_advances.emplace(glyph, units).first;
    }
    // Emboldening widens each glyph by a 24th of the size, as FreeType's does.
    return it->second * size / m_unitsPerEm + (m_syntheticBold && it->second > 0 ? size / 24 : 0);
}

Rect Font::inkBounds(uint32_t glyph, float size) const
{
    auto it = m_inks.find(glyph);
    if (it == m_inks.end()) {
        Rect units;
        if (FT_Load_Glyph(m_face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
            const FT_Glyph_Metrics& m = m_face->glyph->metrics;
            // horiBearingY is the top edge, so subtracting the height gives the bottom: 1400 -
            // 1500 puts it 100 units below the baseline.
            units = {float(m.horiBearingX), float(m.horiBearingY - m.height), float(m.width), float(m.height)};
        }
        it = m_inks.emplace(glyph, units).first;
    }
    const float scale = size / m_unitsPerEm;
    const Rect& r = it->second;
    return {r.origin.x * scale, r.origin.y * scale, r.size.width * scale, r.size.height * scale};
}

float Font::kerning(uint32_t left, uint32_t right, float size) const
{
    if (!m_hasKerning || !left || !right)
        return 0;
    FT_Vector delta;
    if (FT_Get_Kerning(m_face, left, right, FT_KERNING_UNSCALED, &delta) != 0)
        return 0;
    return float(delta.x) * size / m_unitsPerEm;
}

} // namespace stage
