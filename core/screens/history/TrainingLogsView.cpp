/*
 * Builds the workout history screen and feeds its list. init() creates the buttons and labels
 * without placing them; applyLayout(), which a variant's init() runs next, places them, measures a
 * row and only then creates the table. From then on the table asks this view for rows, and the
 * view passes each real workout on to its delegate, which fills the row and receives the touches.
 * Edit and Done swap places here, while the delegate does the actual change of mode.
 */
#include "screens/history/TrainingLogsView.h"

#include "app/UIUtils.h"
#include "data/LocalizedText.h"
#include "stage/Director.h"
#include "ui/TitledButton.h"

namespace {
const char* const BoldFont = "fonts/Arial Bold.ttf";
const char* const PlainFont = "fonts/Arial.ttf";
const stage::Color3B Pale{201, 239, 238};
} // namespace

bool TrainingLogsView::init()
{
    if (!stage::Layer::init())
        return false;
    m_background = UIUtils::addBackground(this, BackgroundPicture);
    if (!m_background)
        return false;
    // Makes a button, adds it above the list (z 1 against the table's default) and returns null on
    // failure, which is checked once for all three below. The action is captured by value because
    // it runs long after init() has returned.
    auto button = [this](const std::string& title, const char* normal, const char* pressed,
                         std::function<void()> action) -> stage::Button* {
        stage::Button* made = title.empty() ? stage::Button::create() : stage::Button::create(title, BoldFont, 18);
        if (!made)
            return nullptr;
        // With the background not adjusted to the title, the picture keeps its own size; that is
        // why applyLayout() has to fit long titles into it.
        made->setBackgroundSpriteForState(stage::Sprite::create(normal), stage::ControlState::Normal);
        made->setBackgroundSpriteForState(stage::Sprite::create(pressed), stage::ControlState::Highlighted);
        made->setAdjustBackgroundImage(false);
        made->setZoomOnTouchDown(false);
        made->addTargetWithActionForControlEvents(
            this, [action](stage::Ref*, stage::ControlEvent) { action(); }, stage::ControlEvent::TouchUpInside);
        addChild(made, 1);
        return made;
    };
    m_closeButton = button(LocalizedText::get("CLOSE", "Close"), "nav-bar-button-round.png",
                           "nav-bar-button-round-pressed.png", [this] {
                               // The delegate is looked up at the press, not here, since it is set
                               // after the view is created.
                               if (m_delegate)
                                   m_delegate->closePressed();
                           });
    m_doneButton = button(LocalizedText::get("DONE_BUTTON_LABEL", "Done"), "nav-bar-button-round.png",
                          "nav-bar-button-round-pressed.png", [this] { donePressed(); });
    m_editButton = button("", "logs/edit-button.png", "logs/edit-button-pressed.png", [this] { editPressed(); });
    if (!m_closeButton || !m_doneButton || !m_editButton)
        return false;
    // Edit and Done are never shown together: the screen starts out of edit mode, so Done waits
    // hidden until editPressed().
    m_doneButton->setVisible(false);
    auto label = [this](const std::string& text, const char* font) {
        KVLabelTTF* made = KVLabelTTF::create(text, font, 20);
        if (made)
            addChild(made, 1);
        return made;
    };
    m_headerLabel = label(LocalizedText::get("LOGS", "LOGS"), BoldFont);
    m_totalLabel = label(LocalizedText::get("TOTAL", "Total"), PlainFont);
    m_totalDistanceLabel = label("", BoldFont);
    m_totalDurationLabel = label("", BoldFont);
    m_totalDistanceTagLabel = label("", PlainFont);
    m_totalDurationTagLabel = label(LocalizedText::get("HOURS", "HOURS"), PlainFont);
    // A label that could not be made fails the whole init(), so applyLayout() can use every label
    // without checking.
    return m_headerLabel && m_totalLabel && m_totalDistanceLabel && m_totalDurationLabel && m_totalDistanceTagLabel
           && m_totalDurationTagLabel;
}

// Needs everything init() made, so it must run after it. Returns false if no row or no table can
// be created.
bool TrainingLogsView::applyLayout(const Layout& layout)
{
    m_layout = layout;
    auto tall = [](stage::Point p) { return UIUtils::getIphone5PointInSmallClass(p.x, p.y); };
    m_closeButton->setPosition(tall(layout.closeButton));
    m_doneButton->setPosition(tall(layout.doneButton));
    m_editButton->setPosition(tall(layout.editButton));
    // Edit is left out because it is a picture without a title. The font size is set first, as the
    // fitting starts from it.
    for (stage::Button* b : {m_closeButton.get(), m_doneButton.get()}) {
        b->setTitleTTFSizeForState(layout.navTitleFont, stage::ControlState::Normal);
        // A long translation ("Schließen") shrinks into the round picture.
        TitledButton::fitPlainTitle(b, layout.navTitleMax);
    }
    m_headerLabel->setFontSize(layout.headerFont);
    m_headerLabel->setPosition(tall(layout.header));
    m_headerLabel->addShadow(stage::Color3B::black(), 90, 0, -1);
    m_totalLabel->setFontSize(layout.totalFont);
    m_totalLabel->setPosition(tall(layout.totalLabel));
    m_totalDistanceLabel->setFontSize(layout.totalValueFont);
    // The value stands on its point and the tag hangs from its own, so they keep their distance at
    // any font size: on the iPhone layout the value rises from 348 and the tag drops from 344.
    m_totalDistanceLabel->setAnchorPoint({0.5f, 0});
    m_totalDistanceLabel->setPosition(tall(layout.totalDistance));
    m_totalDistanceTagLabel->setFontSize(layout.totalTagFont);
    m_totalDistanceTagLabel->setAnchorPoint({0.5f, 1});
    m_totalDistanceTagLabel->setPosition(tall(layout.totalDistanceTag));
    m_totalDurationLabel->setFontSize(layout.totalValueFont);
    // Anchored at the right edge, so a longer time grows to the left and its end stays in line
    // with the tag below.
    m_totalDurationLabel->setAnchorPoint({1, 0});
    m_totalDurationLabel->setHorizontalAlignment(stage::TextHAlignment::Right);
    m_totalDurationLabel->setPosition(tall(layout.totalDuration));
    m_totalDurationTagLabel->setFontSize(layout.totalTagFont);
    m_totalDurationTagLabel->setAnchorPoint({1, 1});
    m_totalDurationTagLabel->setPosition(tall(layout.totalDurationTag));
    for (KVLabelTTF* tag : {m_totalDistanceTagLabel.get(), m_totalDurationTagLabel.get()})
        tag->setColor(Pale);

    // Done last for the buttons, once their positions and titles are final.
    for (stage::Node* node :
         {static_cast<stage::Node*>(m_closeButton.get()), static_cast<stage::Node*>(m_editButton.get()),
          static_cast<stage::Node*>(m_doneButton.get())})
        UIUtils::keepInsideVisibleWidth(node);

    // This row serves only to learn the size of the variant's cells. It must be known before the
    // table exists, because cellSizeForTable() answers with it.
    QTrainingLogCell* probe = createCell();
    if (!probe)
        return false;
    m_cellSize = probe->getCellSize();
    stage::Size table = layout.table;
    if (UIUtils::raisesTallRows())
        table.height += UIUtils::TallScreenOffset;
    // A frame that cuts more than the margins of the rows scales the list to the
    // visible width, its height kept, so that the rows and the delete buttons of
    // editing stay whole. (The design's own frame cuts a few points of margin.)
    constexpr float CutMarginsKept = 6;
    auto* director = stage::Director::sharedDirector();
    // Without an OpenGL view there is no visible size to ask for, so the full width is taken and
    // nothing is scaled.
    const float visible = director->getOpenGLView() ? director->getVisibleSize().width : table.width;
    // With a table 720 wide the limit is 708: a visible width of 710 leaves the list unscaled,
    // while 648 gives a scale of 0.9.
    const float scale = visible < table.width - 2 * CutMarginsKept ? visible / table.width : 1;
    // Dividing by the scale cancels the shrinking in height: 841 becomes about 934, which drawn at
    // 0.9 covers 841 again.
    table.height /= scale;
    m_tableView = KVTableView::create(this, table);
    if (!m_tableView)
        return false;
    m_tableView->setDirection(stage::ScrollView::Direction::Vertical);
    m_tableView->setVerticalFillOrder(stage::TableView::VerticalFillOrder::TopDown);
    m_tableView->setDelegate(this);
    m_tableView->setPosition(0, 0);
    if (scale < 1) {
        m_tableView->setAnchorPoint({0, 0}); // scaled about its lower left corner
        m_tableView->setScale(scale);
        m_tableView->setPosition(director->getVisibleOrigin().x, 0);
    }
    addChild(m_tableView);
    return true;
}

void TrainingLogsView::editPressed()
{
    m_editButton->setVisible(false);
    m_doneButton->setVisible(true);
    if (m_delegate)
        m_delegate->setEditing(true);
}

void TrainingLogsView::donePressed()
{
    m_editButton->setVisible(true);
    m_doneButton->setVisible(false);
    if (m_delegate)
        m_delegate->setEditing(false);
}

// With no delegate or no workouts this is 1, the blank row alone; with 5 workouts it is 6, and
// index 5 is the blank one.
unsigned TrainingLogsView::numberOfCellsInTableView(stage::TableView*)
{
    // One invisible row past the last keeps the list scrollable clear of the edge.
    return (m_delegate ? m_delegate->workoutCount() : 0) + 1;
}

stage::Size TrainingLogsView::cellSizeForTable(stage::TableView*) { return m_cellSize; }

stage::TableViewCell* TrainingLogsView::tableCellAtIndex(stage::TableView* table, unsigned idx)
{
    // Null when there is nothing to reuse, and also when the reused cell is one of the plain
    // fallback cells returned below.
    auto* cell = dynamic_cast<QTrainingLogCell*>(table->dequeueCell());
    if (!cell)
        cell = createCell();
    if (!cell)
        return stage::TableViewCell::create();
    // A reused row may have been the hidden blank one or have been left highlighted, so both
    // states are reset before it is filled.
    cell->setVisible(true);
    cell->setHighlighted(false);
    if (!m_delegate || idx >= m_delegate->workoutCount()) {
        // The blank row may have shown a workout before; without its delegate it can no longer
        // report anything for that one.
        cell->setDelegate(nullptr);
        cell->setVisible(false);
        return cell;
    }
    m_delegate->fillCell(cell, idx);
    return cell;
}

void TrainingLogsView::tableCellTouched(stage::TableView*, stage::TableViewCell* cell)
{
    auto* row = dynamic_cast<QTrainingLogCell*>(cell);
    // The blank row is still a cell of the table, so its index is checked before the touch goes on
    // to the delegate.
    if (row && m_delegate && cell->getIdx() < m_delegate->workoutCount())
        m_delegate->tableCellTouched(row);
}

void TrainingLogsView::tableCellHighlight(stage::TableView*, stage::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<QTrainingLogCell*>(cell))
        row->setHighlighted(true);
}

void TrainingLogsView::tableCellUnhighlight(stage::TableView*, stage::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<QTrainingLogCell*>(cell))
        row->setHighlighted(false);
}
