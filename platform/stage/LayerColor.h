#pragma once

// LayerColor: a layer filled with one colour; its opacity is the colour's alpha.
// It covers the window unless given a size.
//
//   auto* dim = stage::LayerColor::create({0, 0, 0, 160});
//   auto* bar = stage::LayerColor::create({255, 255, 255, 255}, 320, 2);

#include "stage/Layer.h"

namespace stage {

class LayerColor : public Layer {
    STAGE_CREATABLE
public:
    static LayerColor* create() { return stage::create<LayerColor>(Color4B(0, 0, 0, 0)); }
    static LayerColor* create(Color4B color) { return stage::create<LayerColor>(color); }
    static LayerColor* create(Color4B color, float width, float height)
    {
        return stage::create<LayerColor>(color, width, height);
    }

    void draw(Canvas& canvas) override;

    Color4B getColor4B() const { return Color4B(getColor(), getOpacity()); }
    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

protected:
    LayerColor() = default;
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);
    bool init() override { return init(Color4B(0, 0, 0, 0)); }
};

} // namespace stage
