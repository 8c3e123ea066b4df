/*
 * Answers which plan is running through a replaceable callback, picks text-key suffixes from that
 * answer, and compares library stamps to decide whether the music choice is reset.
 */
#include "data/QUtils.h"

#include "data/DAO.h"
#include "data/TrainingTypes.h"

namespace {

// A function-local static is built on first use, so a source can be registered even while other
// globals are still being initialised.
QUtils::ProgramTypeSource& programTypeSource()
{
    static QUtils::ProgramTypeSource source;
    return source;
}

} // namespace

void QUtils::setCurrentProgramTypeSource(ProgramTypeSource source) { programTypeSource() = std::move(source); }

int QUtils::currentProgramType()
{
    auto& source = programTypeSource();
    return source ? source() : TrainingTypeVelora;
}

std::string QUtils::getStringKeyIdForProgram(std::string_view key, int type)
{
    // Resolved before the suffix is chosen, since -1 itself would end up as "_5K".
    if (type == -1)
        type = currentProgramType();
    const char* suffix = type == TrainingTypeVelora ? "_VEL" : type == TrainingType10K ? "_10K" : "_5K";
    return std::string(key) + suffix;
}

void QUtils::checkMusicLibraryState(const std::optional<std::string>& libraryStamp)
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return;
    auto stored = dao->getLastMusicLibraryModifiedDate();
    // Both stamps must be present and equal to keep the choice; two absent stamps do not count as
    // a match and lead to a reset.
    if (stored && libraryStamp && *stored == *libraryStamp)
        return;
    dao->resetMusicSettings(libraryStamp);
}
