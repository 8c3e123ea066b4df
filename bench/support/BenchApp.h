#pragma once

// What a screen benchmark stands on: a fresh data folder provisioned with the
// packaged databases, the desktop host over it, the director's view at 480x800
// (the HDPI class) with its pictures, and every screen registered. Closing it (or
// destroying it) lets go of all of that and removes the folder.
//
//   BenchApp app;
//   if (!app.open("velora-results-bench")) state.SkipWithError("no store");

#include "desktop/host/DesktopHostConfig.h"
#include "host/Registry.h"
#include "stage/RefPtr.h"
#include "stage/View.h"

#include <filesystem>
#include <functional>

class BenchApp {
public:
    BenchApp() = default;
    ~BenchApp();
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    // name: the temporary folder's prefix; beforeTheStoreOpens may change the
    // provisioned files (the folder is given) before the store reads them. False
    // when any step fails.
    using Preparation = std::function<void(const std::filesystem::path& dir)>;
    bool open(const char* name, const Preparation& beforeTheStoreOpens = {});

    std::filesystem::path dir;
    desktop::DesktopHostConfig config;
    stage::RefPtr<host::Registry> registry;
    stage::RefPtr<stage::View> view;
};
