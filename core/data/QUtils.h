#pragma once

// QUtils: small app-wide helpers. The start-up observer behaviour lives in the app
// shell, in a class built on this one.
//
//   std::string key = QUtils::getStringKeyIdForProgram("PROGRAM_DETAILS", 1);
//   // "PROGRAM_DETAILS_VEL"

#include "stage/Create.h"
#include "stage/Ref.h"

#include <functional>
#include <string>
#include <string_view>

class QUtils : public stage::Ref {
    STAGE_CREATABLE
public:
    static QUtils* create() { return stage::create<QUtils>(); }

    // The key with the suffix of the plan type: "_VEL" (1), "_10K" (2), "_5K" (any
    // other). A type of -1 means the plan the workout engine currently runs.
    static std::string getStringKeyIdForProgram(std::string_view key, int type = -1);

    // The workout engine tells which plan it runs; until it does, plan 1.
    using ProgramTypeSource = std::function<int()>;
    static void setCurrentProgramTypeSource(ProgramTypeSource source);
    static int currentProgramType();

protected:
    QUtils() = default;
    virtual bool init() { return true; }
};
