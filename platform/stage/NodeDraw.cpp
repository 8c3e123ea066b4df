// Placeholder drawing bodies so the headless engine links on its own; the renderer
// replaces this file with the real visit and draw.

#include "stage/Node.h"
#include "stage/TransitionScene.h"

namespace stage {

void Node::visit(Canvas& canvas)
{
    if (!m_visible)
        return;
    draw(canvas);
    auto children = m_children;
    for (auto& child : children)
        child->visit(canvas);
}

void Node::draw(Canvas&) {}

void TransitionScene::visit(Canvas& canvas)
{
    if (!isVisible())
        return;
    Scene* below = isInSceneOnTop() ? m_outScene.get() : m_inScene.get();
    Scene* above = isInSceneOnTop() ? m_inScene.get() : m_outScene.get();
    below->visit(canvas);
    above->visit(canvas);
}

} // namespace stage
