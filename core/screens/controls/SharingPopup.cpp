/*
 * Builds a window-sized translucent black layer with a spinner in the middle and a title below it,
 * and swaps one such layer for another. A variant's init() calls initWithTitleFont() with its own
 * font size, while show() gets the finished popup from ViewFactory, gives it its title and adds it
 * to the parent.
 */
#include "screens/controls/SharingPopup.h"

#include "app/ViewFactory.h"
#include "stage/Director.h"
#include "stage/Log.h"

bool SharingPopup::initWithTitleFont(float fontSize)
{
    const stage::Size window = stage::Director::getInstance()->getWinSize();
    if (!LayerColor::init(stage::Color4B(0, 0, 0, CoverOpacity), window.width, window.height))
        return false;
    stage::Node* spinner = ViewFactory::createView(ViewFactory::ActivityIndicatorId);
    m_titleLabel = KVLabelTTF::create(std::string(), "fonts/Arial.ttf", fontSize);
    if (!spinner || !m_titleLabel) {
        stage::log("SharingPopup: no spinner or title for this screen class");
        return false;
    }
    const stage::Point centre{window.width / 2, window.height / 2};
    // The spinner draws up and right from its position.
    const stage::Size spinnerSize = spinner->getContentSize();
    spinner->setPosition(centre.x - spinnerSize.width / 2, centre.y - spinnerSize.height / 2);
    addChild(spinner);
    const float spinnerHeight = spinnerSize.height;
    m_titleLabel->setAnchorPoint({0.5f, 1});
    m_titleLabel->setHorizontalAlignment(stage::TextHAlignment::Center);
    m_titleLabel->setVerticalAlignment(stage::TextVAlignment::Top);
    m_titleLabel->setDimensions({window.width * 0.6f, centre.y});
    // The label hangs from its top edge half a spinner height below the spinner: with centre.y 640
    // and a spinner 80 high, the spinner ends at 600 and the title starts at 560.
    m_titleLabel->setPosition(centre.x, centre.y - spinnerHeight);
    addChild(m_titleLabel);

    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(TouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void SharingPopup::setTitleText(const std::string& text)
{
    if (m_titleLabel)
        m_titleLabel->setString(text);
}

SharingPopup* SharingPopup::show(stage::Node* parent, SharingPopup* previous, const std::string& title, int zOrder)
{
    // The old cover leaves even when no new one can be made, so after a nullptr result none is
    // showing.
    if (previous)
        previous->removeFromParent(true);
    auto* popup = ViewFactory::createViewAs<SharingPopup>(ViewFactory::SharingPopupId);
    if (!popup)
        return nullptr;
    popup->setTitleText(title);
    parent->addChild(popup, zOrder);
    return popup;
}
