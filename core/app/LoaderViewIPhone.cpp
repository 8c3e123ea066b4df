#include "app/LoaderViewIPhone.h"

#include "stage/Sprite.h"

bool LoaderViewIPhone::init()
{
    if (!LoaderView::init())
        return false;
    // A missing picture leaves the loader blank rather than failing the start.
    if (auto* picture = stage::Sprite::create(PictureName)) {
        picture->setAnchorPoint({0, 0});
        picture->setPosition(0, 0);
        addChild(picture, -1);
    }
    return true;
}
