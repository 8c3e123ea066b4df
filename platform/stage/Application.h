#pragma once

// Application: the engine's application delegate. The app derives from it; the
// host constructs that one object, calls run() once the window is up, and reports
// the trips to the background and back through enterBackground/enterForeground.
//
//   class AppDelegate : public stage::Application {
//       bool applicationDidFinishLaunching() override { ...; return true; }
//       void applicationDidEnterBackground() override { director->stopAnimation(); }
//       void applicationWillEnterForeground() override { director->startAnimation(); }
//   };
//   AppDelegate app;                      // now Application::sharedApplication()
//   stage::Application::setCurrentLanguage(stage::LanguageType::French);
//   app.run();
//
// It is not a Ref: it lives for the whole process, owned by the host's main.

#include "stage/LanguageType.h"

namespace stage {

class Application {
public:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The one instance, or nullptr before it is constructed and after it is gone.
    static Application* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() { }
    virtual void applicationWillEnterForeground() { }

    // Launches the app; false when the launch failed.
    bool run();

    // Host entry points. A repeated call, or a return to the foreground without a
    // trip to the background, is ignored: the app hears each change once.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_inBackground; }

    // Set by the host (the device setting, or --lang on the desktop); English until then.
    LanguageType getCurrentLanguage() const;
    static void setCurrentLanguage(LanguageType language);
    // The same value with no application object (before the launch, in tests).
    static LanguageType currentLanguage();

protected:
    Application();

private:
    bool m_inBackground = false;
};

} // namespace stage
