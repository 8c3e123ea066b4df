#pragma once

// WebViewOverlay: the phone's web view drawn on a PC: the tips the host was asked
// to show (headers, texts, the quote) or the page's address, on a light panel
// over the area the core asked for. It is a node in design points, made anew for
// the running scene; the desktop loop and the screenshots add it on top before
// drawing and take it away after.
//
//   if (stage::Node* web = desktop::WebViewOverlay::create(*view)) { scene->addChild(web, 1000); ... }

#include "desktop/host/PlatformUtilsTips.h"

namespace stage {
class Node;
class Renderer;
class View;
} // namespace stage

namespace desktop {

class WebViewOverlay {
public:
    static constexpr int ZOrder = 100000;

    // The overlay of the web view shown now; nullptr when none is shown.
    static stage::Node* create(const stage::View& view);
    static stage::Node* create(const PlatformUtilsTips::WebView& web, const stage::View& view);
    // The running scene with the web view over it, as the phone shows them.
    static bool renderRunningScene(stage::Renderer& renderer);
};

} // namespace desktop
