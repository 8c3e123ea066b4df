/*
 * Turns picture names into shared textures. addImage resolves a name through keyFor to a full
 * path, looks that up in m_textures and, on a miss, builds a texture from the file's bytes and
 * stores it; addRGBA stores pixels under the caller's own key instead. The references live in
 * m_textures, while m_byName holds bare pointers as a shortcut, so the removal methods clear it
 * before they drop entries.
 */
#include "stage/TextureCache.h"

#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/SpriteFrameCache.h"
#include "stage/Log.h"

namespace stage {

namespace {
RefPtr<TextureCache>& instance()
{
    static RefPtr<TextureCache> shared;
    return shared;
}
} // namespace

// The static initialiser registers the hook once, even if the cache is destroyed and made again.
// The hook asks for the instance when it runs, so it never holds a pointer to a destroyed cache.
TextureCache* TextureCache::getInstance()
{
    // The director's purge (low memory) drops what no node uses: frames first, as
    // they hold textures.
    static const int purgeHook = Director::getInstance()->addPurgeCachedDataHook([] {
        SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        TextureCache::getInstance()->removeUnusedTextures();
    });
    (void)purgeHook;
    auto& shared = instance();
    if (!shared)
        shared = stage::create<TextureCache>();
    return shared;
}

void TextureCache::destroyInstance() { instance() = nullptr; }

std::string TextureCache::keyFor(const std::string& name) const
{
    if (name.empty())
        return {};
    // A name that is already a key, such as one given to addRGBA, needs no file lookup.
    if (m_textures.count(name))
        return name;
    auto& files = FileUtils::shared();
    // Changed resolution can send the same name to another file, so both name maps start over. The
    // textures stay, as they are keyed by the resolved path.
    if (m_keysGeneration != files.getResolveGeneration()) {
        m_keys.clear();
        m_byName.clear();
        m_keysGeneration = files.getResolveGeneration();
    }
    if (auto known = m_keys.find(name); known != m_keys.end())
        return known->second;
    // Asking first keeps a missing picture to our own single log line.
    std::string key = files.isFileExist(name) ? files.fullPathForFilename(name) : std::string();
    // Clearing only costs new lookups. At 4096 entries one more still goes in; at 4097 the map is
    // emptied first. Misses are kept too, as empty keys.
    if (m_keys.size() > 4096)
        m_keys.clear();
    return m_keys[name] = key;
}

void TextureCache::logOnce(const std::string& name, const std::string& why)
{
    if (m_reported.insert(name).second)
        log("TextureCache: cannot load picture \"%s\": %s", name.c_str(), why.c_str());
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    if (name.empty())
        return nullptr;
    // The bare pointers are used only while the generation they were stored under is current.
    if (m_keysGeneration == FileUtils::shared().getResolveGeneration())
        if (auto known = m_byName.find(name); known != m_byName.end())
            return known->second;
    std::string path = keyFor(name);
    if (m_byName.size() > 4096)
        m_byName.clear();
    // Two names that resolve to one path share one texture.
    if (auto it = m_textures.find(path); it != m_textures.end())
        return m_byName[name] = it->second;
    if (path.empty()) {
        logOnce(name, "not found");
        return nullptr;
    }
    // Decoded when first drawn: a scene built and left undrawn reads only headers.
    std::string error;
    Texture2D* texture = Texture2D::createWithFileData(FileUtils::shared().getFileData(path), path, &error);
    if (!texture) {
        logOnce(name, error.empty() ? "cannot be read" : error);
        return nullptr;
    }
    m_textures[path] = texture;
    return m_byName[name] = texture;
}

Texture2D* TextureCache::addRGBA(const std::string& key, const uint8_t* rgba, int width, int height)
{
    Image image;
    std::string error;
    if (!image.loadFromRGBA(rgba, width, height, &error)) {
        log("TextureCache: bad pixels for \"%s\": %s", key.c_str(), error.c_str());
        return nullptr;
    }
    // Changing the texture in place lets its current holders show the new pixels.
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second->setImage(std::move(image));
        return it->second;
    }
    Texture2D* texture = Texture2D::createWithImage(std::move(image));
    if (texture)
        m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& nameOrKey) const
{
    auto it = m_textures.find(keyFor(nameOrKey));
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    m_byName.clear();
    std::erase_if(m_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& nameOrKey)
{
    m_byName.clear();
    m_textures.erase(keyFor(nameOrKey));
}

void TextureCache::removeAllTextures()
{
    m_byName.clear();
    m_textures.clear();
}

void TextureCache::removeUnusedTextures()
{
    m_byName.clear();
    // A count of 1 is the map's own reference.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::reloadAllTextures()
{
    for (auto& [key, texture] : m_textures) {
        // One failed reload is logged and the loop goes on to the rest.
        std::string error;
        if (!texture->reload(&error))
            log("TextureCache: cannot reload \"%s\": %s", key.c_str(), error.c_str());
    }
}

} // namespace stage
