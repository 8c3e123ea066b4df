/*
 * Builds a selector row on top of a picture button: a main label on the left, a sub label on the
 * right, and a radio mark and an arrow sharing one spot. init places them from the layout, and
 * setChosen decides which of the two marks is seen.
 */
#include "screens/music/QMusicSelectButton.h"

#include "screens/music/MusicViews.h"

namespace {

// The sub label's colour on the row picture.
constexpr stage::Color3B SubLabelColor{201, 239, 238};

} // namespace

bool QMusicSelectButton::init(const Layout& layout)
{
    if (!stage::Button::init(nullptr, stage::Sprite::create("musik-select-cell.png")))
        return false;
    MusicViews::setPictures(this, "musik-select-cell.png", "musik-select-cell-pressed.png");
    m_radioButton = stage::Sprite::create("radio-but.png");
    m_arrowSprite = stage::Sprite::create("cell-arrow.png");
    m_mainLabel = KVLabelTTF::create("", MusicViews::BoldFont, layout.mainFont, {}, stage::TextHAlignment::Left,
                                     stage::TextVAlignment::Center);
    m_subLabel = KVLabelTTF::create("", MusicViews::PlainFont, layout.subFont, {}, stage::TextHAlignment::Right,
                                    stage::TextVAlignment::Center);
    if (!m_radioButton || !m_arrowSprite || !m_mainLabel || !m_subLabel)
        return false;
    const float inset = MusicViews::sideInset();
    const stage::Point mark{layout.mark.x - inset, layout.mark.y};
    m_radioButton->setPosition(mark);
    m_arrowSprite->setPosition(mark);
    m_mainLabel->setAnchorPoint({0, 0.5f});
    m_mainLabel->setPosition(layout.mainLabel.x + inset, layout.mainLabel.y);
    // Anchored at its right edge, so longer text grows leftwards: in HDPI with no inset, a full
    // 160 wide label spans 260 to 420.
    m_subLabel->setAnchorPoint({1, 0.5f});
    m_subLabel->setPosition(layout.subLabel.x - inset, layout.subLabel.y);
    m_subLabel->setColor(SubLabelColor);
    m_subLabel->setMaxSize(layout.subMax);
    addChild(m_radioButton);
    addChild(m_arrowSprite);
    addChild(m_mainLabel);
    addChild(m_subLabel);
    setChosen(false);
    return true;
}

// Changing the selectable flag alone does not refresh the arrow, so call this after
// setIsSelectable. At most one mark shows, and a row neither chosen nor selectable shows none.
void QMusicSelectButton::setChosen(bool chosen)
{
    m_radioButton->setVisible(chosen);
    m_arrowSprite->setVisible(!chosen && m_isSelectable);
}
