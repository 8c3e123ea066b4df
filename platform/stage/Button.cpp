/*
 * Keeps titles, colours, labels and backgrounds in arrays indexed by control state and shows the
 * set that fits the current state. Setters that affect the look store their value and call
 * needsLayout, which at once reruns the single layout step: hide everything, pick a label and a
 * background, size them, then size the button around them. The touch handlers track the press in
 * m_pushed and in the highlight and send the control events; a change of highlight can also start
 * the zoom.
 */
#include "stage/Button.h"

#include "stage/NineSlice.h"
#include "stage/ScaleTo.h"

#include <algorithm>

namespace stage {

namespace {

// Title above zero and background below it, which leaves order 0 free for children between the
// two.
constexpr int kTitleZOrder = 1;
constexpr int kBackgroundZOrder = -1;
const std::string kDefaultFont = "fonts/Arial.ttf";
constexpr float kDefaultFontSize = 12;

} // namespace

bool Button::init(Label* titleLabel, Node* background)
{
    if (!Control::init())
        return false;
    // Fading a button fades its pictures and title with it.
    setCascadeOpacityEnabled(true);
    // The normal slots for colour and title are filled here, because the getters fall back to them
    // for a state that has none of its own.
    m_titleColors[slot(ControlState::Normal)] = Color3B::white();
    m_hasTitleColor[slot(ControlState::Normal)] = true;
    if (!titleLabel)
        titleLabel = Label::create(std::string(), kDefaultFont, kDefaultFontSize);
    if (!titleLabel)
        return false;
    // Layout writes the stored title into the label, so the label's own text has to be saved first
    // or the first layout would blank it.
    m_titles[slot(ControlState::Normal)] = titleLabel->getString();
    m_hasTitle[slot(ControlState::Normal)] = true;
    setTitleLabelForState(titleLabel, ControlState::Normal);
    if (background)
        setBackgroundSpriteForState(background, ControlState::Normal);
    // The setters above already called needsLayout, which did nothing while this was false; the
    // call below is the first real layout.
    m_ready = true;
    needsLayout();
    return true;
}

void Button::setTitleForState(const std::string& title, ControlState state)
{
    m_titles[slot(state)] = title;
    m_hasTitle[slot(state)] = true;
    needsLayout();
}

const std::string& Button::getTitleForState(ControlState state) const
{
    // The flag, not an empty string, decides the fallback: a state explicitly given an empty title
    // shows no text instead of the normal title.
    return m_hasTitle[slot(state)] ? m_titles[slot(state)] : m_titles[slot(ControlState::Normal)];
}

void Button::setTitleColorForState(Color3B color, ControlState state)
{
    m_titleColors[slot(state)] = color;
    m_hasTitleColor[slot(state)] = true;
    needsLayout();
}

Color3B Button::getTitleColorForState(ControlState state) const
{
    return m_hasTitleColor[slot(state)] ? m_titleColors[slot(state)] : m_titleColors[slot(ControlState::Normal)];
}

void Button::setTitleLabelForState(Label* label, ControlState state)
{
    RefPtr<Label>& entry = m_titleLabels[slot(state)];
    if (entry == label)
        return;
    if (entry) {
        // One label may serve several states. The slot being replaced still counts, so 1 means no
        // other state uses it and it can leave the button, while 2 or more means it must remain a
        // child.
        bool usedElsewhere = std::count(m_titleLabels.begin(), m_titleLabels.end(), entry) > 1;
        if (!usedElsewhere)
            removeChild(entry, true);
    }
    // Stored before the label is detached from an old parent below, so this reference keeps it
    // alive in between.
    entry = label;
    if (label) {
        if (label->getParent() != this) {
            label->removeFromParent(false);
            addChild(label, kTitleZOrder);
        }
        // Hidden until layout finds that it belongs to the current state.
        label->setVisible(false);
    }
    needsLayout();
}

Label* Button::getTitleLabelForState(ControlState state) const
{
    Label* label = m_titleLabels[slot(state)];
    return label ? label : m_titleLabels[slot(ControlState::Normal)].get();
}

void Button::setTitleTTFForState(const std::string& fontFile, ControlState state)
{
    // A state without its own label resolves to the normal one, so the font then changes for every
    // state that shares that label.
    if (Label* label = getTitleLabelForState(state))
        label->setFontName(fontFile);
    needsLayout();
}

void Button::setTitleTTFSizeForState(float size, ControlState state)
{
    if (Label* label = getTitleLabelForState(state))
        label->setFontSize(size);
    needsLayout();
}

void Button::setBackgroundSpriteForState(Node* background, ControlState state)
{
    RefPtr<Node>& entry = m_backgrounds[slot(state)];
    if (entry == background)
        return;
    if (entry) {
        bool usedElsewhere = std::count(m_backgrounds.begin(), m_backgrounds.end(), entry) > 1;
        if (!usedElsewhere)
            removeChild(entry, true);
    }
    entry = background;
    if (background) {
        // Layout places the background's position at the middle of the button, which centres the
        // picture only with a middle anchor. Labels keep the anchor they came with.
        background->setAnchorPoint({0.5f, 0.5f});
        if (background->getParent() != this) {
            background->removeFromParent(false);
            addChild(background, kBackgroundZOrder);
        }
        background->setVisible(false);
        if (!m_adjustBackgroundImage && m_preferredSize.width > 0 && m_preferredSize.height > 0) {
            if (auto* slice = dynamic_cast<NineSlice*>(background))
                slice->setPreferredSize(m_preferredSize);
        }
    }
    needsLayout();
}

Node* Button::getBackgroundSpriteForState(ControlState state) const
{
    Node* background = m_backgrounds[slot(state)];
    return background ? background : m_backgrounds[slot(ControlState::Normal)].get();
}

void Button::setAdjustBackgroundImage(bool adjust)
{
    m_adjustBackgroundImage = adjust;
    needsLayout();
}

void Button::setPreferredSize(Size size)
{
    m_preferredSize = size;
    // Both sides must be positive to count. A size such as 0 by 40 is stored but leaves the adjust
    // flag as it was, and layout ignores it.
    if (size.width > 0 && size.height > 0) {
        m_adjustBackgroundImage = false;
        for (auto& background : m_backgrounds) {
            if (auto* slice = dynamic_cast<NineSlice*>(background.get()))
                slice->setPreferredSize(size);
        }
    }
    needsLayout();
}

void Button::setMargins(float horizontal, float vertical)
{
    m_marginH = horizontal;
    m_marginV = vertical;
    needsLayout();
}

void Button::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    // Shrinks a held button back now instead of waiting for the finger to lift.
    if (!enabled && m_zoomed)
        zoom(false);
}

void Button::setSelected(bool selected) { Control::setSelected(selected); }

void Button::setHighlighted(bool highlighted)
{
    // Has to be read before the base class stores the new value, or no change would ever be seen.
    bool changed = highlighted != isHighlighted();
    Control::setHighlighted(highlighted);
    if (!changed || !m_zoomOnTouchDown)
        return;
    // A disabled or selected button may be highlighted but does not grow. Comparing with m_zoomed
    // avoids restarting a zoom that already goes the right way.
    bool in = highlighted && isEnabled() && !isSelected();
    if (in != m_zoomed)
        zoom(in);
}

void Button::zoom(bool in)
{
    // The size to come back to, unless a zoom is still on its way back to it.
    if (in && !m_zoomed && !getActionByTag(kZoomActionTag))
        m_restScale = getScale();
    m_zoomed = in;
    // Two zooms running together would both write the scale, so the earlier one goes first.
    stopActionByTag(kZoomActionTag);
    auto* action = ScaleTo::create(kZoomDuration, in ? m_restScale * kZoomScale : m_restScale);
    action->setTag(kZoomActionTag);
    runAction(action);
}

void Button::needsLayout()
{
    layoutTitleAndBackground(true);
    Director::setNeedsRedraw();
}

void Button::layoutTitleAndBackground(bool centreTitle)
{
    if (!m_ready)
        return;
    // Everything is hidden before the choice is made, since a label or background can sit in
    // several slots and hiding it afterwards could hide the one in use.
    for (auto& label : m_titleLabels) {
        if (label)
            label->setVisible(false);
    }
    for (auto& background : m_backgrounds) {
        if (background)
            background->setVisible(false);
    }

    const ControlState state = getState();
    m_titleLabel = getTitleLabelForState(state);
    m_background = getBackgroundSpriteForState(state);

    Size titleSize;
    if (m_titleLabel) {
        // The text must be set before measuring, as the content size follows from it. Sizes are
        // multiplied by the child's scale to get the space it takes up in the button.
        m_titleLabel->setString(getTitleForState(state));
        m_titleLabel->setColor(getTitleColorForState(state));
        Size s = m_titleLabel->getContentSize();
        titleSize = {s.width * m_titleLabel->getScaleX(), s.height * m_titleLabel->getScaleY()};
    }
    const bool hasTitle = m_titleLabel && !m_titleLabel->getString().empty();

    Size backgroundSize;
    if (m_background) {
        // With the default margins of 24 and 12, a 100 by 20 title gives a 148 by 44 background.
        // With adjust on and no title none of the branches applies and the slice keeps its size.
        // Other node types are never resized.
        if (auto* slice = dynamic_cast<NineSlice*>(m_background.get())) {
            if (m_adjustBackgroundImage && hasTitle)
                slice->setPreferredSize({titleSize.width + 2 * m_marginH, titleSize.height + 2 * m_marginV});
            else if (!m_adjustBackgroundImage && m_preferredSize.width > 0 && m_preferredSize.height > 0)
                slice->setPreferredSize(m_preferredSize);
            else if (!m_adjustBackgroundImage && slice->getTexture())
                slice->setPreferredSize(slice->getOriginalSize()); // not resized: the picture's own size
        }
        Size s = m_background->getContentSize();
        backgroundSize = {s.width * m_background->getScaleX(), s.height * m_background->getScaleY()};
    }

    Size size = m_background ? backgroundSize : Size();
    // Each side takes the larger value: a 100 by 20 title on an 80 by 40 picture makes a 100 by 40
    // button. An empty title adds nothing.
    if (hasTitle)
        size = {std::max(size.width, titleSize.width), std::max(size.height, titleSize.height)};
    setContentSize(size);
    const Point centre(size.width / 2, size.height / 2);

    if (m_titleLabel) {
        if (centreTitle)
            m_titleLabel->setPosition(centre);
        m_titleLabel->setVisible(true);
    }
    if (m_background) {
        m_background->setPosition(centre);
        m_background->setVisible(true);
    }
}

bool Button::touchBegan(Touch* touch)
{
    if (!isEnabled() || !hasVisibleParents() || !isTouchInside(touch))
        return false;
    // An event handler may drop the last outside reference to the button; this one keeps it alive
    // until the method returns.
    RefPtr<Button> keepAlive(this);
    m_pushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void Button::touchMoved(Touch* touch)
{
    // A button disabled or selected during the press loses its highlight and sends no drag events.
    if (!isEnabled() || !m_pushed || isSelected()) {
        if (isHighlighted())
            setHighlighted(false);
        return;
    }
    RefPtr<Button> keepAlive(this);
    const bool inside = isTouchInside(touch);
    // The highlight doubles as the memory of where the finger was at the last move, so comparing
    // it with the new position tells a crossing of the edge from a move on one side.
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(ControlEvent::TouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(ControlEvent::TouchDragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::TouchDragExit);
    } else {
        sendActionsForControlEvents(ControlEvent::TouchDragOutside);
    }
}

void Button::touchEnded(Touch* touch)
{
    RefPtr<Button> keepAlive(this);
    // The press is cleared before any event goes out, so handlers find the button released. This
    // also happens when it was disabled meanwhile, although no event follows.
    const bool wasPushed = m_pushed;
    m_pushed = false;
    setHighlighted(false);
    if (!wasPushed || !isEnabled())
        return;
    sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Button::touchCancelled(Touch*)
{
    RefPtr<Button> keepAlive(this);
    const bool wasPushed = m_pushed;
    m_pushed = false;
    setHighlighted(false);
    // Unlike a release, a cancel is reported even if the button was disabled during the press.
    if (wasPushed)
        sendActionsForControlEvents(ControlEvent::TouchCancel);
}

void Button::onExit()
{
    // The dispatcher forgets us on exit, so a held press would never end.
    if (m_zoomed) {
        // Cleared before setHighlighted below, which would otherwise see a zoom to undo and start
        // a new action on a node that is leaving. The scale is put back directly instead.
        m_zoomed = false;
        stopActionByTag(kZoomActionTag);
        setScale(m_restScale);
    }
    if (m_pushed) {
        m_pushed = false;
        setHighlighted(false);
    }
    Control::onExit();
}

} // namespace stage
