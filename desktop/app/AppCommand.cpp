/*
 * Runs the app for a span of seconds, headless or in a window, and prints what its start-up did.
 * runApp starts an AppSession, lets DesktopLoop run on the session's window and then takes the
 * StartupReport from the AppDelegate; printReport writes it to stdout together with the running
 * scene. Errors and the messages about the store and the log repair go to stderr. The exit code is
 * 2 for refused options, 1 when there is no app after the run and 0 otherwise.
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

std::string className(const void* object, const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the deleter must be std::free and not delete.
    // If demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// "Scene [MainMenu, FBPopupController #10]": what a user would see on screen.
std::string describeScene(stage::Scene* scene)
{
    if (!scene)
        return "none";
    // typeid on a dereferenced polymorphic object gives its run-time class, so a derived scene
    // shows its own name.
    std::string text = className(scene, typeid(*scene));
    std::string children;
    for (const auto& child : scene->getChildren()) {
        children += children.empty() ? "" : ", ";
        children += className(child.get(), typeid(*child));
        if (child->getTag() != stage::Node::kInvalidTag)
            children += " #" + std::to_string(child->getTag());
    }
    return text + " [" + (children.empty() ? "empty" : children) + "]";
}

// Items "a" and "b" give "a, b"; an empty list gives "none", so that a report line does not end
// blank.
std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : ", ") + item;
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
    // Reached only for a value outside the listed policies. Without a default label, the compiler
    // can still warn when a new policy has no case.
    return "?";
}

void printReport(const StartupReport& r, const desktop::DesktopHostConfig& config, double seconds, bool windowed)
{
    const std::string& dataDirectory = config.dataDirectory;
    std::printf("velora %s: the app ran %.2f simulated seconds %s\n", VELORA_VERSION, seconds,
                windowed ? "in a window" : "headless");
    std::printf("frame: %.0f x %.0f pixels, screen class %d (%s)\n", r.frameSize.width, r.frameSize.height,
                r.screenClass, r.screenClass == 1 ? "mdpi" : r.screenClass == 2 ? "hdpi" : "xhdpi");
    std::printf("design: %.0f x %.0f, %s, content scale %g\n", r.designSize.width, r.designSize.height,
                policyName(r.policy), r.contentScaleFactor);
    std::printf("search paths: %s\n", joined(r.searchPaths).c_str());
    std::printf("language: %s\n", config.language.c_str());
    std::printf("data directory: %s\n", dataDirectory.c_str());
    // The store, run count, first start, recovery and notices are printed only once the
    // post-processing has finished; a shorter run gets this one line instead. The default run of 4
    // seconds lies past the 3-second wait named here.
    if (!r.postProcessFinished) {
        std::printf("provisioning: not yet (the start-up waits 3 seconds)\n");
    } else {
        std::printf("provisioning: copied %s; kept %s\n", joined(r.copiedFiles).c_str(), joined(r.keptFiles).c_str());
        std::printf("store: %s\n", storeStatusName(r.store));
        // A negative count stands for unknown; zero is still printed as a number.
        if (r.appRuns >= 0)
            std::printf("app runs: %d\n", r.appRuns);
        else
            std::printf("app runs: unknown (no store)\n");
        std::printf("first start: %s\n", r.firstStart ? "yes" : "no");
        // A shown popup is reported first; otherwise a first start means it is still to be built,
        // and a later start that it was not shown.
        std::printf("welcome popup: %s\n", r.welcomePopupShown ? "shown"
                                           : r.firstStart    ? "not built yet"
                                                             : "not shown");
        if (r.recoveredLogId > 0)
            std::printf("interrupted workout: stored as log %d, %d s, %.0f%% completed\n", r.recoveredLogId,
                        r.recoveredSeconds, r.recoveredPercent);
        for (int tag : r.noticesShown)
            std::printf("notice shown: #%d\n", tag);
    }
    std::printf("running scene: %s\n", describeScene(stage::Director::sharedDirector()->getRunningScene()).c_str());
}

} // namespace

void addAppOptions(CLI::App& app, AppOptions& options)
{
    addSessionOptions(app, options.session);
    // The each callback runs only for a value from the command line, so secondsGiven tells an
    // explicit --seconds 4 from the default 4. It holds options by reference, so options must
    // outlive the parse.
    app.add_option("--seconds", options.seconds,
                   "Seconds to run: headless, simulated seconds (default 4); in a window, until closed unless given")
        ->capture_default_str()
        ->each([&options](const std::string&) { options.secondsGiven = true; });
}

int runApp(const AppOptions& options)
{
    // Declared outside the try block because the loop uses its window and the report its
    // configuration until the function returns.
    AppSession session;
    try {
        // The negated comparison also refuses NaN, which a plain test for zero or less would let
        // through. The upper limit of 86400 is itself accepted.
        if (!(options.seconds > 0) || options.seconds > 86400)
            throw OptionError("--seconds: give the simulated seconds to run, above 0");
        session.start(options.session);
    } catch (const OptionError& e) {
        std::fprintf(stderr, "velora: %s\n", e.what());
        return 2;
    }

    DesktopLoop loop(session.window());
    // A window without --seconds passes -1, to run until it is closed. A headless run, or a window
    // with --seconds, passes the number: 4 for a headless run with no option.
    double ran = loop.run(session.window() && !options.secondsGiven ? -1 : options.seconds);

    AppDelegate* app = AppStart::application();
    int code = 0;
    if (!app) {
        std::fprintf(stderr, "velora: the app did not start\n");
        code = 1;
    } else {
        const StartupReport& report = app->getStartupReport();
        if (!report.storeMessage.empty())
            std::fprintf(stderr, "velora: %s\n", report.storeMessage.c_str());
        if (!report.logRepair.empty())
            std::fprintf(stderr, "velora: %s\n", report.logRepair.c_str());
        // Prints the time the loop returned and not options.seconds, which does not apply to a
        // window that runs until closed.
        printReport(report, session.config(), ran, session.window() != nullptr);
    }
    // Pushes the report out of the buffer before the session is destroyed on return.
    std::fflush(stdout);
    return code;
}
