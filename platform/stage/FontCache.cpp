/*
 * Turns a font name or a character into a loaded Font. A name is tried as a file first and then as
 * a nearest match, while a character is tried on the fallback faces already in use before a wider
 * search. Both routes load through loadPath, whose m_byPath map holds the references that keep the
 * raw pointers in the fallback maps valid. With VELORA_FONTCONFIG the wider search asks
 * fontconfig; otherwise it uses a fixed list of packaged fonts.
 */
#include "stage/FontCache.h"

#include "stage/FileUtils.h"
#include "stage/FontLibrary.h"
#include "stage/Log.h"

#if VELORA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace stage {

// The static is initialised once, so a failed start is remembered too: later calls return null
// again without a retry, and Font::init checks for that.
FT_Library fontLibrary()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            log("FontCache: FreeType did not start");
            return FT_Library(nullptr);
        }
        return lib;
    }();
    return library;
}

namespace {

// Returned by reference so that getInstance can fill the pointer and destroyInstance can clear it.
RefPtr<FontCache>& instance()
{
    static RefPtr<FontCache> shared;
    return shared;
}

// A font file and the position of the face inside it, since a collection file holds several.
struct Match {
    std::string file;
    int index = 0;
};

#if VELORA_FONTCONFIG

// "fonts/Arial Bold.ttf" -> "Arial Bold": fontconfig knows Arial as an alias.
std::string familyFromName(const std::string& name)
{
    // Without a slash the whole name is used, and without a dot nothing is cut, so "sans-serif"
    // passes through unchanged.
    std::string stem = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    if (auto dot = stem.find_last_of('.'); dot != std::string::npos)
        stem.resize(dot);
    return stem;
}

// The best installed face for a pattern, optionally one that has a character.
bool bestMatch(FcPattern* pattern, char32_t needed, Match& out)
{
    // fontconfig keeps its configuration until told to let go; we hold none of its
    // objects beyond a call, so it may at exit.
    static const bool finiAtExit = [] {
        FcInit();
        std::atexit([] { FcFini(); });
        return true;
    }();
    (void)finiAtExit;
    // fontconfig expects both substitutions before matching: the first applies the configured
    // aliases, the second fills in properties the pattern leaves out.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    bool found = false;
    // With no character required, the closest face is taken as it is, whatever it covers.
    if (!needed) {
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // The file string belongs to the matched pattern, so it is copied into out before
                // the pattern is destroyed.
                out = {reinterpret_cast<const char*>(file), index};
                found = true;
            }
            FcPatternDestroy(match);
        }
        return found;
    }
    // The set comes sorted by closeness to the pattern, so the first face that contains the
    // character is also the nearest one.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    if (!set)
        return false;
    for (int i = 0; i < set->nfont && !found; ++i) {
        FcCharSet* chars = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch
            || !FcCharSetHasChar(chars, FcChar32(needed)))
            continue;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        out = {reinterpret_cast<const char*>(file), index};
        found = true;
    }
    FcFontSetDestroy(set);
    return found;
}
#else
// No installed faces (the browser): the packaged fonts stand in, the Latin
// ones by weight and the CJK face for every other character.
std::string packagedFace(const std::string& name)
{
    // The weight and slant are read from the name itself: "fonts/Other Bold.ttf" gets the bold
    // Arial, and a name with neither word gets the regular one.
    bool bold = name.find("Bold") != std::string::npos;
    bool italic = name.find("Italic") != std::string::npos;
    if (bold && italic)
        return "fonts/Arial Bold Italic.ttf";
    if (bold)
        return "fonts/Arial Bold.ttf";
    return italic ? "fonts/Arial Italic.ttf" : "fonts/Arial.ttf";
}
#endif

} // namespace

FontCache* FontCache::getInstance()
{
    auto& shared = instance();
    if (!shared)
        shared = stage::create<FontCache>();
    return shared;
}

// Drops the shared reference; the next getInstance starts again with empty maps.
void FontCache::destroyInstance() { instance() = nullptr; }

Font* FontCache::loadPath(const std::string& path, int index, bool syntheticBold)
{
    // The suffixes keep variants of one file apart: face 0 of a.ttf is "a.ttf#0", and its
    // emboldened form "a.ttf#0#bold" is a separate Font.
    std::string key = path + "#" + std::to_string(index) + (syntheticBold ? "#bold" : "");
    if (auto it = m_byPath.find(key); it != m_byPath.end())
        return it->second;
    Font* font = Font::create(path, index, syntheticBold);
    // A file that fails to load is not recorded, so asking again tries it again.
    if (font)
        m_byPath[key] = font;
    return font;
}

Font* FontCache::matchByName(const std::string& name)
{
#if !VELORA_FONTCONFIG
    auto& files = FileUtils::shared();
    std::string face = packagedFace(name);
    return files.isFileExist(face) ? loadPath(files.fullPathForFilename(face), 0) : nullptr;
#else
    // The temporary family string lives until the end of this statement, which is long enough for
    // the parse.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(familyFromName(name).c_str()));
    if (!pattern)
        return nullptr;
    Match match;
    bool found = bestMatch(pattern, 0, match);
    FcPatternDestroy(pattern);
    return found ? loadPath(match.file, match.index) : nullptr;
#endif
}

Font* FontCache::fontForFile(const std::string& name)
{
    // Keyed by the requested name, so a substitute is found here directly the next time and the
    // search is not repeated.
    if (auto it = m_byName.find(name); it != m_byName.end())
        return it->second;
    Font* font = nullptr;
    auto& files = FileUtils::shared();
    if (!name.empty() && files.isFileExist(name))
        font = loadPath(files.fullPathForFilename(name), 0);
    if (!font) {
        font = matchByName(name.empty() ? std::string("sans-serif") : name);
        // insert reports true just for a new name, which limits the log to one line per name even
        // when no font is found and the search runs again.
        if (m_reported.insert(name).second)
            log("FontCache: font \"%s\" not found, using %s", name.c_str(), font ? font->getPath().c_str() : "nothing");
    }
    if (font)
        m_byName[name] = font;
    return font;
}

Font* FontCache::fallbackFor(char32_t codePoint, bool bold)
{
    if (bold) {
        if (auto it = m_boldFallbackFor.find(codePoint); it != m_boldFallbackFor.end())
            return it->second;
        // The regular choice decides the file, so bold and regular text take a character from the
        // same face. It is reloaded emboldened unless it is already bold.
        Font* regular = fallbackFor(codePoint, false);
        Font* font = regular && !regular->isBold() ? loadPath(regular->getPath(), regular->faceIndex(), true) : regular;
        m_boldFallbackFor[codePoint] = font;
        return font;
    }
    if (auto it = m_fallbackFor.find(codePoint); it != m_fallbackFor.end())
        return it->second;
    Font* font = nullptr;
    // Faces that served earlier characters come first, in the order they were added, which avoids
    // a new search and keeps neighbouring characters in one design.
    for (auto& candidate : m_fallbacks)
        if (candidate->hasGlyph(codePoint)) {
            font = candidate;
            break;
        }
#if !VELORA_FONTCONFIG
    // The page may first have the CJK face cut to the app's own texts and the
    // whole face a little later: a character neither has yet is looked up again.
    bool final = true;
    for (const char* face : {"fonts/CJK.ttc", "fonts/CJK-full.ttc"}) {
        if (font)
            break;
        if (!FileUtils::shared().isFileExist(face)) {
            // An absent file may still arrive, so a miss in this pass proves nothing yet.
            final = false;
            continue;
        }
        Font* candidate = loadPath(FileUtils::shared().fullPathForFilename(face), 0);
        if (candidate && candidate->hasGlyph(codePoint)) {
            font = candidate;
            if (std::find(m_fallbacks.begin(), m_fallbacks.end(), font) == m_fallbacks.end())
                m_fallbacks.emplace_back(font);
        }
    }
    // Leaves before m_fallbackFor is written, because a stored null would be returned from then
    // on.
    if (!font && !final)
        return nullptr;
#else
    if (!font) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
        Match match;
        if (bestMatch(pattern, codePoint, match)) {
            font = loadPath(match.file, match.index);
            // fontconfig's character list is checked against the face's own lookup, so a face that
            // cannot map the character is not kept as a fallback.
            if (font && font->hasGlyph(codePoint))
                m_fallbacks.emplace_back(font);
            else
                font = nullptr;
        }
        FcPatternDestroy(pattern);
    }
#endif
    // Null is stored as well, so a character that no face covers does not cost a full search each
    // time it is drawn.
    m_fallbackFor[codePoint] = font;
    return font;
}

} // namespace stage
