/*
 * Builds picture buttons with size-limited titles and adjusts the titles of existing buttons.
 * create makes one KVLabelTTF for each of the two states, and the other methods find these labels
 * again through the button, since nothing is stored here. Titles of another label type are
 * skipped, except in fitPlainTitle, which replaces one. Changes end with needsLayout so that the
 * button arranges itself anew.
 */
#include "ui/TitledButton.h"

#include "stage/NineSlice.h"
#include "ui/KVLabelTTF.h"

namespace {

constexpr stage::ControlState States[] = {stage::ControlState::Normal, stage::ControlState::Highlighted};

} // namespace

stage::Button* TitledButton::create(const std::string& title, const char* font, float fontSize, const char* normal,
                                    const char* pressed, stage::Size titleMax)
{
    stage::NineSlice* normalPicture = stage::NineSlice::create(normal);
    stage::NineSlice* pressedPicture = stage::NineSlice::create(pressed);
    stage::Button* button = stage::Button::create();
    if (!normalPicture || !pressedPicture || !button)
        return nullptr;
    for (stage::ControlState state : States) {
        KVLabelTTF* label = KVLabelTTF::create(title, font, fontSize);
        if (!label)
            return nullptr;
        // An anchor at 0.6 of the label's height puts the pressed title a tenth of its height
        // lower: 2 points for a label 20 high.
        label->setAnchorPoint({0.5f, state == stage::ControlState::Normal ? 0.5f : 0.6f});
        label->setMaxSize(titleMax);
        button->setTitleLabelForState(label, state);
        button->setTitleForState(title, state);
    }
    // A shadow needs the label in the button already: before, it was silently none.
    shadeTitles(button, stage::Color3B::black(), ShadowOpacity);
    button->setBackgroundSpriteForState(normalPicture, stage::ControlState::Normal);
    button->setBackgroundSpriteForState(pressedPicture, stage::ControlState::Highlighted);
    button->setAdjustBackgroundImage(false);
    button->setAnchorPoint({0.5f, 0.5f});
    button->needsLayout();
    return button;
}

// Uses the normal picture's size for both states, so the pressed title gets the same box. A 100 x
// 50 picture with insets 20 and 10 leaves 80 x 40.
void TitledButton::fitTitle(stage::Button* button, float widthInset, float heightInset)
{
    const stage::Node* picture = button->getBackgroundSpriteForState(stage::ControlState::Normal);
    const stage::Size size = picture ? picture->getContentSize() : stage::Size();
    for (stage::ControlState state : States)
        if (auto* title = dynamic_cast<KVLabelTTF*>(button->getTitleLabelForState(state))) {
            title->setDimensions({size.width - widthInset, 0});
            title->setMaxSize({size.width - widthInset, size.height - heightInset});
        }
    button->needsLayout();
}

// Changes only the font size; the limits set by create or fitTitle are not touched.
void TitledButton::setFontSize(stage::Button* button, float fontSize)
{
    for (stage::ControlState state : States)
        if (auto* title = dynamic_cast<KVLabelTTF*>(button->getTitleLabelForState(state)))
            title->setFontSize(fontSize);
    button->needsLayout();
}

// Does nothing for a null button or one without a normal title, and handles the normal state only.
// A title that is already a KVLabelTTF just gets the new limit.
void TitledButton::fitPlainTitle(stage::Button* button, stage::Size titleMax)
{
    stage::Label* plain = button ? button->getTitleLabelForState(stage::ControlState::Normal) : nullptr;
    if (!plain)
        return;
    if (auto* already = dynamic_cast<KVLabelTTF*>(plain)) {
        already->setMaxSize(titleMax);
    } else if (KVLabelTTF* fitted
               = KVLabelTTF::create(plain->getString(), plain->getFontName(), plain->getFontSize())) {
        // The anchor point is carried over so that the replacement sits where the plain title did.
        fitted->setAnchorPoint(plain->getAnchorPoint());
        fitted->setMaxSize(titleMax);
        button->setTitleLabelForState(fitted, stage::ControlState::Normal);
    }
    button->needsLayout();
}

void TitledButton::shadeTitles(stage::Button* button, stage::Color3B color, uint8_t opacity)
{
    for (stage::ControlState state : States)
        if (auto* title = dynamic_cast<KVLabelTTF*>(button->getTitleLabelForState(state)))
            title->addShadow(color, opacity, 0, -1);
    button->needsLayout();
}
