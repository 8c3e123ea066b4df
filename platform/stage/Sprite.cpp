/*
 * Keeps a texture and the rectangle of it to show, and draws that rectangle from the node's origin
 * with its colour, opacity and flips. Files come from TextureCache and names from
 * SpriteFrameCache. Every change of picture ends in setTextureRect, which also resizes the node
 * and requests a redraw.
 */
#include "stage/Sprite.h"

#include "stage/Canvas.h"
#include "stage/SpriteFrameCache.h"
#include "stage/TextureCache.h"

namespace stage {

bool Sprite::init(const std::string& file, const Rect* rect)
{
    return init(TextureCache::getInstance()->addImage(file), rect);
}

bool Sprite::init(Texture2D* texture, const Rect* rect)
{
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    setTexture(texture);
    // Must follow setTexture, which resets the rectangle to the whole picture. Without a texture
    // the rectangle is ignored, so the size stays zero.
    if (rect && texture)
        setTextureRect(*rect);
    return true;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    Sprite* sprite = create();
    if (sprite)
        sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture)
{
    // The run screen sets its icons ten times a second; the same picture is no change.
    if (texture && texture == m_texture && m_rect == Rect({0, 0}, texture->getContentSize())
        && getContentSize() == m_rect.size)
        return;
    // Also reached for the texture already shown when only a part of it is visible, to bring the
    // whole picture back.
    m_texture = texture;
    setTextureRect(texture ? Rect({0, 0}, texture->getContentSize()) : Rect());
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::getInstance()->addImage(file)); }

void Sprite::setTextureRect(const Rect& rect)
{
    m_rect = rect;
    setContentSize(rect.size);
    Director::setNeedsRedraw();
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        setTexture(static_cast<Texture2D*>(nullptr));
        return;
    }
    // Assigned directly, since setTexture would first size the node to the whole texture.
    m_texture = frame->getTexture();
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::draw(Canvas& canvas)
{
    if (!m_texture)
        return;
    canvas.drawTexture(*m_texture, m_rect, {{0, 0}, m_rect.size}, getColor(), getOpacity() / 255.f, m_flipX, m_flipY);
}

} // namespace stage
