/*
 * Places the dots once in init and rescales them at every draw, so the motion comes from sizes
 * alone. The content size must be set before init, which takes the ellipse's radii from it.
 */
#include "ui/ActivityIndicator.h"

#include "stage/Director.h"

#include <cmath>
#include <numbers>

namespace {

// Twelve steps make 0.396, nearly the whole ScaleRange, so the wave closes almost evenly between
// the last dot and dot 0.
constexpr float ScaleStep = 0.033f; // between neighbouring dots
constexpr float WaveSpeed = 0.8f; // scale units per second
constexpr float LowestScale = 0.6f;
constexpr float ScaleRange = 0.4f;

} // namespace

bool ActivityIndicator::init()
{
    if (!Node::init())
        return false;
    m_points = stage::Array<stage::Sprite>::create();
    const stage::Size size = getContentSize();
    const float c = size.width / 2;
    const float b = size.height / 2;
    for (int i = 0; i < DotCount; ++i) {
        stage::Sprite* dot = stage::Sprite::create(DotPicture);
        if (!dot)
            return false;
        // Dot 0 at the left, 3 at the top, 6 at the right, 9 at the bottom.
        const float theta = float(180 - 30 * i) * std::numbers::pi_v<float> / 180;
        dot->setAnchorPoint({0.5f, 0.5f});
        dot->setPosition(c + c * std::cos(theta), b + b * std::sin(theta));
        addChild(dot);
        m_points->add(dot);
    }
    return true;
}

void ActivityIndicator::stepAnimation()
{
    if (m_points) {
        int i = 0;
        for (const auto& dot : *m_points) {
            // With dot 0 at 0.7, dot 9 gets 0.997, while dot 10 reaches 1.03 and wraps to 0.63.
            float s = m_currentFirstValue + ScaleStep * float(i++);
            if (s > 1.0f)
                s -= ScaleRange;
            dot->setScale(s);
        }
    }
    m_currentFirstValue -= WaveSpeed * stage::Director::sharedDirector()->getAnimationInterval();
    // One wrap is enough while a frame lasts under half a second (0.4 / 0.8).
    if (m_currentFirstValue < LowestScale)
        m_currentFirstValue += ScaleRange;
}

void ActivityIndicator::draw(stage::Canvas& canvas)
{
    stepAnimation();
    Node::draw(canvas);
}
