#pragma once

// Sprite: a node that shows a texture, or a rectangle of one. Its content size is
// the rectangle's size. A missing picture gives an empty sprite (size zero, draws
// nothing) so that a screen still builds; the cache logs the name once.
//
//   auto* icon = stage::Sprite::create("main-run/runner-icon.png");
//   icon->setAnchorPoint({1, 0.5f});
//   icon->setPosition(255, 280);
//   icon->setColor({201, 239, 238});     // tint
//   icon->setTexture("main-run/jog-icon.png");

#include "stage/Node.h"
#include "stage/SpriteFrame.h"
#include "stage/Texture2D.h"

#include <string>

namespace stage {

class Sprite : public Node {
    STAGE_CREATABLE
public:
    static Sprite* create() { return stage::create<Sprite>(static_cast<Texture2D*>(nullptr), nullptr); }
    static Sprite* create(const std::string& file) { return stage::create<Sprite>(file, nullptr); }
    // rect in the picture's pixels, origin at its top left.
    static Sprite* create(const std::string& file, const Rect& rect) { return stage::create<Sprite>(file, &rect); }
    static Sprite* createWithTexture(Texture2D* texture) { return stage::create<Sprite>(texture, nullptr); }
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect)
    {
        return stage::create<Sprite>(texture, &rect);
    }
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // Shows the whole texture (nullptr: nothing); the content size follows.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return m_texture; }
    // The part of the texture shown; the content size follows.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);

    void setFlipX(bool flip)
    {
        if (flip != m_flipX)
            Director::setNeedsRedraw();
        m_flipX = flip;
    }
    void setFlipY(bool flip)
    {
        if (flip != m_flipY)
            Director::setNeedsRedraw();
        m_flipY = flip;
    }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void draw(Canvas& canvas) override;

protected:
    Sprite() = default;
    bool init(const std::string& file, const Rect* rect);
    bool init(Texture2D* texture, const Rect* rect);

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace stage
