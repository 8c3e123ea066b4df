// Drawing of the scene tree: every node's visit, and the bodies of the engine's
// own drawing nodes that have no file of their own.

#include "stage/Canvas.h"
#include "stage/LayerColor.h"
#include "stage/Node.h"
#include "stage/TransitionScene.h"

namespace stage {

void Node::visit(Canvas& canvas)
{
    if (!isVisible())
        return;
    canvas.pushTransform(nodeToParentTransform());
    // Children are in draw order: negative z first, then this node, then the rest.
    // Indexes, not iterators: a draw() may change the tree (it is re-checked).
    const auto& children = getChildren();
    const bool cascade = isCascadeOpacityEnabled() && getOpacity() < 255;
    size_t i = 0;
    if (cascade)
        canvas.pushOpacity(getOpacity() / 255.f);
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        children[i]->visit(canvas);
    if (cascade)
        canvas.popOpacity();
    draw(canvas);
    if (cascade)
        canvas.pushOpacity(getOpacity() / 255.f);
    for (; i < children.size(); ++i)
        children[i]->visit(canvas);
    if (cascade)
        canvas.popOpacity();
    canvas.popTransform();
}

void Node::draw(Canvas&) { }

void LayerColor::draw(Canvas& canvas)
{
    canvas.fillRect({{0, 0}, getContentSize()}, Color4B(getColor(), 255), getOpacity() / 255.f);
}

void TransitionScene::visit(Canvas& canvas)
{
    if (!isVisible())
        return;
    Scene* below = isInSceneOnTop() ? m_outScene.get() : m_inScene.get();
    Scene* above = isInSceneOnTop() ? m_inScene.get() : m_outScene.get();
    canvas.pushTransform(nodeToParentTransform());
    if (below)
        below->visit(canvas);
    if (above)
        above->visit(canvas);
    canvas.popTransform();
}

} // namespace stage
