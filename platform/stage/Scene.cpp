/*
 * Gives the scene the window's size and a centred anchor that positioning ignores.
 */
#include "stage/Scene.h"

#include "stage/Director.h"

namespace stage {

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

} // namespace stage
