#pragma once

// QMusicSelectButton: one row of the music selector: the kind's name on the left,
// the last chosen playlist or artist on the right, the radio mark on the chosen
// row, and an arrow on a row that opens a list. The variants (QMusicSelectButtonIPhone,
// HDPI, XHDPI; view id 17) place it for their screen class.
//
//   auto* row = ViewFactory::createViewAs<QMusicSelectButton>(ViewFactory::QMusicSelectButtonId);
//   row->getMainLabel()->setString("ARTIST");
//   row->setIsSelectable(true);
//   row->setChosen(false);            // arrow shown, radio mark hidden

#include "stage/Button.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

class QMusicSelectButton : public stage::Button {
public:
    struct Layout {
        stage::Point mainLabel;
        float mainFont;
        stage::Point subLabel;
        float subFont;
        stage::Size subMax;
        stage::Point mark; // radio mark and arrow
    };

    KVLabelTTF* getMainLabel() const { return m_mainLabel; }
    KVLabelTTF* getSubLabel() const { return m_subLabel; }
    stage::Sprite* getRadioButton() const { return m_radioButton; }
    stage::Sprite* getArrowSprite() const { return m_arrowSprite; }
    bool getIsSelectable() const { return m_isSelectable; }
    void setIsSelectable(bool selectable) { m_isSelectable = selectable; }

    // The radio mark when chosen; the arrow only when not chosen and selectable.
    virtual void setChosen(bool chosen);

protected:
    QMusicSelectButton() = default;
    bool init(const Layout& layout);

private:
    stage::RefPtr<KVLabelTTF> m_mainLabel;
    stage::RefPtr<KVLabelTTF> m_subLabel;
    stage::RefPtr<stage::Sprite> m_radioButton;
    stage::RefPtr<stage::Sprite> m_arrowSprite;
    bool m_isSelectable = false;
};
