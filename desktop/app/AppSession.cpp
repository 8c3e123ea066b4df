#include "AppSession.h"

#include "CueAudio.h"
#include "MusicPlayback.h"
#include "DesktopOptions.h"

#include "app/AppStart.h"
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

AppSession::AppSession() = default;

AppSession::~AppSession()
{
    if (m_started)
        AppStart::shutdown();
    m_music.reset();
    m_audio.reset();
    m_window.reset();
}

void AppSession::start(const SessionOptions& options)
{
    m_frame = parseFrame(options.frame);
    m_start.begin(options);
    desktop::DesktopHostConfig& config = m_start.config();
    config.openLinks = options.openLinks;
    if (!options.confirm.empty())
        m_confirm = options.confirm == "yes";
    config.ask = [this](const std::string& title, const std::string& confirm,
                        const std::string& cancel) -> std::optional<bool> {
        if (m_confirm)
            return m_confirm;
        return m_window ? stage::askInWindow(*m_window, title, confirm, cancel) : std::nullopt;
    };
    // The map's scale bar follows the unit setting.
    desktop::GpsUtilsHost::shared().setMetricSource(
        [] { return DAO::sharedObject() ? DAO::sharedObject()->isMetricSystem() : true; });
    if (!options.headless)
        m_window = openWindowOrFail("Velora", m_frame);
    Screens::registerAll();
    AppStart::install();
    m_started = true;

    m_audio = std::make_unique<CueAudio>(m_window.get());
    m_music = std::make_unique<MusicPlayback>(options.music.empty() ? desktop::SoundsAndroidMusic::defaultMusicFolder()
                                                                    : std::filesystem::path(options.music),
                                              m_window != nullptr);

    // What a phone's host does: the surface is there, then the activity is active.
    exports::StageRenderer::nativeInit(m_frame.first, m_frame.second);
    exports::PlatformUtils::applicationBecameActive();
}
