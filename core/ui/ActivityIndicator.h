#pragma once

// ActivityIndicator: the spinner, twelve dots on an ellipse filling the content
// size. Larger dots travel clockwise, one turn every half second of frames; it
// animates by itself whenever it is drawn, so a hidden or removed spinner costs
// nothing. Made in the size of the screen class (ActivityIndicatorIPhone,
// ActivityIndicatorHDPI; the XHDPI class uses the HDPI one), usually through the
// view factory:
//
//   auto* spinner = ToolkitViews::createActivityIndicator();
//   spinner->setPosition(210, 350);
//   addChild(spinner);

#include "stage/Array.h"
#include "stage/Node.h"
#include "stage/Sprite.h"

class ActivityIndicator : public stage::Node {
    STAGE_CREATABLE
public:
    static constexpr int DotCount = 12;
    static constexpr const char* DotPicture = "activity-point.png";

    virtual stage::Array<stage::Sprite>* getPointsArray() const { return m_points; }
    virtual void setPointsArray(stage::Array<stage::Sprite>* points) { m_points = points; }
    // The scale of dot 0; the others follow it around the circle.
    virtual float getCurrentFirstValue() const { return m_currentFirstValue; }
    virtual void setCurrentFirstValue(float value) { m_currentFirstValue = value; }

    // One drawn frame: sets the dots' scales, then moves the wave on by the
    // director's frame interval.
    void stepAnimation();
    void draw(stage::Canvas& canvas) override;

protected:
    ActivityIndicator() = default;
    virtual bool init();

private:
    stage::RefPtr<stage::Array<stage::Sprite>> m_points;
    float m_currentFirstValue = 1.0f;
};
