#pragma once

// AppStart: how the host's calls reach the shell. install() puts the shell behind
// the engine's native entry points (exports::handlers()) and makes the event hub's
// listener; then the host drives everything:
//
//   AppStart::install();
//   exports::StageRenderer::nativeInit(480, 800);  // first time: launch, loader, 3 s wait
//   exports::PlatformUtils::applicationBecameActive();
//   exports::StageRenderer::nativeRender();        // one frame of the director
//
// The promotion host's closing callbacks (achievmentDismissed, appboyDismissed,
// fullScreenDissmised) post their notifications through the delayed poster too.
//
// Renderer initialisation: the first call sets the view's frame size, makes the
// application object, runs its launch and calls postProcess. A later call means the
// drawing context was re-created (after a resume): textures are reloaded and
// "event_come_to_foreground" is posted; the scenes and the store stay as they are.

namespace stage {
class View;
}

#include <functional>
#include <memory>

class AppDelegate;

class AppStart {
public:
    AppStart() = delete;

    // Installs every handler the shell owns; safe to call again.
    static void install();

    // Makes the application object at the first renderer initialisation; the
    // default makes an AppDelegate. Tests hand in one that watches its steps.
    using ApplicationFactory = std::function<std::unique_ptr<AppDelegate>()>;
    static void setApplicationFactory(ApplicationFactory factory);

    // The engine's helper class on the host, which tells the device's language.
    static constexpr const char* LanguageClass = "com/korvane/gamekit/StageHelper";
    // Asks the host for the device's language code ("fr", "pt_BR") and makes it the
    // application's; a host without the method, or an unknown code, changes nothing
    // (English until a host says otherwise). Done at the first renderer initialisation.
    static void takeHostLanguage();

    // The renderer-initialisation callback.
    static void rendererInitialised(int width, int height);
    // The host callback: counts an app run when the store exists, and posts
    // APP_BECOME_ACTIVE_NOTIFICATION in any case.
    static void applicationBecameActive();

    // The application object, once the renderer was initialised.
    static AppDelegate* application();
    // The shared view the director draws into; null before the first initialisation.
    static stage::View* glView();

    // Before the process ends: lets go of what still waits for the start-up, so
    // nothing is left holding itself.
    static void shutdown();
    // Destroys the application object and the view and resets the director (tests).
    static void resetForTests();
};
