/*
 * Turns the JSON plan into rows of workingdays, exercises, ex_to_tips and sounds. importPlan
 * parses the file, then walks the days in source order: for each it inserts the day row, takes its
 * rowid and ties the expanded stages and the tips to it. The sounds follow after the last day. All
 * inserts share one transaction, so an error on the way leaves none of them. Checks on the content
 * fail through one helper that puts the file name in front of the message.
 */
#include "Importers.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace makedb {

namespace {

using nlohmann::json;

// Stage kinds as stored in exercises.exercise_type; the cue kind of a stage equals
// its stage kind.
const std::map<std::string, int> kStageKinds = {
    {"warmup", 0}, {"jog", 1}, {"walk", 2}, {"cooldown", 3}, {"run", 4},
};

// importPlan looks up a stage's text here with at(), so a kind added to kStageKinds needs an entry
// here as well.
const std::map<int, std::string> kStageDescriptions = {
    {0, "Brisk walk"}, {1, "Jog"}, {2, "Walk"}, {3, "Cool-down walk"}, {4, "Run"},
};

struct Stage {
    int kind;
    int seconds;
};

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what)
{
    throw std::runtime_error(file.string() + ": " + what);
}

json readJson(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    try {
        // The null argument is the unused parser callback, and true makes a syntax error throw,
        // which the handler below turns into a message with the file name.
        return json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        fail(file, e.what());
    }
}

int positiveInt(const json& value, const std::filesystem::path& file, const std::string& what)
{
    // A number written as 3.0 is a float to the parser and is refused too. Comparing as long long
    // against the upper limit keeps the int conversion below from overflowing.
    if (!value.is_number_integer() || value.get<long long>() <= 0 || value.get<long long>() > 1000000)
        fail(file, what + " must be a positive whole number");
    return value.get<int>();
}

Stage parseStage(const json& entry, const std::filesystem::path& file, const std::string& where)
{
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string())
        fail(file, where + ": a stage is [\"kind\", seconds]");
    auto kind = kStageKinds.find(entry[0].get<std::string>());
    if (kind == kStageKinds.end())
        fail(file, where + ": unknown stage kind \"" + entry[0].get<std::string>() + "\"");
    return {kind->second, positiveInt(entry[1], file, where + ": seconds")};
}

// A day's stages: the warm-up, its blocks of repeated intervals, the cool-down.
std::vector<Stage> expandDay(const json& day, const json& plan, const std::filesystem::path& file,
                             const std::string& where)
{
    std::vector<Stage> stages;
    stages.push_back({0, positiveInt(plan.at("warmupSeconds"), file, "warmupSeconds")});
    if (!day.contains("blocks") || !day["blocks"].is_array() || day["blocks"].empty())
        fail(file, where + ": blocks missing");
    for (const auto& block : day["blocks"]) {
        int repeat = block.contains("repeat") ? positiveInt(block["repeat"], file, where + ": repeat") : 1;
        if (!block.contains("stages") || !block["stages"].is_array() || block["stages"].empty())
            fail(file, where + ": a block needs stages");
        std::vector<Stage> pattern;
        for (const auto& entry : block["stages"])
            pattern.push_back(parseStage(entry, file, where));
        // A block with repeat 3 and the stages jog 60 and walk 90 adds six entries, so with the
        // warm-up and cool-down a day of that one block has eight stages.
        for (int i = 0; i < repeat; ++i)
            stages.insert(stages.end(), pattern.begin(), pattern.end());
    }
    stages.push_back({3, positiveInt(plan.at("cooldownSeconds"), file, "cooldownSeconds")});
    return stages;
}

} // namespace

void importPlan(SQLite::Database& db, const std::filesystem::path& file)
{
    json plan = readJson(file);
    try {
        int trainingType = plan.at("trainingType").get<int>();
        const json& days = plan.at("days");
        if (!days.is_array() || days.empty())
            fail(file, "days missing");

        // Rolled back by its destructor unless commit is reached, so a throw below undoes the rows
        // already inserted.
        SQLite::Transaction transaction(db);
        SQLite::Statement insertDay(
            db,
            "INSERT INTO workingdays(week, day, sequencenum, shortdesc, trainingtype, tip_id, quoute_id, achieve_id) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        SQLite::Statement insertStage(
            db,
            "INSERT INTO exercises(training_id, exercise_type, sequence_num, duration, distance, repeats, short_desc, soundGroup) "
            "VALUES (?, ?, ?, ?, 0, 1, ?, ?)");
        SQLite::Statement insertTip(db, "INSERT INTO ex_to_tips(work_id, tip_id, sequence) VALUES (?, ?, ?)");

        std::set<std::pair<int, int>> seen;
        int sequence = 0;
        for (const auto& day : days) {
            // The position in the file counted from 1, not the day's own week and day values.
            std::string where = "day " + std::to_string(sequence + 1);
            int week = positiveInt(day.at("week"), file, where + ": week");
            int dayOfWeek = positiveInt(day.at("day"), file, where + ": day");
            if (!seen.insert({week, dayOfWeek}).second)
                fail(file, where + ": week and day repeated");
            const json& tips = day.at("tips");
            if (!tips.is_array() || tips.empty() || tips.size() > 3)
                fail(file, where + ": one to three tips");

            // SQLite refuses new bindings on a statement that has been stepped until it is reset.
            insertDay.reset();
            // The source counts weeks and days from 1, the table from 0: week 2, day 3 as the
            // fourth entry is stored as 1, 2 and sequencenum 3, with achieve_id 4.
            insertDay.bind(1, week - 1);
            insertDay.bind(2, dayOfWeek - 1);
            insertDay.bind(3, sequence);
            insertDay.bind(4, day.at("desc").get<std::string>());
            insertDay.bind(5, trainingType);
            // The first tip goes into the day row and again into ex_to_tips below, with sequence
            // 0.
            insertDay.bind(6, positiveInt(tips[0], file, where + ": tip"));
            insertDay.bind(7, positiveInt(day.at("quote"), file, where + ": quote"));
            insertDay.bind(8, sequence + 1);
            insertDay.exec();
            // Read before the stage inserts, as each of those changes the last rowid.
            std::int64_t dayId = db.getLastInsertRowid();

            int stageNumber = 0;
            for (const Stage& stage : expandDay(day, plan, file, where)) {
                insertStage.reset();
                insertStage.bind(1, dayId);
                insertStage.bind(2, stage.kind);
                insertStage.bind(3, stageNumber++);
                insertStage.bind(4, stage.seconds);
                insertStage.bind(5, kStageDescriptions.at(stage.kind));
                insertStage.bind(6, stage.kind);
                insertStage.exec();
            }
            int tipOrder = 0;
            for (const auto& tip : tips) {
                insertTip.reset();
                insertTip.bind(1, dayId);
                insertTip.bind(2, positiveInt(tip, file, where + ": tip"));
                insertTip.bind(3, tipOrder++);
                insertTip.exec();
            }
            ++sequence;
        }

        SQLite::Statement insertSound(db, "INSERT INTO sounds(action_id, sound_id) VALUES (?, ?)");
        for (const auto& group : plan.at("sounds")) {
            int kind = group.at("kind").get<int>();
            const json& recordings = group.at("recordings");
            if (!recordings.is_array() || recordings.empty())
                fail(file, "sounds of kind " + std::to_string(kind) + ": no recordings");
            for (const auto& recording : recordings) {
                insertSound.reset();
                insertSound.bind(1, kind);
                insertSound.bind(2, positiveInt(recording, file, "sound id"));
                insertSound.exec();
            }
        }
        transaction.commit();
    } catch (const json::exception& e) {
        // Missing keys and wrong types in the plan arrive here from at() and get(). What fail
        // throws is a plain std::runtime_error, which neither handler matches, so its message is
        // not prefixed twice.
        fail(file, e.what());
    } catch (const SQLite::Exception& e) {
        fail(file, e.what());
    }
}

} // namespace makedb
