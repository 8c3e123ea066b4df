/*
 * Runs the main menu, a carousel of five cards over the days of the current training plan. init()
 * counts the days; onEnter() reads the progress, picks the day after the last completed one as
 * default and lays the cards out around it. A swipe changes m_currentPage and refills all the
 * cards, and a press on a card or its tip pushes the next screen or asks first in a dialog. Dialog
 * answers come back to this class and are told apart by the popup's tag.
 */
#include "screens/mainmenu/MainMenu.h"

#include "app/Navigator.h"
#include "app/SceneFlow.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "data/DatabaseError.h"
#include "data/LocalizedText.h"
#include "data/QTip.h"
#include "data/QTraining.h"
#include "data/QUtils.h"
#include "data/TextFormat.h"
#include "engine/QEngine.h"
#include "engine/TrackingSystems.h"
#include "events/NotificationNames.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"
#include "ui/PopupController.h"

#include <algorithm>
#include <optional>

namespace {

const char* const DefaultDayKey = "scrollToDefault";
constexpr int PopupZOrder = 100;

// The store's plan and log queries that throw: the menu shows what it can.
template<class F, class T> T orDefault(F&& query, T fallback, const char* what)
{
    try {
        return query();
    } catch (const DatabaseError& e) {
        stage::log("MainMenu: %s failed: %s", what, e.what());
        return fallback;
    }
}

// Asked anew at each use, while m_maxPages is counted once in init().
int currentType() { return QEngine::sharedObject()->getCurrentTrainingType(); }

} // namespace

stage::Scene* MainMenu::scene()
{
    auto* scene = stage::Scene::create();
    auto* menu = create();
    if (!scene || !menu)
        return nullptr;
    scene->addChild(menu);
    return scene;
}

bool MainMenu::init()
{
    if (!stage::Layer::init())
        return false;
    setTag(MenuTag);
    m_view = ViewFactory::createViewAs<MainMenuView>(ViewFactory::MainMenuViewId);
    if (!m_view) {
        stage::log("MainMenu: no main menu view for this screen class");
        return false;
    }
    addChild(m_view);
    m_view->setDelegate(this);
    m_currentPage = 0;
    DAO* dao = DAO::sharedObject();
    // Stays 0 without a store or when the query fails; swipes and the scroll to the default day
    // then do nothing.
    m_maxPages = dao ? orDefault([&] { return dao->getTrainingCountForTrainingType(currentType()); }, 0,
                                 "counting the plan's days")
                     : 0;
    return true;
}

// Reads the progress afresh at every entry, since a workout may have been completed on a screen
// above. The list of open tips must be filled before chooseDefaultDay(), which lays out the cards
// that look it up.
void MainMenu::onEnter()
{
    stage::Layer::onEnter();
    DAO* dao = DAO::sharedObject();
    m_completedExercises = dao ? dao->getCompletedExercises() : std::vector<int>();
    m_nextExercisesAfterCompleted.clear();
    if (dao)
        if (auto* days = dao->getAvailableTipsExercises(currentType()))
            for (size_t i = 0; i < days->count(); ++i)
                m_nextExercisesAfterCompleted.push_back(days->at(i)->getId());
    m_view->updateProgressView();
    m_moreAppsVisible = dao && dao->getCountOfMoreApps() > 0;
    m_view->getMoreAppsButton()->setVisible(m_moreAppsVisible);

    // The fallback of -1 means no day completed yet, so the default becomes day 0.
    const int lastCompleted
        = dao ? orDefault([&] { return dao->getLastCompletedSequenceNumForTrainingWithType(currentType()); }, -1,
                          "reading the last completed day")
              : -1;
    chooseDefaultDay(lastCompleted);

    auto& centre = stage::NotificationCenter::shared();
    // On return to the foreground the menu goes back to the default day after a delay. The timer
    // has a key so that onExit() and scrollToDefault() can cancel it. Both observers capture this
    // and are removed in onExit().
    centre.addObserver(this, APP_BECOME_ACTIVE_NOTIFICATION, [this](stage::Ref*) {
        scheduleOnce(
            DefaultDayKey, [this](float dt) { scrollToDefault(dt); }, DefaultDayDelay);
        TrackingSystems::showMPointsAchievmentIfAvailable();
    });
    centre.addObserver(this, APP_BOY_CLOSED_NOTIFICATION, [this](stage::Ref*) {
        m_view->setNewAlertValue(0);
        TrackingSystems::showMPointsAchievmentIfAvailable();
    });
    // The unread count of the messaging service, which the app does not have.
    m_view->setNewAlertValue(0);

    QEngine* engine = QEngine::sharedObject();
    if (!engine->getJustFinished())
        return;
    // Cleared before the prompts, so coming back to the menu later doesn't raise them again for
    // the same workout.
    engine->setJustFinished(false);
    afterWorkoutPrompts(lastCompleted);
}

// Takes the last completed sequence number as a page index counted from 0. In a plan of 24 days, 4
// gives page 5, and 23 gives 24, which is cut back to 23. An empty plan gives -1 from the upper
// limit and then 0, so the lower limit has to come second.
void MainMenu::chooseDefaultDay(int lastCompleted)
{
    int day = lastCompleted + 1;
    if (day >= m_maxPages)
        day = m_maxPages - 1;
    day = std::max(day, 0);
    m_defaultTraining = day;
    m_currentPage = day;
    reArangeMenu();
}

// Decides which dialogs follow a finished workout. The rate prompt comes at the third and sixth
// workout or one day before the plan's end, until the app is rated; the congratulation comes once,
// at the plan's last day.
void MainMenu::afterWorkoutPrompts(int lastCompleted)
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return;
    // Deleted workouts count too, so deleting one in the history can't bring the count back to 3
    // or 6.
    const int logs = orDefault([&] { return dao->getTotalLogsCountWithDeleted(); }, 0, "counting the workouts");
    QTraining* last = QEngine::sharedObject()->getTraining();
    // The plan of the workout just done goes first; the current type serves only when the engine
    // holds no training.
    const int type = last ? last->gettrainingType() : currentType();
    const int finalDay
        = orDefault([&] { return dao->getMaxSequenceCountForProgram(type); }, -1, "reading the plan's end");

    // The congratulation, when due too, lies over the rate prompt.
    if (!dao->isRatedApp() && (logs == 3 || logs == 6 || lastCompleted == finalDay - 1))
        addPopup(LocalizedText::get("RATE_NOT_NOW", "Not now"), LocalizedText::get("RATE_SURE", "Sure"),
                 LocalizedText::get("RATE_APP_HEAD", "Rate the app"),
                 LocalizedText::get("RATE_APP_TEXT", "If you like using the app please rate us on the App Store"),
                 RatePopupTag, this);
    // With a last day of 23, the rate prompt is due at 22 and this one at 23, given at least 4
    // workouts. It is marked as shown before the dialog is built, so it is offered no more than
    // once.
    if (lastCompleted == finalDay && logs > 3 && !dao->isCongratsShown()) {
        dao->setCongratsShown();
        addPopup(LocalizedText::get("Ok", "Ok"), std::nullopt,
                 LocalizedText::get("END_PROGRAM_CONGRAT", "Congratulations!"),
                 LocalizedText::get(QUtils::getStringKeyIdForProgram("END_PROGRAM_TEXT", type),
                                    "You've just completed your training plan.\nGreat work!"),
                 CongratsPopupTag, this);
    }
}

// Builds a dialog that answers to this menu and adds it to parent. No value for ok means no second
// answer is offered. Returns null if the dialog can't be built, so a caller that goes on to use
// the result must check it.
PopupController* MainMenu::addPopup(const std::string& cancel, const std::optional<std::string>& ok,
                                    const std::string& header, const std::string& text, int tag, stage::Node* parent)
{
    auto* popup = PopupController::create(cancel, ok, header, text);
    if (!popup) {
        stage::log("MainMenu: the dialog %d could not be built", tag);
        return nullptr;
    }
    popup->setDelegate(this);
    popup->setTag(tag);
    // A newer dialog lies over an older one.
    int z = PopupZOrder;
    // The first dialog gets z 100; one opened over it gets 101, the next 102.
    for (const auto& child : parent->getChildren())
        if (dynamic_cast<PopupController*>(child.get()))
            z = std::max(z, child->getZOrder() + 1);
    parent->addChild(popup, z);
    return popup;
}

// Fills one card with the plan day at index. The cards are reused for other days, so everything a
// card shows is set again each time. A day that can't be read leaves the card hidden with workout
// id -1, so it keeps no id from the day it showed before.
void MainMenu::fillCard(SlidingMenuCell* card, int index)
{
    DAO* dao = DAO::sharedObject();
    QTraining* day = dao ? orDefault([&] { return dao->getTraining(currentType(), index); },
                                     static_cast<QTraining*>(nullptr), "reading a plan day")
                         : nullptr;
    card->setDelegate(this);
    if (!day) {
        card->setVisible(false);
        card->setWorkoutId(-1);
        return;
    }
    card->setVisible(true);
    card->getWeekLabel()->setString(
        TextFormat::fillNumbers(LocalizedText::get("MAIN_CELL_WEEK", "%d WEEK"), {day->getWeek()}));
    card->getDayLabel()->setString(
        TextFormat::fillNumbers(LocalizedText::get("MAIN_CELL_DAY", "%d DAY"), {day->getDay()}));
    card->setWorkoutId(day->getId());
    // A day can only have come from the store, so dao is not null here.
    card->setAchievment(day->getAchievment(),
                        static_cast<AchievmentTypes>(dao->getAchievmentForTraining(day->getId())));
    // A tip is open only if its day is in the list onEnter() took from the store.
    const bool open
        = std::find(m_nextExercisesAfterCompleted.begin(), m_nextExercisesAfterCompleted.end(), day->getId())
          != m_nextExercisesAfterCompleted.end();
    card->setTipCurrentState(open ? TipStateOpen : TipStateLocked);
}

// Lays the carousel out again around m_currentPage: fills the five cards, moves the carousel back
// to its start, then hides the cards beyond either end of the plan. Cards 0 and 1 lie before the
// current day, 3 and 4 after it.
void MainMenu::reArangeMenu()
{
    MainMenuView* view = m_view;
    // The outer cards too, so a long swipe glimpses real days rather than blank cards.
    for (int i = -2; i <= 2; ++i) {
        // Indexes wrap round the plan: at page 0 of 24, the two cards on the left get days 22 and
        // 23. While the page is within the plan, such wrapped cards are hidden again below.
        int index = m_currentPage + i;
        if (index < 0)
            index += m_maxPages;
        else if (index >= m_maxPages)
            index -= m_maxPages;
        fillCard(view->cellAt(i + MainMenuView::CentreCard), index);
    }
    MainMenuScrollView* carousel = view->getScrollingView();
    carousel->resetOffsets();
    view->backSlideMenuToStartPosition();

    // Read only after the carousel is back at its start, because this offset becomes the limit
    // that stops a drag past the first or last day.
    const stage::Point here = carousel->getContentOffset();
    if (m_currentPage <= 0) {
        carousel->setMaxPoint(here);
        view->cellAt(0)->setVisible(false);
        view->cellAt(1)->setVisible(false);
    } else if (m_currentPage == 1) {
        view->cellAt(0)->setVisible(false);
    }
    // A separate test rather than an else, since a short plan can be at both ends: with a single
    // day, page 0 hides the cards on both sides.
    if (m_currentPage >= m_maxPages - 1) {
        carousel->setMinPoint(here);
        view->cellAt(3)->setVisible(false);
        view->cellAt(4)->setVisible(false);
    } else if (m_currentPage == m_maxPages - 2) {
        view->cellAt(4)->setVisible(false);
    }
    view->updateSlider(m_currentPage, m_maxPages);
    view->getMoreAppsButton()->setVisible(m_moreAppsVisible);
}

// Moves the current page by the step a swipe made. Past either end it goes to the opposite end
// whatever the step's size: in a plan of 24, page 0 with -1 gives 23 and page 23 with +1 gives 0.
void MainMenu::scrollMenuDidChanged(int step)
{
    if (m_maxPages <= 0)
        return;
    int page = m_currentPage + step;
    if (page < 0)
        page = m_maxPages - 1;
    else if (page >= m_maxPages)
        page = 0;
    m_currentPage = page;
    reArangeMenu();
}

// Only the two direct neighbours of the centre take the touch, to slide in when tapped. A touch on
// the visible More Apps button is refused first, so that a card lying under it doesn't take the
// tap.
bool MainMenu::cellShouldProcessTouch(SlidingMenuCell* card, stage::Touch* touch)
{
    stage::Button* moreApps = m_view->getMoreAppsButton();
    if (moreApps->isVisible() && moreApps->isEnabled() && moreApps->isTouchInside(touch))
        return false;
    return card == m_view->cellAt(1) || card == m_view->cellAt(3);
}

void MainMenu::slidingCellTouched(SlidingMenuCell* card)
{
    if (card == m_view->cellAt(1))
        m_view->slideToNeighbour(-1);
    else if (card == m_view->cellAt(3))
        m_view->slideToNeighbour(+1);
}

// Opens the run settings of a day, but asks first if it lies beyond the default day: with default
// 5, day 7 asks, while day 5 and earlier ones open at once.
void MainMenu::cellPressed(long trainingId)
{
    DAO* dao = DAO::sharedObject();
    QTraining* day = dao ? orDefault([&] { return dao->getTrainingById(static_cast<int>(trainingId)); },
                                     static_cast<QTraining*>(nullptr), "reading the chosen day")
                         : nullptr;
    if (!day) {
        stage::log("MainMenu: plan day %ld is not in the plan", trainingId);
        return;
    }
    // Kept for cancelButtonPressed(), which is handed only the popup and not the day.
    m_choosedTrainingId = trainingId;
    if (day->getPosition() > m_defaultTraining) {
        // The roles are turned round here: the cancel button, "This workout", goes on with the
        // chosen day, and the ok button, "Planned workout", scrolls to the default day.
        PopupController* popup = addPopup(
            LocalizedText::get("MISSED_TRAINING_THIS", "This workout"),
            LocalizedText::get("MISSED_TRAINING_PLANED", "Planned workout"),
            LocalizedText::get("MISSED_TRAINING_HEAD", "Are you sure?"),
            LocalizedText::get("MISSED_TRAINING_TEXT",
                               "You’re about to skip several workouts, that haven’t been completed. To achieve best "
                               "results we advice to keep to the workouts plan."),
            MissedWorkoutTag, this);
        if (popup)
            popup->showCloseButton();
        return;
    }
    openRunSettings(trainingId);
}

void MainMenu::openRunSettings(long trainingId)
{
    SceneFlow::pushScene(Navigator::current().runSettingsScene(trainingId));
}

// A locked tip only explains itself in a dialog. For an open one, the tip is put together from the
// plan day's ids and handed to the tip screen.
void MainMenu::tipsPressed(TipState state, long trainingId)
{
    if (state == TipStateLocked) {
        addPopup(LocalizedText::get("Ok", "Ok"), std::nullopt, LocalizedText::get("NO_TIPS", "Tip is locked"),
                 LocalizedText::get("COMPLETE_EXERCISE_TIP",
                                    "Tips are opened one by one after you finish the workouts. With each training "
                                    "completed you'll have one more tip opened."),
                 TipsLockedTag, this);
        return;
    }
    DAO* dao = DAO::sharedObject();
    QTraining* day = dao ? orDefault([&] { return dao->getTrainingById(static_cast<int>(trainingId)); },
                                     static_cast<QTraining*>(nullptr), "reading the day's tip")
                         : nullptr;
    if (!day)
        return;
    QTip* tip = QTip::create();
    tip->setId(day->getTipId());
    tip->setQuoteId(day->getQuoteId());
    tip->setWeek(day->getWeek());
    tip->setDay(day->getDay());
    // This is the id of the plan day, not of the tip, which was set above.
    tip->setWorkoutId(static_cast<int>(trainingId));
    stage::Scene* tipScene = Navigator::current().tipScene(tip);
    if (!tipScene) {
        stage::log("MainMenu: the tip screen is not available yet");
        return;
    }
    SceneFlow::pushScene(tipScene);
}

// Runs from the timer and also directly from the missed workout dialog, so the time argument is
// ignored. A pending timer is cancelled first, and the side menu is removed even if the page is
// already right.
void MainMenu::scrollToDefault(float)
{
    unschedule(DefaultDayKey);
    Navigator::current().removeSideMenu(this);
    if (m_currentPage == m_defaultTraining || m_maxPages <= 0)
        return;
    // One day past the default, then the snap's slide back lands on it.
    m_currentPage = m_defaultTraining + 1;
    // The jump itself isn't animated, only the last step: from page 12 with default 5, the cards
    // are laid out for page 6 and then slide back by one.
    reArangeMenu();
    m_view->slideToNeighbour(-1);
}

void MainMenu::showMenu() { Navigator::current().showSideMenu(this); }

// A null popup is treated as tag 0. Dialogs with only a cancel button have no case here.
void MainMenu::okButtonPressed(PopupController* popup)
{
    switch (popup ? popup->getTag() : 0) {
    case WelcomePopupTag: Navigator::current().facebookLogin(); break;
    case MissedWorkoutTag: scrollToDefault(0); break;
    case RatePopupTag: Navigator::current().rateApp(); break;
    default: break;
    }
}

void MainMenu::cancelButtonPressed(PopupController* popup)
{
    switch (popup ? popup->getTag() : 0) {
    case WelcomePopupTag: TrackingSystems::showMPointsInroduction(); break;
    // The counterpart of the ok answer: goes on with the day that cellPressed() kept.
    case MissedWorkoutTag: openRunSettings(static_cast<long>(m_choosedTrainingId)); break;
    // The congratulation's only button, "Ok", sits in the cancel place.
    case CongratsPopupTag: TrackingSystems::showMoreApps(); break;
    // "Not now" on the rate prompt ends here without recording anything, so a later workout can
    // raise the prompt again.
    default: break;
    }
}

// Undoes onEnter(): the timer and the observers hold this, so neither may outlive the menu's time
// on screen. The lists can be dropped because the next entry reads them again.
void MainMenu::onExit()
{
    m_completedExercises.clear();
    m_nextExercisesAfterCompleted.clear();
    unschedule(DefaultDayKey);
    stage::NotificationCenter::shared().removeAllObservers(this);
    Navigator::current().removeSideMenu(this);
    stage::Layer::onExit();
}
