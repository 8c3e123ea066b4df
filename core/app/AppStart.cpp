#include "app/AppStart.h"

#include "app/AppDelegate.h"
#include "app/EventsListner.h"
#include "app/QUtilsStartObserver.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "engine/QEngine.h"
#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "host/Bridge.h"
#include "host/exports/Handlers.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"
#include "stage/Application.h"
#include "stage/Director.h"
#include "stage/LanguageType.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"
#include "stage/TextureCache.h"

namespace {

struct State {
    AppStart::ApplicationFactory factory;
    std::unique_ptr<AppDelegate> application;
    stage::RefPtr<stage::View> view;
};

State& state()
{
    static State s;
    return s;
}

// The drawing context came back: everything drawn from files is decoded again.
void contextRecreated()
{
    stage::TextureCache::getInstance()->reloadAllTextures();
    stage::NotificationCenter::shared().postNotification(EVENT_COME_TO_FOREGROUND);
}

} // namespace

void AppStart::takeHostLanguage()
{
    std::string code = host::callStatic(LanguageClass, "getCurrentLanguage", "()Ljava/lang/String;").asString();
    if (code.empty())
        return;
    if (auto language = stage::parseLanguageCode(code))
        stage::Application::setCurrentLanguage(*language);
    else
        stage::log("AppStart: the host's language \"%s\" is not one the app knows; the language stays as it was",
                   code.c_str());
}

void AppStart::install()
{
    EventsListner::getInstance();
    // The host may ask about the workout before the engine exists.
    QEngine::installHostCallbacks();
    auto& h = exports::handlers();
    h.rendererInit = [](int width, int height) { rendererInitialised(width, height); };
    // Frames, pause and resume, and touches keep the engine's own handling: the
    // director's main loop, the application's trips to the background and back,
    // and the director's view.
    h.applicationBecameActive = [] { applicationBecameActive(); };
    // The promotion host's own screens closing: nothing here but the screens that
    // wait for them, and the listener for the full-screen advert.
    h.achievmentDismissed = [] { KVNotificationsCenter::postKvNotification(M_POINTS_ACTIVITY_CLOSED); };
    h.appboyDismissed = [] { KVNotificationsCenter::postKvNotification(APP_BOY_CLOSED_NOTIFICATION); };
    h.fullScreenDissmised = [] { KVNotificationsCenter::postKvNotification(FULL_SCREEN_ADVERT_CLOSED); };
}

void AppStart::setApplicationFactory(ApplicationFactory factory) { state().factory = std::move(factory); }

void AppStart::rendererInitialised(int width, int height)
{
    State& s = state();
    if (stage::Director::sharedDirector()->getOpenGLView()) {
        contextRecreated();
        return;
    }
    if (s.application) {
        // A launch that failed earlier: do not make a second application object.
        stage::log("AppStart: the renderer came back, but the app never launched");
        return;
    }
    auto folder = DatabaseFiles::writableFolder();
    stage::log("renderer initialised: %d x %d pixels; writable folder: %s", width, height,
               folder ? folder->c_str() : "(none)");
    takeHostLanguage();
    s.view = stage::View::create();
    s.view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    s.application = s.factory ? s.factory() : std::make_unique<AppDelegate>();
    if (!s.application || !s.application->run())
        return;
    s.application->postProcess();
}

void AppStart::applicationBecameActive()
{
    // Before the first provisioning there is no store, and the report is not counted;
    // neither is it into a store found damaged.
    AppDelegate* app = application();
    if (DAO* dao = (!app || app->isStoreUsable()) ? DAO::sharedObject() : nullptr)
        dao->increaseAppRuns();
    KVNotificationsCenter::postKvNotification(APP_BECOME_ACTIVE_NOTIFICATION);
}

AppDelegate* AppStart::application() { return state().application.get(); }

stage::View* AppStart::glView() { return state().view; }

void AppStart::shutdown() { QUtilsStartObserver::cancelAll(); }

void AppStart::resetForTests()
{
    State& s = state();
    shutdown();
    stage::Director::sharedDirector()->reset();
    s.application.reset();
    s.view = nullptr;
    s.factory = nullptr;
}
