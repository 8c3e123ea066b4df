/*
 * Starts the real app for one command and takes it down again. start() parses the frame and the
 * gpsd endpoint, begins the shared desktop start-up, connects the host's questions and positions,
 * installs the app, and then sends the calls that make it active. The destructor undoes this in an
 * order that keeps the window alive until the app and the audio are gone.
 */
#include "AppSession.h"

#include "CueAudio.h"
#include "MusicPlayback.h"
#include "DesktopLoop.h"
#include "DesktopOptions.h"

#include "app/AppStart.h"
#include "data/ConvertingUtils.h"
#include "data/DAO.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/GpsdFeed.h"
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

#include <cstdio>

namespace {
// How long the start waits for gpsd's first answer before saying it has none.
constexpr double GpsdAnswerSeconds = 2.0;
} // namespace

AppSession::AppSession() = default;

AppSession::~AppSession()
{
    // start() can throw half way, and the destructor still runs then; the flags make it undo only
    // the steps that were reached.
    if (m_started)
        AppStart::shutdown();
    if (m_live) {
        desktop::GpsUtilsHost::shared().setLiveSource(std::nullopt);
        DesktopLoop::setRealTime(false);
    }
    // CueAudio was given the window's pointer, so it is released before the window.
    m_music.reset();
    m_audio.reset();
    m_window.reset();
}

void AppSession::start(const SessionOptions& options)
{
    // Frame and endpoint are parsed first, so a bad one throws before the start-up has begun.
    m_frame = parseFrame(options.frame);
    std::optional<desktop::GpsdEndpoint> gpsd;
    if (!options.gps.empty()) {
        std::string error;
        gpsd = desktop::GpsdEndpoint::parse(options.gps, error);
        if (!gpsd)
            throw OptionError(error);
    }
    m_start.begin(options);
    desktop::DesktopHostConfig& config = m_start.config();
    config.openLinks = options.openLinks;
    // "yes" answers yes and any other text answers no. Empty leaves the question to the window.
    if (!options.confirm.empty())
        m_confirm = options.confirm == "yes";
    // The lambda reads m_confirm and m_window at each question, so it sees a window opened later
    // and an answer changed by setConfirmAnswer. It holds this, so the session must outlive the
    // questions.
    config.ask = [this](const std::string& title, const std::string& confirm,
                        const std::string& cancel) -> std::optional<bool> {
        if (m_confirm)
            return m_confirm;
        return m_window ? stage::askInWindow(*m_window, title, confirm, cancel) : std::nullopt;
    };
    // The map's scale bar follows the unit setting.
    desktop::GpsUtilsHost::shared().setMetricSource(&ConvertingUtils::isMetric);
    if (!options.headless)
        m_window = openWindowOrFail("Velora", m_frame);
    if (gpsd) {
        auto source = std::make_shared<desktop::GpsdSource>(*gpsd);
        source->start();
        // No answer within 2 seconds only prints a line; the start goes on and the feed is
        // installed all the same.
        if (!source->waitForAnswer(GpsdAnswerSeconds))
            std::fprintf(stderr, "velora: gpsd at %s does not answer: workouts run without positions until it does\n",
                         gpsd->text().c_str());
        desktop::GpsdFeed::install(std::make_shared<desktop::GpsdFeed>(
            std::move(source), [](const std::string& line) { std::fprintf(stderr, "velora: %s\n", line.c_str()); }));
        // A receiver reports where the runner is now, so even headless the app
        // keeps to real time.
        DesktopLoop::setRealTime(true);
        m_live = true;
    }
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
