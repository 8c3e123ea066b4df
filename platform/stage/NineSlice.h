#pragma once

// NineSlice: a picture stretched to any size by its middle, keeping its corners
// and edges (button and popup backgrounds). The cap insets are the picture's
// middle rectangle, in its pixels with the origin at its top left; a zero rect
// takes the middle third. The preferred size is the content size.
//
//   auto* back = stage::NineSlice::create("popup-but.png", {20, 20, 10, 10});
//   back->setPreferredSize({200, 60});
//
// The nine parts are composed into one picture when the size, texture or insets
// change, so a frame draws it as one texture without seams between the parts.

#include "stage/Node.h"
#include "stage/Texture2D.h"

#include <string>

namespace stage {

class NineSlice : public Node {
    STAGE_CREATABLE
public:
    static NineSlice* create() { return stage::create<NineSlice>(static_cast<Texture2D*>(nullptr), Rect()); }
    static NineSlice* create(const std::string& file, const Rect& capInsets = {})
    {
        return stage::create<NineSlice>(file, capInsets);
    }
    static NineSlice* createWithTexture(Texture2D* texture, const Rect& capInsets = {})
    {
        return stage::create<NineSlice>(texture, capInsets);
    }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // The picture's own size.
    Size getOriginalSize() const { return m_texture ? m_texture->getContentSize() : Size(); }

    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(Size size) override;

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    // Widths of the fixed borders, derived from the cap insets.
    float getInsetLeft() const { return m_left; }
    float getInsetTop() const { return m_top; }
    float getInsetRight() const { return m_right; }
    float getInsetBottom() const { return m_bottom; }
    void setInsets(float left, float top, float right, float bottom);

    void draw(Canvas& canvas) override;

protected:
    NineSlice() = default;
    bool init(const std::string& file, const Rect& capInsets);
    bool init(Texture2D* texture, const Rect& capInsets);

private:
    void updateInsets();
    void compose();

    RefPtr<Texture2D> m_texture;
    RefPtr<Texture2D> m_composed;
    Rect m_capInsets;
    float m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    uint32_t m_composedGeneration = 0;
    bool m_dirty = true;
};

} // namespace stage
