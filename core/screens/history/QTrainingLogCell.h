#pragma once

// QTrainingLogCell: one stored workout in the history list: its date, distance,
// time and pace. In edit mode the row slides right to show a round button; a tap on
// it turns the button and offers Delete. The cell only notes which of the two a
// touch went down on (it never claims the touch); the table reports the tap.
//
// Variants (QTrainingLogCellIPhone, ...HDPI, ...XHDPI) hold the row's positions.

#include "stage/Button.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "stage/TableViewCell.h"
#include "stage/TargetedTouchDelegate.h"
#include "ui/KVLabelTTF.h"

#include <array>
#include <climits>

enum QTrainingLogCellState : int {
    QTrainingLogCellStateNormal = 0,
    QTrainingLogCellStateEdit = 1,
    QTrainingLogCellStateDelete = 2,
};

class QTrainingLogCellDelegate {
public:
    virtual ~QTrainingLogCellDelegate() = default;
    // The cell of row idx moved to a new state.
    virtual void cellStateChanged(unsigned idx, QTrainingLogCellState state) = 0;

protected:
    QTrainingLogCellDelegate() = default;
};

class QTrainingLogCell : public stage::TableViewCell, public stage::TargetedTouchDelegate {
public:
    static constexpr int TouchPriority = INT_MIN + 1;
    static constexpr float Turn = 0.3f;

    struct Layout {
        stage::Size size;
        float shift;
        stage::Point roundButton, rotatingImage, deleteRight;
        float deleteFont;
        stage::Point dateBack;
        float dateY, monthY, dateFont, monthFont;
        std::array<float, 3> iconRightX; // distance, duration, pace
        float iconY;
        float valueY, valueFont, tagY, tagFont;
        stage::Point arrow;
    };

    virtual QTrainingLogCellState getCellState() const { return m_cellState; }
    // Not retained; none on a hidden spacer row.
    virtual QTrainingLogCellDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(QTrainingLogCellDelegate* delegate) { m_delegate = delegate; }
    KVLabelTTF* getDateLabel() const { return m_dateLabel; }
    KVLabelTTF* getMonthLabel() const { return m_monthLabel; }
    KVLabelTTF* getDistanceLabel() const { return m_values[0]; }
    KVLabelTTF* getDurationLabel() const { return m_values[1]; }
    KVLabelTTF* getSpeedLabel() const { return m_values[2]; }
    KVLabelTTF* getDistanceTagLabel() const { return m_tags[0]; }
    KVLabelTTF* getSpeedTagLabel() const { return m_tags[2]; }
    stage::Sprite* getBackGroundNormal() const { return m_backNormal; }
    stage::Sprite* getBackGroundPressed() const { return m_backPressed; }
    stage::Sprite* getPaceIcon() const { return m_icons[2]; }
    stage::Sprite* getRoundDeleteButton() const { return m_roundButton; }
    stage::Sprite* getRotatingImage() const { return m_rotatingImage; }
    stage::Sprite* getDeleteButtonImage() const { return m_deleteImage; }
    stage::Node* getElementsContainer() const { return m_container; }
    bool getSeemsTouchedRoundedButton() const { return m_touchedRound; }
    bool getSeemsTouchedDeleteButton() const { return m_touchedDelete; }
    float getCellShiftOnDeleteSize() const { return m_layout.shift; }
    stage::Size getCellSize() const { return m_layout.size; }

    // Animated, as a tap does it; nothing when unchanged or without a delegate.
    virtual void changeCellState(QTrainingLogCellState state);
    // At once, as a row scrolled into view shows its list's state.
    void setCellState(QTrainingLogCellState state);
    void setHighlighted(bool highlighted);
    // Unit tags in the unit setting.
    void setUnits(bool metric);

    bool touchBegan(stage::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

protected:
    QTrainingLogCell() = default;
    virtual bool init();
    virtual const Layout& layout() const = 0;

private:
    void showPressedLook();

    Layout m_layout{};
    QTrainingLogCellState m_cellState = QTrainingLogCellStateNormal;
    QTrainingLogCellDelegate* m_delegate = nullptr;
    bool m_highlighted = false;
    bool m_touchedRound = false, m_touchedDelete = false;
    stage::RefPtr<stage::Sprite> m_backNormal, m_backPressed, m_roundButton, m_rotatingImage, m_deleteImage, m_dateBack,
        m_arrow;
    stage::RefPtr<KVLabelTTF> m_deleteLabel, m_dateLabel, m_monthLabel;
    std::array<stage::RefPtr<stage::Sprite>, 3> m_icons;
    std::array<stage::RefPtr<KVLabelTTF>, 3> m_values, m_tags;
    stage::RefPtr<stage::Node> m_container;
};
