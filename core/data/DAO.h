#pragma once

// DAO: the store. One process-wide object over the three database files of the
// writable folder (plan and tips read-only, the user's log read-write); it appears
// once all three files exist and lives until the process ends. Every query of the
// app is one of its operations, each preparing its statement anew.
//
// Operations marked guarded report a database error to the diagnostic log
// ("Exception Occured" and a file/line/error report) and return the stated default;
// the others throw DatabaseError to their caller.
//
//   if (DAO* dao = DAO::sharedObject()) {
//       if (dao->isGpsOn()) ...
//       dao->saveTraining(log);                // log and its stages get their ids
//   }

#include "data/AchievmentTypes.h"
#include "data/CurMusicType.h"
#include "data/Forward.h"
#include "data/SaveOutcome.h"
#include "data/ProfileSettings.h"
#include "data/SocialNetworksTypes.h"
#include "stage/LanguageType.h"

#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

class DAO {
public:
    // The store, or nullptr while any of the three files is missing from the
    // writable folder (asked again on the next call) or cannot be opened.
    static DAO* sharedObject();
    // Forgets the store, closing its files, so tests can start over on another folder.
    static void resetForTests();
    // Closes the store's files; the next sharedObject() opens them again (after the
    // log file was replaced).
    static void closeShared();
    // How long a connection opened afterwards waits for another program's lock (3 s
    // unless set); tests shorten it.
    static void setBusyTimeout(int milliseconds);

    DAO(const DAO&) = delete;
    DAO& operator=(const DAO&) = delete;
    ~DAO();

    // User profile (all guarded; flag readers default to true, Facebook autopost to false).
    int getAppRuns();
    void increaseAppRuns();
    bool isMapShare();
    void setMapShare(bool share);
    bool isFacebookAutopost();
    void setFacebookAutopost(bool autopost);
    bool isRatedApp();
    void setRatedApp();
    bool isCongratsShown();
    void setCongratsShown();
    // The same stored flag as the congratulations flag.
    bool isSuggestedAutopost();
    void setSuggestedAutopost();
    bool isMPointsCenterSuggested();
    void setMPointsCenterSuggested();
    bool isOutdoor();
    void setOutdoor(bool outdoor);
    bool isGpsOn();
    void setGpsOn(bool on);
    int getVolumeLevel(); // 1 by default
    void setVolumeLevel(int level);
    // A stored -1 asks the device locale once and stores the answer.
    bool isMetricSystem();
    void setMetricSystem(bool metric);
    // Outdoor, GPS, volume and units are read from the log once and then answered
    // from memory; each setter writes through (a failed write forgets the value, so
    // the next read asks the log again). Forgets what is held: the log is the
    // source again (used after deleting all logs).
    void reloadProfile();
    // Values for this run only: the readers answer them, nothing is stored, and
    // clearing them brings back the stored ones. Setting a value for real drops
    // its override.
    void setRunOnlyOutdoor(std::optional<bool> outdoor);
    void setRunOnlyMetricSystem(std::optional<bool> metric);
    // getMusicState answers this choice (the rest of the stored state stays).
    void setRunOnlyMusicChoice(std::optional<CurMusicType> choice);
    void clearRunOnlySettings();

    // Music choice (guarded).
    QMusicState* getMusicState(); // never null
    void updateCurrentMusicState(CurMusicType state);
    void setShuffleAlbum(bool shuffle);
    void updatePlayListValues(QMusicState* state);
    void updateArtistValues(QMusicState* state);
    std::optional<std::string> getLastMusicLibraryModifiedDate();
    void resetMusicSettings(const std::optional<std::string>& modified);

    // Facebook profile (guarded). A value that is none is stored as NULL.
    void updateFbProfile(const std::optional<std::string>& id, const std::optional<std::string>& name,
                         const std::optional<std::string>& email, const std::optional<std::string>& birthday);
    std::optional<std::string> getFbName();

    // Plan (not guarded).
    QTraining* getTraining(int trainingType, int sequenceNum);
    QTraining* getTrainingById(int trainingId);
    int getTrainingCountForTrainingType(int trainingType);
    int getMaxSequenceCountForProgram(int trainingType);
    // Null for a plan day without stages.
    stage::Array<QTrainingExercise>* getExercisesForTraining(int trainingId);
    int getSoundIdForType(int soundType);

    // Tips. The two *Exercises lists are guarded and never null; the rest are not guarded.
    stage::Array<QTraining>* getAvailableTipsExercises(int trainingType);
    stage::Array<QTraining>* getUnAvailableTipsExercises(int trainingType);
    stage::Array<QTip>* getAvailableTipsHeaders(int trainingType);
    stage::Array<QTip>* getUnAvailableTipsHeaders(int trainingType);
    stage::Array<QTip>* getTipsForWorkout(int trainingId);
    void setQuoteForTip(QTip* tip);
    // The tips table of a device language: "en" for any language without its own.
    static const char* tipsTableForLanguage(stage::LanguageType language);

    // Workout log.
    // Guarded; returns what it stored of the workout.
    SaveOutcome saveTraining(QTrainingLog* log);
    stage::Array<QTrainingLog>* getAllTrainingLogs(); // not guarded
    QTrainingLog* getShortQTrainingLog(int logId); // guarded
    QTrainingLog* getFullQTrainingLog(int logId); // guarded
    stage::Array<QTrainingLog>* getNotSharedLogsForNetwork(SocialNetworksTypes network); // guarded
    int getSumDistanceForAllLogs(); // guarded
    int getSumDurationForAllLogs(); // guarded
    std::vector<int> getCompletedExercises(); // guarded
    int getLastCompletedSequenceNumForTrainingWithType(int trainingType); // -1 when none
    int getNumberOfCompletedTrainings(int trainingType);
    int getNumberOfCompletedTrainings();
    int getTotalLogsCountWithDeleted();
    // Ids of the workouts stamped at or after since (all when none, those without a
    // time stamp last), oldest first; the deleted ones too when asked (guarded; empty
    // on an error).
    std::vector<int> getTrainingLogIds(std::optional<double> since, bool includeDeleted);
    // Ids of the workouts stored without a time stamp (guarded; empty on an error).
    std::vector<int> getUndatedTrainingLogIds();
    // The visible workouts newest first in one query, each handed over as it is
    // read (no objects made for a long history); a missing time stamp reads as NaN
    // (not guarded).
    void forEachHistoryTrainingLog(const std::function<void(int id, int trainingId, double timeStamp, int duration,
                                                            int distance, double percentCompleted)>& visit);
    // One read transaction over the log for a run of reads: one snapshot, no lock
    // taken per statement. endLogRead() is safe to call when none is open.
    void beginLogRead();
    void endLogRead();
    // True when a workout of that plan day with that time stamp is stored, deleted
    // or not (guarded; false on an error).
    bool hasTrainingLog(int trainingId, double timeStamp);
    // True when a workout kept by the journal with this key was stored.
    bool hasJournaledWorkout(const std::string& journalKey);
    // True for a workout hidden by deleteTrainingLogWithId or deleteAllAchievments (guarded).
    bool isTrainingLogDeleted(int logId);
    void deleteTrainingLogWithId(int logId); // guarded
    // Removes every achievement (the workouts stay).
    void deleteAllTrainingLogs(); // guarded
    // Hides every workout (the achievements stay).
    void deleteAllAchievments(); // guarded

    // Achievements, keyed by plan day id (guarded).
    int getAchievmentForTraining(int trainingId);
    void addAchievment(int trainingId, AchievmentTypes type);
    void updateAchievment(int trainingId, AchievmentTypes type);
    bool isGoldenAchievmentShared(int trainingId);
    bool isSilverAchievmentShared(int trainingId);
    void setGoldenAchievmentShared(int trainingId);
    void setSilverAchievmentShared(int trainingId);

    // Connected services and published workouts (guarded).
    bool isSocialNetworkAuthorized(SocialNetworksTypes network);
    void setSocialNetworkAuthorized(SocialNetworksTypes network);
    void deleteSocialNetworkAuthorized(SocialNetworksTypes network);
    bool isLogSocialShared(int logId, SocialNetworksTypes network);
    void setLogSocialShared(int logId, SocialNetworksTypes network);

    // The maker's other apps (guarded).
    void addNewMoreApp(const std::string& appId);
    int getCountOfUnViewedMoreApps();
    int getCountOfMoreApps();
    void setMoreAppsViewed();

    // Whether a workout could be stored now: takes the log's write lock and writes
    // a row without changing it, then undoes it. Why not (read-only, locked by
    // another program, no room for the journal) in words; nullopt when it can.
    std::optional<std::string> checkWritable();

    // Makes the log connection refuse writes, as a read-only file does. Tests use it
    // where file permissions do not bind (running as root).
    void setLogReadOnlyForTests(bool readOnly);

private:
    DAO(std::unique_ptr<SQLite::Database> plan, std::unique_ptr<SQLite::Database> tips,
        std::unique_ptr<SQLite::Database> log);
    static std::unique_ptr<DAO> open(const std::string& folder);

    // Flag reader: true only when the last row read holds 1; fallback without a row.
    bool readFlag(const char* sql, bool fallback, std::source_location where = std::source_location::current());
    // Runs a statement without values on the log connection (guarded).
    void execLog(const char* sql, std::source_location where = std::source_location::current());
    std::string tipsTable() const;
    // Inside the workout's transaction, or row by row when that was lost; counts
    // what it inserted into outcome.
    void insertWorkout(QTrainingLog* log, bool inWorkoutTransaction, SaveOutcome& outcome);
    stage::Array<QTraining>* tipsExercises(int trainingType, bool available);
    stage::Array<QTip>* tipsHeaders(stage::Array<QTip>* tips, stage::Array<QTraining>* days);

    std::unique_ptr<SQLite::Database> m_plan;
    std::unique_ptr<SQLite::Database> m_tips;
    std::unique_ptr<SQLite::Database> m_log;
    ProfileSettings m_profile;
    ProfileSettings m_runOnly;
};
