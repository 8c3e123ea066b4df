#include "AppCommand.h"

#include "CueAudio.h"
#include "DataDirectory.h"
#include "DesktopLoop.h"

#include "app/AppDelegate.h"
#include "app/AppStart.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/HostLog.h"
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
#include "AccountCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <memory>
#include <typeinfo>

namespace {

struct BadOption {
    std::string message;
};

std::pair<int, int> parseFrame(const std::string& text)
{
    int width = 0, height = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 1 || height < 1
        || width > 8192 || height > 8192)
        throw BadOption{"--frame " + text + ": give the frame in pixels as WIDTHxHEIGHT, e.g. 480x800"};
    return {width, height};
}

std::string className(const void* object, const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// "Scene [MainMenu, FBPopupController #10]": what a user would see on screen.
std::string describeScene(stage::Scene* scene)
{
    if (!scene)
        return "none";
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
    if (!r.postProcessFinished) {
        std::printf("provisioning: not yet (the start-up waits 3 seconds)\n");
    } else {
        std::printf("provisioning: copied %s; kept %s\n", joined(r.copiedFiles).c_str(), joined(r.keptFiles).c_str());
        std::printf("store: %s\n", storeStatusName(r.store));
        if (r.appRuns >= 0)
            std::printf("app runs: %d\n", r.appRuns);
        else
            std::printf("app runs: unknown (no store)\n");
        std::printf("first start: %s\n", r.firstStart ? "yes" : "no");
        std::printf("welcome popup: %s\n", r.welcomePopupShown ? "shown"
                                           : r.firstStart    ? "not built yet"
                                                             : "not shown");
    }
    std::printf("running scene: %s\n", describeScene(stage::Director::sharedDirector()->getRunningScene()).c_str());
}

} // namespace

void addAppOptions(CLI::App& app, AppOptions& options)
{
    app.add_option("--data", options.data, "Data directory, the app's writable folder (default: ~/.local/share/velora)");
    app.add_option("--frame", options.frame, "Frame size in pixels, WIDTHxHEIGHT")->capture_default_str();
    app.add_option("--lang", options.lang, "Language code (en, fr, de, it, es, pt, ru, zh, ko, ja; default: the locale)");
    app.add_option("--seconds", options.seconds,
                   "Seconds to run: headless, simulated seconds (default 4); in a window, until closed unless given")
        ->capture_default_str()
        ->each([&options](const std::string&) { options.secondsGiven = true; });
    app.add_flag("--headless", options.headless, "Never open a window");
    app.add_option("--host-log", options.hostLog, "Write every host call and callback to FILE as JSON lines");
    app.add_option("--log", options.log, "Write the diagnostic log to FILE");
    app.add_flag("--verbose", options.verbose, "Write the diagnostic log to stderr");
}

int runApp(const AppOptions& options)
{
    std::pair<int, int> frame;
    desktop::DesktopHostConfig config;
    try {
        frame = parseFrame(options.frame);
        if (!(options.seconds > 0) || options.seconds > 86400)
            throw BadOption{"--seconds: give the simulated seconds to run, above 0"};
        if (options.lang.empty()) {
            config.setLocaleFromEnvironment();
        } else {
            if (!stage::parseLanguageCode(options.lang))
                throw BadOption{"--lang " + options.lang + ": not a language code (en, fr, de, it, es, pt, ru, zh, ko, ja)"};
            config.setLocale(options.lang);
        }
    } catch (const BadOption& e) {
        std::fprintf(stderr, "velora: %s\n", e.message.c_str());
        return 2;
    }

    // The diagnostic log is for developers; the user gets the few lines below.
    std::ofstream logFile;
    if (!options.log.empty()) {
        logFile.open(options.log, std::ios::trunc);
        if (!logFile) {
            std::fprintf(stderr, "velora: --log %s: cannot write the file\n", options.log.c_str());
            return 2;
        }
        stage::Log::setSink([&logFile](std::string_view line) { logFile << line << '\n' << std::flush; });
    } else if (!options.verbose) {
        stage::Log::setSink(nullptr);
    }

    desktop::HostLog hostLog;
    if (!options.hostLog.empty()) {
        if (!hostLog.open(options.hostLog)) {
            std::fprintf(stderr, "velora: --host-log %s: cannot write the file\n", options.hostLog.c_str());
            return 2;
        }
        hostLog.install();
        config.hostLog = &hostLog;
    }

    config.dataDirectory = options.data.empty() ? defaultDataDirectory() : options.data;
    stage::FileUtils::shared().setWritablePath(config.dataDirectory);
    if (auto language = stage::parseLanguageCode(config.language))
        stage::Application::setCurrentLanguage(*language);

    stage::RefPtr<host::Registry> registry = host::Registry::create();
    desktop::registerDesktopHost(*registry, config);
    host::setBackend(registry);

    Screens::registerAll();
    AppStart::install();

    std::unique_ptr<stage::Window> window;
    if (!options.headless)
        window = stage::Window::open({"Velora", frame.first, frame.second, true});
    if (window)
        installWindowLoginPrompt();
    CueAudio audio(window.get());

    // What a phone's host does: the surface is there, then the activity is active.
    exports::StageRenderer::nativeInit(frame.first, frame.second);
    exports::PlatformUtils::applicationBecameActive();

    DesktopLoop loop(window.get());
    double ran = loop.run(window && !options.secondsGiven ? -1 : options.seconds);

    AppDelegate* app = AppStart::application();
    int code = 0;
    if (!app) {
        std::fprintf(stderr, "velora: the app did not start\n");
        code = 1;
    } else {
        const StartupReport& report = app->getStartupReport();
        if (!report.storeMessage.empty())
            std::fprintf(stderr, "velora: %s\n", report.storeMessage.c_str());
        printReport(report, config, ran, window != nullptr);
    }

    AppStart::shutdown();
    host::setBackend(nullptr);
    hostLog.uninstall();
    stage::Log::resetSink();
    std::fflush(stdout);
    return code;
}
