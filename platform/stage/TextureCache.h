#pragma once

// TextureCache: every picture the app draws, decoded once and shared. Pictures are
// found through the file search paths and keyed by their full path, so the same
// name in another screen class folder is another texture.
//
//   auto* cache = stage::TextureCache::getInstance();
//   Texture2D* back = cache->addImage("popup-back.png");  // nullptr when missing
//   cache->removeTextureForKey("main-run/progress-red-mid.png");
//
// A missing or broken picture is logged once per name and gives nullptr; callers
// draw nothing in its place.

#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"
#include "stage/Texture2D.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace stage {

class TextureCache : public Ref {
    STAGE_CREATABLE
public:
    static TextureCache* getInstance();
    // Drops the shared cache (tests, shutdown); the next getInstance makes a new one.
    static void destroyInstance();

    Texture2D* addImage(const std::string& name);
    // A texture from straight RGBA bytes (4 a pixel, rows top to bottom). Adding the
    // same key again replaces the pixels of the texture already there.
    Texture2D* addRGBA(const std::string& key, const uint8_t* rgba, int width, int height);
    Texture2D* textureForKey(const std::string& nameOrKey) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& nameOrKey);
    void removeAllTextures();
    // Drops textures nobody but the cache holds.
    void removeUnusedTextures();
    // Decodes every file-backed texture again in place (after the drawing context
    // came back); textures made from bytes keep their pixels.
    void reloadAllTextures();

    size_t count() const { return m_textures.size(); }

protected:
    TextureCache() = default;
    bool init() { return true; }

private:
    std::string keyFor(const std::string& name) const;
    void logOnce(const std::string& name, const std::string& why);

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    // Names already resolved to their key, for the file search paths of this
    // generation: screens set the same pictures by name many times a second.
    mutable std::unordered_map<std::string, std::string> m_keys;
    mutable uint64_t m_keysGeneration = 0;
    // Loaded textures by the name they were asked for (same generation); emptied
    // whenever a texture leaves the cache.
    mutable std::unordered_map<std::string, Texture2D*> m_byName;
    std::unordered_set<std::string> m_reported;
};

} // namespace stage
