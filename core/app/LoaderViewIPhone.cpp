#include "app/LoaderViewIPhone.h"

#if __has_include("stage/Sprite.h")
#include "stage/Sprite.h"
#define VELORA_HAVE_SPRITE 1
#endif

bool LoaderViewIPhone::init()
{
    if (!LoaderView::init())
        return false;
#ifdef VELORA_HAVE_SPRITE
    // A missing picture leaves the loader blank rather than failing the start.
    if (auto* picture = stage::Sprite::create(PictureName)) {
        picture->setAnchorPoint({0, 0});
        picture->setPosition(0, 0);
        addChild(picture, -1);
    }
#endif
    return true;
}
