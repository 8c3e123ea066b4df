#include "screens/mainmenu/MainMenu.h"

stage::Scene* MainMenu::scene()
{
    auto* scene = stage::Scene::create();
    if (auto* layer = create())
        scene->addChild(layer);
    return scene;
}
