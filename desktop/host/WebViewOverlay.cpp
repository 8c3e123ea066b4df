/*
 * Draws the tips of a web view as a panel of labels over the running scene. renderRunningScene()
 * builds the panel from the current web view, attaches it for a single draw and takes it off
 * again, so changed tips or a changed window size show in the next frame without any update step.
 */
#include "desktop/host/WebViewOverlay.h"

#include "stage/Director.h"
#include "stage/Label.h"
#include "stage/LayerColor.h"
#include "stage/Renderer.h"
#include "stage/Scene.h"
#include "stage/View.h"

#include <algorithm>
#include <initializer_list>

namespace desktop {

namespace {

const stage::Color3B Ink{40, 44, 52};
const stage::Color3B Accent{24, 112, 160};

} // namespace

stage::Node* WebViewOverlay::create(const stage::View& view)
{
    const auto& web = PlatformUtilsTips::shared().webView();
    return web ? create(*web, view) : nullptr;
}

stage::Node* WebViewOverlay::create(const PlatformUtilsTips::WebView& web, const stage::View& view)
{
    const stage::Size frame = view.getFrameSize();
    // The area in frame pixels (top left origin), then in design points.
    const stage::Point topLeft = view.convertFramePointToDesign({float(web.side), float(web.top)});
    const stage::Point bottomRight
        = view.convertFramePointToDesign({frame.width - float(web.side), frame.height - float(web.bottom)});
    const float width = bottomRight.x - topLeft.x;
    // Design y grows upwards, so the top has the larger value: 300 at the top and 40 at the bottom
    // give a height of 260.
    const float height = topLeft.y - bottomRight.y;
    // Insets that use up the whole frame leave no area, and no panel is made.
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* panel = stage::LayerColor::create({250, 250, 247, 255}, width, height);
    panel->setPosition(topLeft.x, bottomRight.y);

    // Sizes follow the area's width so the three screen classes read alike.
    const float unit = width / 480;
    const float margin = 20 * unit;
    float y = height - margin;
    auto add = [&](const std::string& text, const char* font, float size, stage::Color3B colour, float gapAfter) {
        // Once y has reached the panel's bottom, further texts are left out.
        if (text.empty() || y <= 0)
            return;
        // Height 0 leaves the label's height to its wrapped text, which y then moves down by.
        auto* label = stage::Label::create(text, font, size * unit, {width - 2 * margin, 0},
                                           stage::TextHAlignment::Left, stage::TextVAlignment::Top);
        label->setColor(colour);
        // Anchored at the top left, so y is the label's upper edge.
        label->setAnchorPoint({0, 1});
        label->setPosition(margin, y);
        panel->addChild(label);
        y -= label->getContentSize().height + gapAfter * unit;
    };
    if (!web.address.empty())
        add(web.address, "fonts/Arial.ttf", 18, Accent, 0);
    for (const auto& [header, text] : web.tips) {
        add(header, "fonts/Arial Bold.ttf", 24, web.programDetails ? Accent : Ink, 8);
        add(text, "fonts/Arial.ttf", 19, Ink, 22);
    }
    add(web.quote, "fonts/Arial Italic.ttf", 19, Accent, 0);
    return panel;
}

bool WebViewOverlay::renderRunningScene(stage::Renderer& renderer)
{
    auto* director = stage::Director::sharedDirector();
    stage::Scene* scene = director->getRunningScene();
    stage::View* view = director->getOpenGLView();
    // The RefPtr holds the panel until the draw and the removal are done.
    stage::RefPtr<stage::Node> web = scene && view ? create(*view) : nullptr;
    if (web)
        scene->addChild(web, ZOrder);
    // The result is kept so that the panel is removed whether or not the scene was drawn.
    const bool drawn = renderer.renderRunningScene();
    if (web)
        web->removeFromParent(true);
    return drawn;
}

} // namespace desktop
