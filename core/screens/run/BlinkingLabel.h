#pragma once

// BlinkingLabel: the bright "slide to unlock" text. A band a tenth of the label's
// width wide sweeps across it from left to right, one step each time it is drawn;
// only the part inside the band is drawn, over a dimmer copy of the text.
//
//   auto* shine = BlinkingLabel::create("slide to unlock", "fonts/Arial.ttf", 25);
//   shine->setPosition(240, 45);

#include "ui/KVLabelTTF.h"

#include <string>

class BlinkingLabel : public KVLabelTTF {
    STAGE_CREATABLE
public:
    static BlinkingLabel* create(const std::string& text, const std::string& fontFile, float fontSize)
    {
        return stage::create<BlinkingLabel>(text, fontFile, fontSize);
    }

    virtual float getCurrentMove() const { return m_currentMove; }
    virtual void setCurrentMove(float move) { m_currentMove = move; }

    void visit(stage::Canvas& canvas) override;

protected:
    BlinkingLabel() = default;
    bool init(const std::string& text, const std::string& fontFile, float fontSize);

private:
    float m_currentMove = 0;
};
