/*
 * Assembles a list row from two stacked backgrounds, an arrow and a label, and shows a press by
 * swapping which background is visible.
 */
#include "screens/music/QArtistCell.h"

#include "screens/music/MusicViews.h"

bool QArtistCell::init(const Layout& layout)
{
    if (!stage::TableViewCell::init())
        return false;
    m_backGroundNormal = stage::Sprite::create("musik-select-cell.png");
    m_backGroundPressed = stage::Sprite::create("musik-select-cell-pressed.png");
    m_arrowSprite = stage::Sprite::create("cell-arrow.png");
    m_mainLabel = KVLabelTTF::create("", MusicViews::BoldFont, layout.labelFont, {}, stage::TextHAlignment::Left,
                                     stage::TextVAlignment::Center);
    if (!m_backGroundNormal || !m_backGroundPressed || !m_arrowSprite || !m_mainLabel)
        return false;
    // Both backgrounds share the bottom left corner, so swapping them does not shift the row.
    for (stage::Sprite* back : {m_backGroundNormal.get(), m_backGroundPressed.get()}) {
        back->setAnchorPoint({0, 0});
        addChild(back);
    }
    m_backGroundPressed->setVisible(false);
    setContentSize(m_backGroundNormal->getContentSize());
    const float inset = MusicViews::sideInset();
    m_arrowSprite->setPosition(layout.arrow.x - inset, layout.arrow.y);
    addChild(m_arrowSprite);
    m_mainLabel->setAnchorPoint({0, 0.5f});
    m_mainLabel->setPosition(layout.label.x + inset, layout.label.y);
    // The inset is taken off twice because the label starts one inset further right and must end
    // one earlier. With the HDPI layout and an inset of 10, the label runs from 30 to 430, where
    // the arrow now stands.
    m_mainLabel->setMaxSize({layout.labelMax.width - 2 * inset, layout.labelMax.height});
    addChild(m_mainLabel);
    return true;
}

void QArtistCell::setPressed(bool pressed)
{
    m_backGroundPressed->setVisible(pressed);
    m_backGroundNormal->setVisible(!pressed);
}
