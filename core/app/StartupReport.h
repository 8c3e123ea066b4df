#pragma once

// StartupReport: what the start-up found and did, kept by the application object so
// the host can say it (the desktop program prints it) and tests can check it.

#include "stage/Geometry.h"
#include "stage/ResolutionPolicy.h"

#include <string>
#include <vector>

enum class StoreStatus {
    NotChecked, // the post-start sequence has not run yet
    Ready, // all three files are in place and open
    NoWritableFolder, // the host has no writable folder
    NotProvisioned, // a file could not be copied (folder not writable, packaged file missing)
    Unreadable, // the files are there but one cannot be opened or read
};

const char* storeStatusName(StoreStatus status);

struct StartupReport {
    // Launch.
    int screenClass = 0;
    stage::Size frameSize;
    stage::Size designSize;
    stage::ResolutionPolicy policy = stage::ResolutionPolicy::ShowAll;
    float contentScaleFactor = 1;
    std::vector<std::string> searchPaths;

    // Post-start sequence.
    bool postProcessFinished = false;
    std::string writableFolder;
    std::vector<std::string> copiedFiles; // copied from the package by this start
    std::vector<std::string> keptFiles; // already there, left alone
    std::vector<std::string> missingFiles; // still missing afterwards
    StoreStatus store = StoreStatus::NotChecked;
    // One line for the user when the store is not available; empty otherwise.
    std::string storeMessage;

    // What was done to a damaged or empty log (empty: nothing), and how many of its
    // workouts were carried over into a fresh one (-1: the log was not damaged).
    std::string logRepair;
    int salvagedWorkouts = -1;
    // A workout the last run left in its journal, stored by this start (log id 0: none).
    int recoveredLogId = 0;
    double recoveredPercent = 0;
    int recoveredSeconds = 0;

    // The main menu.
    bool mainMenuShown = false;
    int appRuns = -1; // as read when the main menu opened; -1 without a store
    bool firstStart = false;
    bool welcomePopupShown = false;
    // Tags of the notices shown over the main menu.
    std::vector<int> noticesShown;
};
