#pragma once

// SpriteFrame: a named part of a texture (a rectangle in its pixels, top-left
// origin) that sprites can show; frames live in the SpriteFrameCache.
//
//   auto* frame = stage::SpriteFrame::createWithTexture(atlas, {0, 0, 32, 32});
//   stage::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "dot.png");

#include "stage/Create.h"
#include "stage/Geometry.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"
#include "stage/Texture2D.h"

namespace stage {

class SpriteFrame : public Ref {
    STAGE_CREATABLE
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect)
    {
        return stage::create<SpriteFrame>(texture, rect);
    }

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }

protected:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect)
    {
        if (!texture)
            return false;
        m_texture = texture;
        m_rect = rect;
        return true;
    }

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
};

} // namespace stage
