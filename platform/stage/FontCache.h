#pragma once

// FontCache: fonts by file name, found through the file search paths, and fallback
// faces (found with fontconfig) for characters the label's own font lacks, so
// Chinese, Japanese, Korean or Cyrillic text shows with a Latin font.
//
//   Font* font = stage::FontCache::getInstance()->fontForFile("fonts/Arial Bold.ttf");
//   Font* cjk = stage::FontCache::getInstance()->fallbackFor(U'\u4e2d');

#include "stage/Create.h"
#include "stage/Font.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace stage {

class FontCache : public Ref {
    STAGE_CREATABLE
public:
    static FontCache* getInstance();
    static void destroyInstance();

    // A font file name through the search paths; when it is missing (logged once),
    // the closest installed face by fontconfig; nullptr only if there is none.
    Font* fontForFile(const std::string& name);
    // A face that has the character, or nullptr. Asked for bold, a regular face
    // comes emboldened.
    Font* fallbackFor(char32_t codePoint, bool bold = false);

protected:
    FontCache() = default;
    bool init() { return true; }

private:
    Font* loadPath(const std::string& path, int index, bool syntheticBold = false);
    Font* matchByName(const std::string& name);

    std::unordered_map<std::string, RefPtr<Font>> m_byName;
    std::unordered_map<std::string, RefPtr<Font>> m_byPath;
    std::vector<RefPtr<Font>> m_fallbacks;
    std::unordered_map<char32_t, Font*> m_fallbackFor;
    std::unordered_map<char32_t, Font*> m_boldFallbackFor;
    std::unordered_set<std::string> m_reported;
};

} // namespace stage
