#pragma once

// SpriteFrameCache: sprite frames by name.
//
//   auto* frames = stage::SpriteFrameCache::getInstance();
//   frames->addSpriteFrame(frame, "dot.png");
//   auto* sprite = stage::Sprite::createWithSpriteFrameName("dot.png");

#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"
#include "stage/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace stage {

class SpriteFrameCache : public Ref {
    STAGE_CREATABLE
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr, logged once per name, when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    size_t count() const { return m_frames.size(); }

protected:
    SpriteFrameCache() = default;
    bool init() { return true; }

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_set<std::string> m_reported;
};

} // namespace stage
