/*
 * Brings up and takes down what a command needs around its work: window, logs, language, host
 * backend and store. begin() fills m_config first, then starts the logs, and only then registers
 * the host with that configuration. openStore() relies on begin(), because it reads the data
 * folder from m_config. The destructor undoes the global settings while the members they refer to
 * still exist.
 */
#include "DesktopStart.h"

#include "DesktopOptions.h"

#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/LocalizedText.h"
#include "desktop/host/DesktopHost.h"
#include "host/Bridge.h"
#include "host/ResourceRoot.h"
#include "stage/Application.h"
#include "stage/FileUtils.h"
#include "stage/LanguageType.h"
#include "stage/Log.h"
#include "window/Window.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

std::unique_ptr<stage::Window> openWindowOrFail(const std::string& title, std::pair<int, int> frame)
{
    std::string failure;
    auto window = stage::Window::open({title, frame.first, frame.second, true}, &failure);
    // A null window with an empty failure text means there is no display; it is returned as null
    // and is no error.
    if (!window && !failure.empty()) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const std::string named = display && *display   ? std::string(" DISPLAY=") + display
                                  : wayland && *wayland ? std::string(" WAYLAND_DISPLAY=") + wayland
                                                        : "";
        throw CommandError("no window on the display" + named + ": " + failure
                           + " (give --headless to run without a window)");
    }
    return window;
}

DesktopStart::DesktopStart() = default;

DesktopStart::~DesktopStart()
{
    // The backend is cleared only if begin() reached its end, so a begin() that threw leaves the
    // global backend alone.
    if (m_begun)
        host::setBackend(nullptr);
    m_hostLog.uninstall();
    stage::Log::resetSink();
}

void DesktopStart::begin(const SessionOptions& options)
{
    std::optional<stage::LanguageType> language;
    if (!options.lang.empty()) {
        language = stage::parseLanguageCode(options.lang);
        if (!language)
            throw OptionError("--lang " + options.lang
                              + ": not a language code (en, fr, de, it, es, pt, ru, zh, ko, ja)");
        m_config.setLocale(options.lang);
    } else {
        m_config.setLocaleFromEnvironment();
        // A language from the environment that cannot be parsed is no error, unlike one from
        // --lang: the optional stays empty and the current language is left as it is.
        language = stage::parseLanguageCode(m_config.language);
    }
    m_config.dataDirectory = dataDirectoryOrDefault(options.data);

    // The diagnostic log is for developers; the user gets the commands' own lines.
    if (!options.log.empty()) {
        m_logFile.open(options.log, std::ios::trunc);
        if (!m_logFile)
            throw CommandError("--log " + options.log + ": cannot write the file");
        // The sink captures this and writes to m_logFile, so it must be replaced before the object
        // goes; the destructor does that. Each line is flushed, so the file is current even if the
        // process dies.
        stage::Log::setSink([this](std::string_view line) { m_logFile << line << '\n' << std::flush; });
    } else if (!options.verbose) {
        stage::Log::setSink(nullptr);
    }
    if (!options.hostLog.empty()) {
        if (!m_hostLog.open(options.hostLog))
            throw CommandError("--host-log " + options.hostLog + ": cannot write the file");
        m_hostLog.install();
        m_config.hostLog = &m_hostLog;
    }

    stage::FileUtils::shared().setWritablePath(m_config.dataDirectory);
    if (language) {
        stage::Application::setCurrentLanguage(*language);
        LocalizedText::setLanguage(*language);
    }
    m_registry = host::Registry::create();
    desktop::registerDesktopHost(*m_registry, m_config);
    host::setBackend(m_registry);
    m_begun = true;
}

DAO& DesktopStart::openStore()
{
    const std::string& data = m_config.dataDirectory;
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    // The result of create_directories is not used: what counts is that a folder is there
    // afterwards, whoever made it.
    if (!std::filesystem::is_directory(data, ec))
        throw CommandError("cannot use the data directory " + data);
    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(host::resourceRoot());
    files.setSearchPaths({"Velora"});
    // The repair comes before provision() and before the DAO opens the databases, so neither meets
    // the damaged log first.
    DatabaseFiles::LogRepair repair = DatabaseFiles::repairLog(static_cast<double>(std::time(nullptr)));
    if (!repair.describe().empty())
        std::printf("%s\n", repair.describe().c_str());
    if (!DatabaseFiles::provision())
        throw CommandError("cannot set up the databases in " + data + ": " + DatabaseFiles::lastProblem());
    DAO* dao = DAO::sharedObject();
    if (!dao)
        throw CommandError("cannot open the databases in " + data);
    return *dao;
}
