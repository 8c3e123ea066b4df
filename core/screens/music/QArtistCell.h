#pragma once

// QArtistCell: one row of a music list panel: a playlist, an artist (with an arrow,
// it opens the artist's albums) or an album. The variants (QArtistCellIPhone, HDPI,
// XHDPI) place it for their screen class; the list view makes the one of its class.
//
//   auto* cell = static_cast<QArtistCell*>(table->dequeueCell());
//   if (!cell)
//       cell = QArtistCellHDPI::create();
//   cell->getMainLabel()->setString("Blue Train");

#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "stage/TableViewCell.h"
#include "ui/KVLabelTTF.h"

class QArtistCell : public stage::TableViewCell {
public:
    struct Layout {
        stage::Point label;
        float labelFont;
        stage::Size labelMax;
        stage::Point arrow;
    };

    KVLabelTTF* getMainLabel() const { return m_mainLabel; }
    stage::Sprite* getBackGroundNormal() const { return m_backGroundNormal; }
    stage::Sprite* getBackGroundPressed() const { return m_backGroundPressed; }
    stage::Sprite* getArrowSprite() const { return m_arrowSprite; }

    void setPressed(bool pressed);

protected:
    QArtistCell() = default;
    bool init(const Layout& layout);

private:
    stage::RefPtr<KVLabelTTF> m_mainLabel;
    stage::RefPtr<stage::Sprite> m_backGroundNormal;
    stage::RefPtr<stage::Sprite> m_backGroundPressed;
    stage::RefPtr<stage::Sprite> m_arrowSprite;
};
