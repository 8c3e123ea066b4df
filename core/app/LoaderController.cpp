/*
 * Builds the loader screen as a scene holding a layer holding the factory's view; if the view
 * cannot be made, init fails and scene() passes that on as null.
 */
#include "app/LoaderController.h"

#include "app/ViewFactory.h"
#include "stage/Log.h"

stage::Scene* LoaderController::scene()
{
    auto* layer = create();
    if (!layer)
        return nullptr;
    auto* scene = stage::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool LoaderController::init()
{
    if (!stage::Layer::init())
        return false;
    auto* view = ViewFactory::createViewAs<LoaderView>(ViewFactory::LoaderViewId);
    if (!view) {
        stage::log("LoaderController: no loader view");
        return false;
    }
    addChild(view);
    setView(view);
    return true;
}
