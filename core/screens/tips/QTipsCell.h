#pragma once

// QTipsCell: one row of the tips list: the tip icon, the day ("WEEK 1, DAY 2") and
// its first tip's header, an arrow for an open day or a lock for a locked one. The
// variants (QTipsCellIPhone, QTipsCellHDPI, QTipsCellXHDPI) place it.
//
//   cell->setTexts("WEEK 1, DAY 1", "See your doctor");
//   cell->setLocked(TipStateLocked);

#include "data/TipState.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "stage/TableViewCell.h"
#include "ui/KVLabelTTF.h"

#include <string>

class QTipsCell : public stage::TableViewCell {
public:
    // A locked row's labels and icon are drawn this opaque (of 255).
    static constexpr uint8_t LockedOpacity = 110;

    struct Layout {
        stage::Size size;
        stage::Point icon, arrow;
        stage::Point mainLabel; // lower left of its box
        stage::Point centredLabel; // the same for a row without a sub label
        stage::Size mainBox;
        float mainFont;
        stage::Point subLabel; // upper left
        stage::Size subBox;
        float subFont;
    };

    // The main label alone, in the middle of the row (the two special rows).
    void setSingleText(const std::string& main);
    void setTexts(const std::string& main, const std::string& sub);
    void setHighlighted(bool highlighted);

    KVLabelTTF* getMainLabel() const { return m_mainLabel; }
    KVLabelTTF* getSubLabel() const { return m_subLabel; }
    stage::Sprite* getBackGroundNormal() const { return m_backGroundNormal; }
    stage::Sprite* getBackGroundPressed() const { return m_backGroundPressed; }
    stage::Sprite* getArrowSprite() const { return m_arrowSprite; }
    stage::Sprite* getTipSprite() const { return m_tipSprite; }
    TipState getState() const { return m_state; }
    virtual void setLocked(TipState state);

protected:
    QTipsCell() = default;
    bool initWithLayout(const Layout& layout);

private:
    static Layout insetLayout(const Layout& layout);

    Layout m_layout{};
    stage::RefPtr<KVLabelTTF> m_mainLabel;
    stage::RefPtr<KVLabelTTF> m_subLabel;
    stage::RefPtr<stage::Sprite> m_backGroundNormal;
    stage::RefPtr<stage::Sprite> m_backGroundPressed;
    stage::RefPtr<stage::Sprite> m_arrowSprite;
    stage::RefPtr<stage::Sprite> m_tipSprite;
    TipState m_state = TipStateOpen;
};
