/*
 * Creates the background, the title and the close button from one Bar, then narrows the title if
 * the button needs the room. The parts are created and checked before the first is added, so a
 * failure there leaves no children behind.
 */
#include "screens/tips/TipsScreenView.h"

#include "app/UIUtils.h"
#include "data/LocalizedText.h"

bool TipsScreenView::initWithBar(const Bar& bar, std::function<void()> onClose)
{
    if (!stage::Layer::init())
        return false;
    m_bar = bar;
    m_background = stage::Sprite::create("general-back.jpg");
    m_headerLabel = KVLabelTTF::create(LocalizedText::get("TIPS", "TIPS"), "fonts/Arial Bold.ttf", bar.headerFont);
    auto* title = KVLabelTTF::create("", "fonts/Arial Bold.ttf", bar.closeFont);
    m_closeButton = stage::Button::create(title, stage::Sprite::create("nav-bar-button-round.png"));
    if (!m_background || !m_headerLabel || !title || !m_closeButton)
        return false;
    m_background->setAnchorPoint({0, 0});
    addChild(m_background, -1);
    addChild(m_headerLabel);
    // Creating the label does not fit its text; setting the maximum size does.
    m_headerLabel->setMaxSize(bar.headerMax);
    m_headerLabel->setPosition(UIUtils::getIphone5PointInSmallClass(bar.header.x, bar.header.y));
    title->setMaxSize(bar.closeMax);
    m_closeButton->setTitleForState(LocalizedText::get("CLOSE", "Close"), stage::ControlState::Normal);
    m_closeButton->setBackgroundSpriteForState(stage::Sprite::create("nav-bar-button-round-pressed.png"),
                                               stage::ControlState::Highlighted);
    m_closeButton->setAdjustBackgroundImage(false);
    m_closeButton->setZoomOnTouchDown(false);
    m_closeButton->setPosition(UIUtils::getIphone5PointInSmallClass(bar.closeButton.x, bar.closeButton.y));
    // Runs after the button is placed and before the header's room is measured, because it may
    // move the button.
    UIUtils::keepInsideVisibleWidth(m_closeButton, 4);
    // Moved in, the close button takes width from the header.
    const float headerRoom = UIUtils::widthClearOf(m_headerLabel->getPositionX(), m_closeButton);
    // The limit is only lowered: against a maximum of 280, a room of 250 gives 250, while 300
    // changes nothing.
    if (headerRoom < bar.headerMax.width)
        m_headerLabel->setMaxSize({headerRoom, bar.headerMax.height});
    // The handler calls onClose without a check, so callers must pass a function that is not
    // empty.
    m_closeButton->addTargetWithActionForControlEvents(
        this, [onClose = std::move(onClose)](stage::Ref*, stage::ControlEvent) { onClose(); },
        stage::ControlEvent::TouchUpInside);
    addChild(m_closeButton);
    return true;
}
