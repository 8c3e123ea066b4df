/*
 * Holds sprite frames by name in one shared cache that is built on first use. After
 * destroyInstance() the next getInstance() starts an empty one, which also forgets the names
 * already logged as missing.
 */
#include "stage/SpriteFrameCache.h"

#include "stage/Log.h"

namespace stage {

namespace {
RefPtr<SpriteFrameCache>& instance()
{
    static RefPtr<SpriteFrameCache> shared;
    return shared;
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    auto& shared = instance();
    if (!shared)
        shared = stage::create<SpriteFrameCache>();
    return shared;
}

void SpriteFrameCache::destroyInstance() { instance() = nullptr; }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame)
        m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    if (auto it = m_frames.find(name); it != m_frames.end())
        return it->second;
    // insert() reports true only for a name not seen before, so a screen that asks every frame
    // logs once.
    if (m_reported.insert(name).second)
        log("SpriteFrameCache: no frame \"%s\"", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { m_frames.clear(); }

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // A count of 1 is the map's own reference.
    std::erase_if(m_frames, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

} // namespace stage
