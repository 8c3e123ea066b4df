/*
 * Keeps a process-wide pointer to the app object and the current language, and turns the host's
 * calls into one callback per change of background state. The language sits outside the object, so
 * it can be set before the object exists.
 */
#include "stage/Application.h"

#include "stage/Log.h"

namespace stage {

namespace {
Application* g_instance = nullptr;
LanguageType g_language = LanguageType::English;
} // namespace

Application::Application()
{
    if (g_instance)
        log("Application: a second application object replaces the first");
    g_instance = this;
}

Application::~Application()
{
    // When a newer object has taken over the pointer, destroying the older one must leave it
    // registered.
    if (g_instance == this)
        g_instance = nullptr;
}

Application* Application::sharedApplication() { return g_instance; }

bool Application::run()
{
    bool launched = applicationDidFinishLaunching();
    if (!launched)
        log("Application: launch failed");
    return launched;
}

void Application::enterBackground()
{
    if (m_inBackground)
        return;
    // Changed before the callback, so isInBackground already answers true inside it.
    m_inBackground = true;
    applicationDidEnterBackground();
}

void Application::enterForeground()
{
    if (!m_inBackground)
        return;
    m_inBackground = false;
    applicationWillEnterForeground();
}

LanguageType Application::getCurrentLanguage() const { return g_language; }

void Application::setCurrentLanguage(LanguageType language) { g_language = language; }

LanguageType Application::currentLanguage() { return g_language; }

} // namespace stage
