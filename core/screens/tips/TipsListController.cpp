/*
 * Loads the open and the locked tips once, in init(), and decides what a tap on a row does. The
 * view reads both arrays back through this controller, its delegate, and numbers the rows as open
 * tips first, then locked ones, then one spacer. tableCellTouched() relies on the same numbering,
 * so a change to the row order has to be made in both classes.
 */
#include "screens/tips/TipsListController.h"

#include "app/SceneFlow.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "engine/Analytics.h"
#include "engine/QEngine.h"
#include "screens/tips/TipViewController.h"
#include "stage/Log.h"
#include "ui/PopupController.h"

#include <optional>

namespace {

// The store's lists; an unreadable tips file leaves the list empty rather than
// taking the screen down.
stage::Array<QTip>* readTips(bool available)
{
    DAO* dao = DAO::sharedObject();
    const int type = QEngine::sharedObject()->getCurrentTrainingType();
    try {
        if (dao)
            return available ? dao->getAvailableTipsHeaders(type) : dao->getUnAvailableTipsHeaders(type);
    } catch (const std::exception& error) {
        stage::log("TipsListController: the tips cannot be read: %s", error.what());
    }
    // Reached without a store or after an exception; the empty array lets the callers use count()
    // without a null check.
    return stage::Array<QTip>::create();
}

} // namespace

stage::Scene* TipsListController::scene()
{
    auto* scene = stage::Scene::create();
    if (auto* layer = create())
        scene->addChild(layer);
    return scene;
}

bool TipsListController::init()
{
    if (!stage::Layer::init())
        return false;
    m_view = ViewFactory::createViewAs<TipsListView>(ViewFactory::TipsListViewId);
    if (!m_view) {
        stage::log("TipsListController: no tips list view for this screen class");
        return false;
    }
    addChild(m_view);
    m_view->setDelegate(this);
    m_tips = readTips(true);
    m_unAvailableTipsTips = readTips(false);
    // Reload comes last: the view reports no rows until its delegate is set, and once it is set it
    // counts both arrays, so they have to be filled by then.
    m_view->getTableView()->reloadData();
    return true;
}

void TipsListController::onEnter()
{
    stage::Layer::onEnter();
    Analytics::logEvent("OPEN_TIPS_LIST_EVENT");
}

void TipsListController::tableCellTouched(unsigned idx)
{
    // With 3 open and 5 locked tips, rows 0 to 2 open a tip, rows 3 to 7 show the popup and row 8
    // does nothing.
    if (idx < m_tips->count()) {
        SceneFlow::pushScene(TipViewController::scene(m_tips->at(idx)));
        return;
    }
    if (idx >= m_tips->count() + m_unAvailableTipsTips->count())
        return; // the spacer
    auto* popup = PopupController::create(
        LocalizedText::get("Ok", "Ok"), std::nullopt, LocalizedText::get("NO_TIPS", "Tip is locked"),
        LocalizedText::get("COMPLETE_EXERCISE_TIP", "Tips are opened one by one after you finish the "
                                                    "workouts. With each training completed you'll have one "
                                                    "more tip opened."));
    if (popup)
        addChild(popup, 100);
}

void TipsListController::closeButtonPressed() { SceneFlow::backToMainMenu(); }
