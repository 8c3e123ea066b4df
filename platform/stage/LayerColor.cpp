/*
 * Builds a layer from a colour, splitting it into the node's colour and opacity.
 */
#include "stage/LayerColor.h"

#include "stage/Director.h"

namespace stage {

bool LayerColor::init(Color4B color)
{
    Size win = Director::sharedDirector()->getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(Color4B color, float width, float height)
{
    // Must stay qualified: a plain init() would call this class's override, which leads back here
    // without end. It also sets the window size, so the requested size has to follow.
    if (!Layer::init())
        return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

} // namespace stage
