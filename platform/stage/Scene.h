#pragma once

// Scene: the root of a tree the director runs. It covers the window (content size
// = the director's window size) and is placed by its lower-left corner.
//
//   auto* scene = stage::Scene::create();
//   scene->addChild(MainMenu::create());
//   director->replaceScene(scene);

#include "stage/Node.h"

namespace stage {

class Scene : public Node {
    STAGE_CREATABLE
public:
    static Scene* create() { return stage::create<Scene>(); }

protected:
    Scene() = default;
    bool init();
};

} // namespace stage
