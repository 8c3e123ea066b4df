/*
 * Builds a view for a frame size and points the director, the file lookup and the texture cache at
 * the matching screen class.
 */
#include "SceneFrame.h"

#include "app/ScreenClasses.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/TextureCache.h"

namespace testsupport {

stage::RefPtr<stage::View> useFrame(int width, int height)
{
    // The width alone picks the class, and with it the design size, policy and search paths; the
    // height only shapes the frame.
    const int screenClass = ScreenClasses::forFrameWidth(static_cast<float>(width));
    stage::RefPtr<stage::View> view = stage::View::create();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    const stage::Size design = ScreenClasses::designSize(screenClass);
    view->setDesignResolutionSize(design.width, design.height, ScreenClasses::policy(screenClass));
    auto* director = stage::Director::sharedDirector();
    director->setOpenGLView(view);
    director->setContentScaleFactor(ScreenClasses::contentScaleFactor(screenClass, static_cast<float>(width)));
    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(VELORA_BUILD_RESOURCE_ROOT);
    files.setSearchPaths(ScreenClasses::searchPaths(screenClass));
    // Emptied after the search paths change, so that later loads go through the new ones.
    stage::TextureCache::getInstance()->removeAllTextures();
    return view;
}

} // namespace testsupport
