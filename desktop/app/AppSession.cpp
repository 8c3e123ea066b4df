#include "AppSession.h"

#include "CueAudio.h"
#include "MusicPlayback.h"
#include "DesktopOptions.h"

#include "app/AppStart.h"
#include "data/ConvertingUtils.h"
#include "data/DAO.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "host/Bridge.h"
#include "host/exports/Callbacks.h"
#include "host/exports/StageRenderer.h"
#include "screens/Screens.h"
#include "stage/Application.h"
#include "stage/FileUtils.h"
#include "stage/LanguageType.h"
#include "stage/Log.h"
#include "window/Window.h"
#include "window/WindowDialog.h"

#include <CLI/CLI.hpp>

void addSessionOptions(CLI::App& app, SessionOptions& options)
{
    app.add_option("--data", options.data, "Data directory, the app's writable folder (default: ~/.local/share/velora)");
    app.add_option("--frame", options.frame, "Frame size in pixels, WIDTHxHEIGHT")->capture_default_str();
    app.add_option("--lang", options.lang, "Language code (en, fr, de, it, es, pt, ru, zh, ko, ja; default: the locale)");
    app.add_flag("--headless", options.headless, "Never open a window");
    app.add_option("--host-log", options.hostLog, "Write every host call and callback to FILE as JSON lines");
    app.add_option("--log", options.log, "Write the diagnostic log to FILE");
    app.add_flag("--verbose", options.verbose, "Write the diagnostic log to stderr");
    app.add_flag("--open-links", options.openLinks,
                 "Open the store page, support, e-mail and web pages with xdg-open (always written to DATA/outbox)");
    app.add_option("--confirm", options.confirm, "Answer the host's questions (delete all logs) with yes or no")
        ->check(CLI::IsMember({"yes", "no"}));
    app.add_option("--music", options.music, "Music folder (default: the XDG music folder, ~/Music)");
}

AppSession::AppSession() = default;

AppSession::~AppSession()
{
    if (m_started) {
        AppStart::shutdown();
        host::setBackend(nullptr);
    }
    m_music.reset();
    m_audio.reset();
    m_window.reset();
    m_hostLog.uninstall();
    stage::Log::resetSink();
}

void AppSession::start(const SessionOptions& options)
{
    m_frame = parseFrame(options.frame);
    if (options.lang.empty()) {
        m_config.setLocaleFromEnvironment();
    } else {
        if (!stage::parseLanguageCode(options.lang))
            throw OptionError("--lang " + options.lang + ": not a language code (en, fr, de, it, es, pt, ru, zh, ko, ja)");
        m_config.setLocale(options.lang);
    }

    // The diagnostic log is for developers; the user gets the commands' own lines.
    if (!options.log.empty()) {
        m_logFile.open(options.log, std::ios::trunc);
        if (!m_logFile)
            throw OptionError("--log " + options.log + ": cannot write the file");
        stage::Log::setSink([this](std::string_view line) { m_logFile << line << '\n' << std::flush; });
    } else if (!options.verbose) {
        stage::Log::setSink(nullptr);
    }
    if (!options.hostLog.empty()) {
        if (!m_hostLog.open(options.hostLog))
            throw OptionError("--host-log " + options.hostLog + ": cannot write the file");
        m_hostLog.install();
        m_config.hostLog = &m_hostLog;
    }

    m_config.dataDirectory = dataDirectoryOrDefault(options.data);
    stage::FileUtils::shared().setWritablePath(m_config.dataDirectory);
    if (auto language = stage::parseLanguageCode(m_config.language))
        stage::Application::setCurrentLanguage(*language);

    m_config.openLinks = options.openLinks;
    if (!options.confirm.empty())
        m_confirm = options.confirm == "yes";
    m_config.ask = [this](const std::string& title, const std::string& confirm,
                          const std::string& cancel) -> std::optional<bool> {
        if (m_confirm)
            return m_confirm;
        return m_window ? stage::askInWindow(*m_window, title, confirm, cancel) : std::nullopt;
    };
    m_registry = host::Registry::create();
    desktop::registerDesktopHost(*m_registry, m_config);
    host::setBackend(m_registry);
    // The map's scale bar follows the unit setting.
    desktop::GpsUtilsHost::shared().setMetricSource(
        &ConvertingUtils::isMetric);
    Screens::registerAll();
    AppStart::install();
    m_started = true;

    if (!options.headless)
        m_window = stage::Window::open({"Velora", m_frame.first, m_frame.second, true});
    m_audio = std::make_unique<CueAudio>(m_window.get());
    m_music = std::make_unique<MusicPlayback>(options.music.empty() ? desktop::SoundsAndroidMusic::defaultMusicFolder()
                                                                    : std::filesystem::path(options.music),
                                              m_window != nullptr);

    // What a phone's host does: the surface is there, then the activity is active.
    exports::StageRenderer::nativeInit(m_frame.first, m_frame.second);
    exports::PlatformUtils::applicationBecameActive();
}
