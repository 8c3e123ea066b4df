/*
 * Builds one row of the workout history and moves it between its normal, edit and delete looks.
 * init() creates the nodes from the variant's layout(); the date, figures and arrow sit in
 * m_container, which slides as a whole, while the round button and Delete stay direct children of
 * the cell. setCellState() jumps to a look silently, and changeCellState() animates the change and
 * tells the delegate. touchBegan() only records where a finger landed, for whoever handles the tap
 * afterwards to read.
 */
#include "screens/history/QTrainingLogCell.h"

#include "data/ConvertingUtils.h"
#include "data/LocalizedText.h"
#include "stage/CallFunc.h"
#include "stage/Director.h"
#include "stage/RotateTo.h"
#include "stage/ScaleTo.h"
#include "stage/Sequence.h"
#include "stage/TouchDispatcher.h"

namespace {
const char* const BoldFont = "fonts/Arial Bold.ttf";
const char* const PlainFont = "fonts/Arial.ttf";
const char* const BackPicture = "logs/log-cell-back.png";
const char* const BackPressedPicture = "logs/log-cell-back-pressed.png";
// Index 0 is distance, 1 duration and 2 pace, the order shared by m_icons, m_values, m_tags and
// Layout::iconRightX.
const char* const IconPictures[3] = {"logs/cell-distance.png", "logs/cell-speed.png", "logs/cell-pace.png"};
const stage::Color3B Pale{201, 239, 238};
} // namespace

bool QTrainingLogCell::init()
{
    if (!stage::TableViewCell::init())
        return false;
    // The pure virtual layout() can be called here because init() runs after construction. The
    // copy is kept since later state changes need its shift.
    m_layout = layout();
    setContentSize(m_layout.size);
    m_backNormal = stage::Sprite::create(BackPicture);
    m_backPressed = stage::Sprite::create(BackPressedPicture);
    m_container = stage::Node::create();
    m_roundButton = stage::Sprite::create("logs/rotating-button-shadow.png");
    m_rotatingImage = stage::Sprite::create("logs/rotating-button.png");
    m_deleteImage = stage::Sprite::create("logs/cell-delete-button.png");
    m_dateBack = stage::Sprite::create("logs/cell-date-back.png");
    m_arrow = stage::Sprite::create("cell-arrow.png");
    if (!m_backNormal || !m_backPressed || !m_container || !m_roundButton || !m_rotatingImage || !m_deleteImage
        || !m_dateBack || !m_arrow)
        return false;
    for (stage::Sprite* back : {m_backNormal.get(), m_backPressed.get()}) {
        back->setAnchorPoint({0, 0});
        addChild(back);
    }
    m_backPressed->setVisible(false);
    addChild(m_container);
    m_roundButton->setPosition(m_layout.roundButton);
    m_rotatingImage->setPosition(m_layout.rotatingImage);
    addChild(m_roundButton);
    addChild(m_rotatingImage);
    // Anchored at its right edge, so that when changeCellState() scales it from 0 to 1 it unrolls
    // leftward from there.
    m_deleteImage->setAnchorPoint({1, 0.5f});
    m_deleteImage->setPosition(m_layout.deleteRight);
    addChild(m_deleteImage, 2);
    m_deleteLabel = KVLabelTTF::create(LocalizedText::get("Delete", "Delete"), BoldFont, m_layout.deleteFont);
    m_dateLabel = KVLabelTTF::create("", BoldFont, m_layout.dateFont);
    m_monthLabel = KVLabelTTF::create("", PlainFont, m_layout.monthFont);
    if (!m_deleteLabel || !m_dateLabel || !m_monthLabel)
        return false;
    const stage::Size deleteSize = m_deleteImage->getContentSize();
    m_deleteLabel->setPosition(deleteSize.width / 2, deleteSize.height / 2);
    m_deleteImage->addChild(m_deleteLabel);

    m_dateBack->setPosition(m_layout.dateBack);
    m_container->addChild(m_dateBack);
    m_dateLabel->setPosition(m_layout.dateBack.x, m_layout.dateY);
    m_monthLabel->setPosition(m_layout.dateBack.x, m_layout.monthY);
    m_container->addChild(m_dateLabel);
    m_container->addChild(m_monthLabel);
    for (size_t i = 0; i < 3; ++i) {
        m_icons[i] = stage::Sprite::create(IconPictures[i]);
        m_values[i] = KVLabelTTF::create("", BoldFont, m_layout.valueFont);
        m_tags[i] = KVLabelTTF::create("", PlainFont, m_layout.tagFont);
        if (!m_icons[i] || !m_values[i] || !m_tags[i])
            return false;
        // Icon, value and tag of a column share one right edge, so longer figures grow to the
        // left. The value stands on valueY and the tag hangs down from tagY.
        m_icons[i]->setAnchorPoint({1, 0.5f});
        m_icons[i]->setPosition(m_layout.iconRightX[i], m_layout.iconY);
        m_values[i]->setHorizontalAlignment(stage::TextHAlignment::Right);
        m_values[i]->setAnchorPoint({1, 0});
        m_values[i]->setPosition(m_layout.iconRightX[i], m_layout.valueY);
        m_tags[i]->setHorizontalAlignment(stage::TextHAlignment::Right);
        m_tags[i]->setAnchorPoint({1, 1});
        m_tags[i]->setColor(Pale);
        m_tags[i]->setPosition(m_layout.iconRightX[i], m_layout.tagY);
        m_container->addChild(m_icons[i]);
        m_container->addChild(m_values[i]);
        m_container->addChild(m_tags[i]);
    }
    m_arrow->setPosition(m_layout.arrow);
    m_container->addChild(m_arrow);
    // Gives the tags a text and the nodes a consistent first state; setUnits() can be called again
    // later with the real unit setting.
    setUnits(true);
    setCellState(QTrainingLogCellStateNormal);
    return true;
}

void QTrainingLogCell::setUnits(bool metric)
{
    m_tags[0]->setString(ConvertingUtils::distanceUnitText(metric));
    m_tags[1]->setString(LocalizedText::get("MIN", "MIN"));
    m_tags[2]->setString(metric ? LocalizedText::get("HMINKM", "MIN/KM") : LocalizedText::get("HMINMI", "MIN/MI"));
}

// Sets every node the state affects, whatever the cell showed before, so a reused cell carries
// nothing over from its last row. The delegate is not told.
void QTrainingLogCell::setCellState(QTrainingLogCellState state)
{
    m_cellState = state;
    // A turn or scale still running would go on changing the nodes after the values below are set,
    // and the end of a closing Delete would hide the button again.
    for (stage::Node* node :
         {static_cast<stage::Node*>(m_roundButton.get()), static_cast<stage::Node*>(m_rotatingImage.get()),
          static_cast<stage::Node*>(m_deleteImage.get())})
        node->stopAllActions();
    // A stopped scale action may have left the button part way, for example at 0.4 of its width.
    m_deleteImage->setScaleX(1);
    const bool editing = state != QTrainingLogCellStateNormal;
    m_roundButton->setVisible(editing);
    m_rotatingImage->setVisible(editing);
    m_deleteImage->setVisible(state == QTrainingLogCellStateDelete);
    for (stage::Node* pace : {static_cast<stage::Node*>(m_values[2].get()), static_cast<stage::Node*>(m_tags[2].get()),
                              static_cast<stage::Node*>(m_icons[2].get())})
        pace->setVisible(state != QTrainingLogCellStateDelete);
    m_container->setPositionX(editing ? m_layout.shift : 0);
    m_rotatingImage->setRotation(state == QTrainingLogCellStateDelete ? -90 : 0);
    showPressedLook();
}

// The new state is stored at once, while the animation runs on for Turn seconds. The delegate
// hears of it last, when the cell already reports the new state.
void QTrainingLogCell::changeCellState(QTrainingLogCellState state)
{
    if (state == m_cellState || !m_delegate)
        return;
    const QTrainingLogCellState from = m_cellState;
    // A quick second tap must not let the first turn's end undo it.
    m_rotatingImage->stopAllActions();
    m_deleteImage->stopAllActions();
    switch (state) {
    case QTrainingLogCellStateEdit:
        if (from == QTrainingLogCellStateDelete) {
            m_rotatingImage->runAction(stage::RotateTo::create(Turn, 0));
            // Delete first shrinks to nothing, and only then does the callback bring the pace
            // column back, so the two never overlap. Scale returns to 1 once the button is hidden,
            // ready for its next showing.
            m_deleteImage->runAction(
                stage::Sequence::create({stage::ScaleTo::create(Turn, 0, 1), stage::CallFunc::create([this] {
                                             m_icons[2]->setVisible(true);
                                             m_values[2]->setVisible(true);
                                             m_tags[2]->setVisible(true);
                                             m_deleteImage->setVisible(false);
                                             m_deleteImage->setScaleX(1);
                                         })}));
        } else {
            // Coming from the normal state, the row shifts at once without animation.
            m_container->setPositionX(m_layout.shift);
            m_roundButton->setVisible(true);
            m_rotatingImage->setVisible(true);
        }
        break;
    case QTrainingLogCellStateDelete:
        // The pace's tag goes with it: it would read under the Delete button.
        m_icons[2]->setVisible(false);
        m_values[2]->setVisible(false);
        m_tags[2]->setVisible(false);
        m_rotatingImage->runAction(stage::RotateTo::create(Turn, -90));
        // Made visible at zero width, so it grows from nothing instead of flashing at full size
        // first.
        m_deleteImage->setVisible(true);
        m_deleteImage->setScaleX(0);
        m_deleteImage->runAction(stage::ScaleTo::create(Turn, 1, 1));
        break;
    // Leaving edit mode is not animated: setCellState() puts everything back in one step,
    // including the pace column and the row's shift.
    case QTrainingLogCellStateNormal: setCellState(QTrainingLogCellStateNormal); break;
    }
    m_cellState = state;
    // Reads m_cellState, so it must come after the assignment.
    showPressedLook();
    m_delegate->cellStateChanged(getIdx(), state);
}

// Just one of the two backgrounds is visible at a time.
void QTrainingLogCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    m_backNormal->setVisible(!highlighted);
    m_backPressed->setVisible(highlighted);
}

void QTrainingLogCell::showPressedLook()
{
    // No pressed look while editing: the row is not a link then.
    m_backPressed->setTexture(m_cellState == QTrainingLogCellStateNormal ? BackPressedPicture : BackPicture);
}

// Returns false in every case, so the touch stays free for the table. Both flags are cleared
// first, or an earlier touch could decide a later tap.
bool QTrainingLogCell::touchBegan(stage::Touch* touch)
{
    m_touchedRound = false;
    m_touchedDelete = false;
    if (m_cellState == QTrainingLogCellStateNormal || !isVisible())
        return false;
    // Only x is compared, so the flags tell which part of a row was meant, not which row. Both
    // sprites are direct children of the cell, so their boxes are in the same space as x.
    const float x = convertTouchToNodeSpace(touch).x;
    auto within = [x](const stage::Sprite* sprite) {
        const stage::Rect box = sprite->boundingBox();
        return sprite->isVisible() && x >= box.getMinX() && x <= box.getMaxX();
    };
    m_touchedRound = within(m_roundButton);
    m_touchedDelete = within(m_deleteImage);
    return false;
}

void QTrainingLogCell::onEnter()
{
    stage::TableViewCell::onEnter();
    // The near-lowest priority number lets the cell note the touch ahead of handlers with higher
    // numbers, and false keeps it from swallowing the touch.
    if (auto* dispatcher = stage::Director::getInstance()->getTouchDispatcher())
        dispatcher->addTargetedDelegate(this, TouchPriority, false);
}

void QTrainingLogCell::onExit()
{
    // Pairs with onEnter(), so a cell that has left the stage gets no more touches. The cast picks
    // the touch delegate base that was registered.
    if (auto* dispatcher = stage::Director::getInstance()->getTouchDispatcher())
        dispatcher->removeDelegate(static_cast<stage::TargetedTouchDelegate*>(this));
    stage::TableViewCell::onExit();
}
