/*
 * Runs the whole app for the program without a subcommand, then logs what its start-up did. runApp
 * checks the seconds, starts an AppSession, drives it with a DesktopLoop over the session's
 * window, and afterwards takes the start-up report from the app delegate. The report has to be
 * read while the session is alive, because the session's destructor shuts the app down. Store and
 * log messages go to stderr, the full report to the diagnostic log.
 */
#include "AppCommand.h"

#include "AppSession.h"
#include "DesktopLoop.h"
#include "DesktopOptions.h"

#include "app/AppDelegate.h"
#include "app/AppStart.h"
#include "data/DAO.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/HostLog.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/exports/Callbacks.h"
#include "host/exports/StageRenderer.h"
#include "screens/Screens.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/LanguageType.h"
#include "stage/Log.h"
#include "stage/Scene.h"
#include "window/Window.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <memory>
#include <typeinfo>

namespace {

// A day: longer than any use of a run that stops by itself.
constexpr double MaxSeconds = 86400;

// type.name() is the compiler's mangled form, such as "8MainMenu"; demangling gives "MainMenu". If
// that fails, the mangled name is returned instead.
std::string className(const void* object, const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the pointer frees it with std::free, not
    // delete. The returned string is a copy made before that.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// "Scene [MainMenu, FBPopupController #10]": what a user would see on screen.
std::string describeScene(stage::Scene* scene)
{
    if (!scene)
        return "none";
    // typeid of the dereferenced pointer gives the object's own class, not stage::Scene, as long
    // as the class has virtual functions.
    std::string text = className(scene, typeid(*scene));
    std::string children;
    for (const auto& child : scene->getChildren()) {
        children += children.empty() ? "" : ", ";
        children += className(child.get(), typeid(*child));
        // Only a child with a tag of its own gets the " #10" suffix; the invalid tag means none
        // was set.
        if (child->getTag() != stage::Node::kInvalidTag)
            children += " #" + std::to_string(child->getTag());
    }
    return text + " [" + (children.empty() ? "empty" : children) + "]";
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : ", ") + item;
    // An empty list reads "none", so a report line never ends in a blank.
    return text.empty() ? "none" : text;
}

const char* policyName(stage::ResolutionPolicy policy)
{
    switch (policy) {
    case stage::ResolutionPolicy::NoBorder: return "no border";
    case stage::ResolutionPolicy::ShowAll: return "show all";
    case stage::ResolutionPolicy::ExactFit: return "exact fit";
    case stage::ResolutionPolicy::FixedWidth: return "fixed width";
    case stage::ResolutionPolicy::FixedHeight: return "fixed height";
    }
    // Reached only by a value outside the cases. Without a default case, a compiler that checks
    // switches can point out an enumerator added later.
    return "?";
}

void printReport(const StartupReport& r, const desktop::DesktopHostConfig& config, double seconds, bool windowed)
{
    const std::string& dataDirectory = config.dataDirectory;
    stage::log("velora %s: the app ran %.2f simulated seconds %s", VELORA_VERSION, seconds,
               windowed ? "in a window" : "headless");
    // Classes 1 and 2 have their own names; every other value is printed as xhdpi, with the number
    // beside it.
    stage::log("velora: frame: %.0f x %.0f pixels, screen class %d (%s)", r.frameSize.width, r.frameSize.height,
               r.screenClass,
               r.screenClass == 1   ? "mdpi"
               : r.screenClass == 2 ? "hdpi"
                                    : "xhdpi");
    stage::log("velora: design: %.0f x %.0f, %s, content scale %g", r.designSize.width, r.designSize.height,
               policyName(r.policy), r.contentScaleFactor);
    stage::log("velora: search paths: %s", joined(r.searchPaths).c_str());
    stage::log("velora: language: %s", config.language.c_str());
    stage::log("velora: data directory: %s", dataDirectory.c_str());
    // The lines in the else branch describe work done after the start-up wait, so a run that ends
    // earlier logs only this one about provisioning.
    if (!r.postProcessFinished) {
        stage::log("velora: provisioning: not yet (the start-up waits 3 seconds)");
    } else {
        stage::log("velora: provisioning: copied %s; kept %s", joined(r.copiedFiles).c_str(),
                   joined(r.keptFiles).c_str());
        stage::log("velora: store: %s", storeStatusName(r.store));
        // A negative count stands for no store to count in; 0 is a real count and is printed.
        if (r.appRuns >= 0)
            stage::log("velora: app runs: %d", r.appRuns);
        else
            stage::log("velora: app runs: unknown (no store)");
        stage::log("velora: first start: %s", r.firstStart ? "yes" : "no");
        // A popup that was shown wins. Otherwise a first start means it is still to come, and a
        // later start means it is not due.
        stage::log("velora: welcome popup: %s", r.welcomePopupShown ? "shown"
                                                : r.firstStart      ? "not built yet"
                                                                    : "not shown");
        // A log id above 0 marks a workout that was recovered; 0 or less prints nothing.
        if (r.recoveredLogId > 0)
            stage::log("velora: interrupted workout: stored as log %d, %d s, %.0f%% completed", r.recoveredLogId,
                       r.recoveredSeconds, r.recoveredPercent);
        for (int tag : r.noticesShown)
            stage::log("velora: notice shown: #%d", tag);
    }
    stage::log("velora: running scene: %s",
               describeScene(stage::Director::sharedDirector()->getRunningScene()).c_str());
}

} // namespace

void addAppOptions(CLI::App& app, AppOptions& options)
{
    // The callback runs only when the flag is on the command line, so an explicit "--seconds 4"
    // differs from the default 4: in a window the first stops after 4 seconds, the second runs
    // until closed.
    app.add_option("--seconds", options.seconds,
                   "Seconds to run, above 0 and up to 86400: headless, simulated seconds (default 4); in a window, "
                   "until closed unless given")
        ->capture_default_str()
        ->each([&options](const std::string&) { options.secondsGiven = true; });
}

int runApp(const AppOptions& options)
{
    // Written as a negation so that NaN is refused too, since NaN > 0 is false. 86400 itself is
    // accepted.
    if (!(options.seconds > 0) || options.seconds > MaxSeconds)
        throw OptionError("--seconds " + rangeNumber(options.seconds)
                          + ": give the seconds to run, above 0 and at most 86400 (a day)");
    // Declared before the loop, so it is destroyed after it: the loop keeps a plain pointer to the
    // session's window.
    AppSession session;
    session.start(options.session);

    DesktopLoop loop(session.window());
    // -1 runs until the window closes or the app ends. Headless there is nothing to close, so the
    // seconds apply even when not given.
    double ran = loop.run(session.window() && !options.secondsGiven ? -1 : options.seconds);

    AppDelegate* app = AppStart::application();
    int code = 0;
    if (!app) {
        std::fprintf(stderr, "velora: the app did not start\n");
        code = 1;
    } else {
        const StartupReport& report = app->getStartupReport();
        // These messages do not change the exit code: an app that started without a store still
        // returns 0.
        if (!report.storeMessage.empty())
            std::fprintf(stderr, "velora: %s\n", report.storeMessage.c_str());
        if (!report.logRepair.empty())
            std::fprintf(stderr, "velora: %s\n", report.logRepair.c_str());
        // Developer detail: in the log (--log, --verbose), not in the user's output.
        printReport(report, session.config(), ran, session.window() != nullptr);
    }
    return code;
}
