#pragma once

// UIUtils: layout helpers every view uses. Positions marked "tall" move down by 88
// points on a 1136-pixel-high screen; touches of a screen are switched off while a
// panel slides over it.
//
//   button->setPosition(UIUtils::getIphone5Point(160, 100));
//   UIUtils::setTouchesEnabledForNodeAndChilds(screen, false, panel);

#include "display/ScreenClass.h"
#include "stage/Geometry.h"

namespace stage {
class Node;
class Sprite;
} // namespace stage

class UIUtils {
public:
    UIUtils() = delete;

    static constexpr float TallScreenHeight = ScreenClass::TallScreenHeight;
    static constexpr float TallScreenOffset = ScreenClass::TallScreenOffset;

    // True when the frame is exactly 1136 pixels high.
    static bool isIPhone5() { return ScreenClass::isTallScreen(); }
    static stage::Point getIphone5Point(float x, float y);
    // The same raise, only in the small class: the larger classes' designs already
    // fill a 1136-pixel frame, where the raise would lift the header bar off it.
    static stage::Point getIphone5PointInSmallClass(float x, float y);
    // A 1136-pixel-high frame in the small class: the one that raises its tall rows.
    static bool raisesTallRows();
    // Moves a node sideways just enough that it lies inside the visible width (a
    // frame narrower than the design area cuts its sides off); the node's parent
    // must sit untransformed at the origin. Nothing when it is wider than that.
    static void keepInsideVisibleWidth(stage::Node* node, float margin = 2);
    // The same for a node that a narrower frame cuts: it keeps the margin it has
    // from the design's edge (at least two points). The design's own frame may cut
    // a point or two of a picture's shadow: that stays.
    static void keepDesignMargin(stage::Node* node, float designWidth);
    // Scales a node down, keeping its proportions, so that its middle part shown
    // wide (its whole width when 0) fits the visible width less a margin each side;
    // nothing when it fits. For rows as wide as the design.
    static void fitInsideVisibleWidth(stage::Node* node, float margin = 4, float shown = 0);
    // How much more of each side this frame cuts than the class's own frame does
    // (the small class's 320x480 frame already cuts five points of its 320x465
    // design, and its layouts are made with that); 0 when it cuts no more.
    static float cutBeyondDesignFrame();
    // The width the class's own frame shows of the design (the visible width plus
    // what this frame cuts beyond it): a group shown this wide, scaled by
    // fitInsideVisibleWidth with no margin, looks as on the class's own frame.
    static float widthShownByDesignFrame();
    // The width a centred text or field as wide as `width` may take on this frame:
    // its own, or the visible width less a margin each side when that is narrower.
    static float widthInsideVisible(float width, float margin = 8);
    // The widest a node centred at centreX can be and keep gap clear of edge, a
    // sibling on either side of it (a bar's moved-in close button beside its header).
    static float widthClearOf(float centreX, const stage::Node* edge, float gap = 4);

    // The middle of a node's content in world (design) points: where a finger taps it.
    static stage::Point worldCentre(const stage::Node* node);

    // Sets the flag on the node when it is a layer, and on every node below it,
    // skipping excluded and everything under it.
    static void setTouchesEnabledForNodeAndChilds(stage::Node* node, bool enabled);
    static void setTouchesEnabledForNodeAndChilds(stage::Node* node, bool enabled, stage::Node* excluded);
    // A screen's background picture behind all its children, its lower left corner
    // at the parent's origin; nullptr (and nothing added) when the picture is missing.
    static stage::Sprite* addBackground(stage::Node* parent, const char* file);
};
