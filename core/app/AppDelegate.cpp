/*
 * Launches the application, prepares its store and brings up the main menu. The launch fits the
 * view to the screen class and shows the loader; postProcess then arms a delayed notification, and
 * postProcessFinished provisions the database files before proceedToMainMenu replaces the loader.
 * The steps share m_report: provisioning writes the store's status and any repaired or recovered
 * workouts there, and the main menu step reads them to choose its popups. Provisioning must
 * therefore come before the main menu. A store that fails does not stop the start; the app goes on
 * without it.
 */
#include "app/AppDelegate.h"

#include "app/AppStart.h"
#include "app/LoaderController.h"
#include "app/Navigator.h"
#include "app/QUtilsStartObserver.h"
#include "app/ScreenClasses.h"
#include "data/CurMusicType.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/LocalizedText.h"
#include "data/QTip.h"
#include "data/TextFormat.h"
#include "data/WorkoutJournal.h"
#include "engine/QEngine.h"
#include "engine/WorkoutJournalKeeper.h"
#include "engine/SoundsOnPlatform.h"
#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "host/Bridge.h"
#include "host/HostClasses.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"
#include "stage/Scene.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <ctime>

namespace {

constexpr const char* FacebookHost = "com/korvane/utils/FacebookHelper";
constexpr const char* PlatformHost = HostClasses::PlatformUtils;

// The host keeps the Facebook session; a host that cannot tell counts as logged in,
// so the login is refreshed rather than silently dropped.
void refreshFacebookLogin()
{
    bool authorised = host::callStatic(FacebookHost, "isSessionOpened", "()Z", {}, host::Value(true)).asBool();
    if (authorised)
        host::callStatic(FacebookHost, "makeLogin", "()V");
}

// The store opens any file; a damaged one fails at its first query. One read from
// each of the three files tells whether the store can serve at all.
bool storeReadable(DAO& dao)
{
    // The values read are dropped, since only whether a read throws matters here.
    try {
        dao.getTrainingCountForTrainingType(1);
        stage::RefPtr<QTip> tip = QTip::create();
        dao.setQuoteForTip(tip);
        dao.getTotalLogsCountWithDeleted();
        return true;
    } catch (const std::exception& e) {
        stage::log("AppDelegate: the store cannot be read: %s", e.what());
        return false;
    }
}

// Puts ", " before each name but the first: {"a", "b"} gives "a, b", and an empty list gives an
// empty text.
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

AppDelegate::~AppDelegate() = default;

bool AppDelegate::isStoreUsable() const
{
    // Lists the failures instead of asking for Ready, so the status from before provisioning also
    // counts as usable. AppStart::applicationBecameActive relies on that when it runs early.
    return m_report.store != StoreStatus::Unreadable && m_report.store != StoreStatus::NoWritableFolder
           && m_report.store != StoreStatus::NotProvisioned;
}

AppDelegate* AppDelegate::sharedAppDelegate()
{
    // Gives null when there is no application object or when it is of another class, so callers
    // must check.
    return dynamic_cast<AppDelegate*>(stage::Application::sharedApplication());
}

bool AppDelegate::applicationDidFinishLaunching()
{
    auto* director = stage::Director::sharedDirector();
    // AppStart makes this view and sets its frame size before it runs the application; the screen
    // class below is worked out from that size.
    stage::View* view = AppStart::glView();
    if (!view) {
        stage::log("AppDelegate: no view to launch on");
        return false;
    }
    // AppStart::rendererInitialised takes a director with a view as the sign that the launch was
    // done. From here on, another renderer initialisation only reloads textures.
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0f / 60);

    stage::Size frame = view->getFrameSize();
    stage::log("%f", frame.width);
    stage::log("%f", frame.height);

    int screenClass = ScreenClasses::forFrameWidth(frame.width);
    stage::Size design = ScreenClasses::designSize(screenClass);
    view->setDesignResolutionSize(design.width, design.height, ScreenClasses::policy(screenClass, frame));
    director->setContentScaleFactor(ScreenClasses::contentScaleFactor(screenClass, frame.width));

    std::vector<std::string> paths = ScreenClasses::searchPaths(screenClass);
    // Set before the loader scene is made, so that its files are already looked up in the folders
    // of this screen class.
    stage::FileUtils::shared().setSearchPaths(paths);

    // Texts follow the device language; the file is read on the first lookup.
    LocalizedText::setLanguage(getCurrentLanguage());

    m_report.screenClass = screenClass;
    m_report.frameSize = frame;
    // The design size, policy and scale factor are read back from the view and the director, so
    // the report tells what they hold and not what was asked for.
    m_report.designSize = view->getDesignResolutionSize();
    m_report.policy = view->getResolutionPolicy();
    m_report.contentScaleFactor = director->getContentScaleFactor();
    m_report.searchPaths = paths;

    stage::Scene* loader = LoaderController::scene();
    // A loader that could not be made is replaced by an empty scene, so the director still has one
    // to run while the start-up goes on.
    director->runWithScene(loader ? loader : stage::Scene::create());
    // Analytics registration is the host's business; the desktop records nothing here.
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    stage::log("enter background called");
    if (QEngine* engine = QEngine::sharedObject())
        engine->applicationDidEnterBackground();
    // The journal is written at once because the system may end a process in the background
    // without another call. What it holds is what WorkoutJournal::recover can store at the next
    // start.
    WorkoutJournalKeeper::shared()->writeNow();
    stage::Director::sharedDirector()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    stage::Director::sharedDirector()->startAnimation();
    // EventsListner answers this notification by asking for a texture reload 3 seconds later, so
    // textures are reloaded about 3.2 seconds after the return.
    KVNotificationsCenter::postKvNotificationWithDelay(APPLICATION_DID_ENTER_FOREGROUND, ForegroundDelay);
}

void AppDelegate::postProcess()
{
    // The observer is registered before the notification is posted, so it is in place when the
    // delay runs out.
    QUtilsStartObserver::observe(this);
    KVNotificationsCenter::postKvNotificationWithDelay(POST_PROCESSFINISHED_NOTIFICATION, PostProcessDelay);
}

void AppDelegate::postProcessFinished()
{
    m_report.postProcessFinished = true;
    refreshFacebookLogin();
    host::callStatic(PlatformHost, "removeLoader", "()V");
    // Must run before proceedToMainMenu, which asks isStoreUsable and reads the counts of salvaged
    // and recovered workouts from the report.
    provisionDatabases();
    // The list of the maker's other apps is not refreshed: the desktop promotes nothing.
    proceedToMainMenu();
}

// Fills the report's store status, message and file lists. Nothing is returned or thrown on for a
// missing folder or file: later steps learn of it through isStoreUsable.
void AppDelegate::provisionDatabases()
{
    const char* names[] = {DatabaseFiles::kPlanDatabase, DatabaseFiles::kTipsDatabase, DatabaseFiles::kLogDatabase};
    auto folder = DatabaseFiles::writableFolder();
    if (!folder) {
        m_report.store = StoreStatus::NoWritableFolder;
        m_report.storeMessage = "There is no writable folder: the app runs without its store";
        stage::log("%s", m_report.storeMessage.c_str());
        return;
    }
    m_report.writableFolder = *folder;

    // A damaged log is kept aside and what can be read of it carried over first.
    DatabaseFiles::LogRepair repair = DatabaseFiles::repairLog(static_cast<double>(std::time(nullptr)));
    m_report.logRepair = repair.describe();
    // -1 means that no log was set aside. 0 means that one was but no workout could be read from
    // it, and the user still gets a notice.
    m_report.salvagedWorkouts = repair.keptAs.empty() ? -1 : repair.copied.workouts;

    // Noted before provisioning, because afterwards a kept file and a fresh copy look alike. The
    // entries follow the order of names, and the loop below pairs them by index.
    std::vector<bool> existedBefore;
    for (const char* name : names)
        existedBefore.push_back(DatabaseFiles::fileExistsAtPath(DatabaseFiles::pathInFolder(*folder, name)));
    // Copies only what is missing: an existing file, above all the user's log, is never touched.
    DatabaseFiles::provision();
    for (size_t i = 0; i < std::size(names); ++i) {
        bool exists = DatabaseFiles::fileExistsAtPath(DatabaseFiles::pathInFolder(*folder, names[i]));
        if (existedBefore[i])
            m_report.keptFiles.emplace_back(names[i]);
        else if (exists)
            m_report.copiedFiles.emplace_back(names[i]);
        else
            m_report.missingFiles.emplace_back(names[i]);
    }

    // Missing files are checked first, so the store is opened and test-read only when all three
    // are there. The dao declared in the second condition is still in scope in the last branch.
    if (!m_report.missingFiles.empty()) {
        m_report.store = StoreStatus::NotProvisioned;
        m_report.storeMessage = "The database files (" + joined(m_report.missingFiles) + ") could not be copied into "
                                + *folder + " (" + DatabaseFiles::lastProblem() + "): the app runs without its store";
    } else if (DAO* dao = DAO::sharedObject(); !dao || !storeReadable(*dao)) {
        m_report.store = StoreStatus::Unreadable;
        m_report.storeMessage = "A database file in " + *folder
                                + " cannot be read: the app runs without its store and leaves the files as they are";
    } else {
        m_report.store = StoreStatus::Ready;
        storeInterruptedWorkout(*dao, *folder);
    }
    // The message stays empty when the store is ready, so only failures are logged here.
    if (!m_report.storeMessage.empty())
        stage::log("%s", m_report.storeMessage.c_str());
}

void AppDelegate::storeInterruptedWorkout(DAO& dao, const std::string& folder)
{
    // Without a journal to recover the report keeps its initial values, and proceedToMainMenu
    // shows the notice only for a log id above 0.
    if (auto recovered = WorkoutJournal::recover(dao, WorkoutJournal::pathInFolder(folder))) {
        m_report.recoveredLogId = recovered->logId;
        m_report.recoveredPercent = recovered->percentCompleted;
        m_report.recoveredSeconds = recovered->seconds;
    }
}

// "%s" in a text stands for the number.
void AppDelegate::addNotice(stage::Scene* scene, int tag, const char* headKey, const char* head, const char* textKey,
                            const char* text, int number)
{
    const std::string body = TextFormat::fill(LocalizedText::get(textKey, text), {std::to_string(number)});
    // A popup that could not be made is skipped, and its tag is left out of noticesShown. The
    // notices go in at order 2, above the welcome popup at 1.
    if (stage::Node* popup = Navigator::current().noticePopup(LocalizedText::get(headKey, head), body)) {
        popup->setTag(tag);
        scene->addChild(popup, 2);
        m_report.noticesShown.push_back(tag);
    }
}

void AppDelegate::proceedToMainMenu()
{
    auto* scene = stage::Scene::create();
    stage::Layer* mainMenu = Navigator::current().mainMenu();
    if (mainMenu)
        scene->addChild(mainMenu);
    else
        stage::log("AppDelegate: no main menu; showing an empty scene in its place");
    stage::Director::sharedDirector()->replaceScene(scene);
    m_report.mainMenuShown = true;

    // An unusable store is ruled out before the shared object is asked for, so a damaged or
    // missing one is not opened again from here.
    DAO* dao = isStoreUsable() ? DAO::sharedObject() : nullptr;
    if (dao && SoundsOnPlatform::isMusikPlaying())
        dao->updateCurrentMusicState(CurrentPlayingMusic);
    if (!dao) {
        // Without a usable store there is no counter: a first start cannot be told from
        // any other, and the popup would otherwise greet the user on every start.
        return;
    }
    if (m_report.salvagedWorkouts >= 0)
        addNotice(scene, RepairedLogPopupTag, "LOG_REPAIRED_HEAD", "Workout log repaired", "LOG_REPAIRED_TEXT",
                  "The workout log was damaged. It was kept aside, and the %s workouts that could still be read "
                  "are in a new one.",
                  m_report.salvagedWorkouts);
    // The cast drops any fraction, so 45.7 would be shown as "45% completed".
    if (m_report.recoveredLogId > 0)
        addNotice(scene, RecoveredWorkoutPopupTag, "INTERRUPTED_WORKOUT_HEAD", "Workout saved",
                  "INTERRUPTED_WORKOUT_TEXT",
                  "Your last workout was interrupted. It was saved as a stopped workout with %s% completed.",
                  static_cast<int>(m_report.recoveredPercent));
    m_report.appRuns = dao->getAppRuns();
    // The first start still reads 0 here, because a report of becoming active that comes before
    // provisioning finds no store to count in.
    if (m_report.appRuns == 0) {
        m_report.firstStart = true;
        if (stage::Node* popup = Navigator::current().welcomePopup(mainMenu)) {
            popup->setTag(WelcomePopupTag);
            scene->addChild(popup, 1);
            m_report.welcomePopupShown = true;
        }
    }
    // Otherwise a pending reward or a launch banner would be offered here; the
    // desktop has neither.
}
