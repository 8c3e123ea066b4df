/*
 * Builds a small running app around a temporary folder, so that screens can be created outside the
 * real program. Opening goes from the folder to the host, the database files, the store, and
 * finally the view and screens, as each step leans on the ones before. The destructor takes this
 * down with the folder last, also after an opening that stopped halfway.
 */
#include "BenchApp.h"

#include "app/ScreenClasses.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "desktop/host/DesktopHost.h"
#include "host/Bridge.h"
#include "host/ResourceRoot.h"
#include "screens/Screens.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/SimulationClock.h"

#include <cstdlib>
#include <string>

bool BenchApp::open(const char* name, const Preparation& beforeTheStoreOpens)
{
    // mkdtemp replaces the six X characters in place, so it needs a writable string.
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return false;
    dir = pattern;
    config.dataDirectory = dir.string();
    // A fixed start time keeps what depends on the clock equal between runs.
    stage::SimulationClock::shared().reset(1700000000.0);
    registry = host::Registry::create();
    desktop::registerDesktopHost(*registry, config);
    host::setBackend(registry);
    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(host::resourceRoot());
    files.setSearchPaths({"Velora"});
    if (!DatabaseFiles::provision())
        return false;
    if (beforeTheStoreOpens) {
        beforeTheStoreOpens(dir);
        // Any store already open is dropped, so the one fetched below starts from the changed
        // files.
        DAO::resetForTests();
    }
    if (!DAO::sharedObject())
        return false;
    view = stage::View::create();
    view->setFrameSize(480, 800);
    view->setDesignResolutionSize(480, 762, ScreenClasses::policy(ScreenClasses::HDPI));
    stage::Director::sharedDirector()->setOpenGLView(view);
    // Replaces the path used for provisioning with those of the screen class.
    files.setSearchPaths(ScreenClasses::searchPaths(ScreenClasses::HDPI));
    Screens::registerAll();
    return true;
}

BenchApp::~BenchApp()
{
    stage::Director::sharedDirector()->reset();
    stage::AutoreleasePool::shared().drain();
    DAO::resetForTests();
    host::setBackend(nullptr);
    std::error_code ec;
    // The name is still empty when no folder could be made.
    if (!dir.empty())
        std::filesystem::remove_all(dir, ec);
}
