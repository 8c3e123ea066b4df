#pragma once

// QUtils: small app-wide helpers. The start-up observer behaviour lives in the app
// shell, in a class built on this one.
//
//   std::string key = QUtils::getStringKeyIdForProgram("PROGRAM_DETAILS", 1);
//   // "PROGRAM_DETAILS_VEL"

#include "stage/Create.h"
#include "stage/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QUtils : public stage::Ref {
    STAGE_CREATABLE
public:
    static QUtils* create() { return stage::create<QUtils>(); }

    // The key with the suffix of the plan type: "_VEL" (1), "_10K" (2), "_5K" (any
    // other). A type of -1 means the plan the workout engine currently runs.
    static std::string getStringKeyIdForProgram(std::string_view key, int type = -1);

    // When the music library's last-modified stamp (as the host music facade reports
    // it) differs from the stored one, or none is stored, the stored choice falls back
    // to no music and the new stamp is kept: the stored artist and playlist point into
    // a library that has changed. Does nothing without a store.
    static void checkMusicLibraryState(const std::optional<std::string>& libraryStamp);

    // The workout engine tells which plan it runs; until it does, plan 1.
    using ProgramTypeSource = std::function<int()>;
    static void setCurrentProgramTypeSource(ProgramTypeSource source);
    static int currentProgramType();

protected:
    QUtils() = default;
    virtual bool init() { return true; }
};
