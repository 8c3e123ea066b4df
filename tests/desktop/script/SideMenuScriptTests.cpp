// The side menu's script on a fresh data directory: every entry opens and comes
// back; the host's entries land in the outbox in order; the delete question is
// asked and, answered no, deletes nothing.

#include "ChildProgram.h"
#include "WorkoutTestBed.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(SideMenuScript, OpensEveryEntryAndComesBack)
{
    const fs::path root = testsupport::makeTempFolder("velora-side-script");
    ASSERT_FALSE(root.empty());
    const fs::path data = root / "data";
    const fs::path hostLog = root / "host.jsonl";
    auto result = testsupport::ChildProgram::run(
        VELORA_PROGRAM,
        {"script", (fs::path(VELORA_SOURCE_DIR) / "docs/scripts/side-menu.txt").string(), "--headless", "--data",
         data.string(), "--shots", (root / "shots").string(), "--host-log", hostLog.string()});
    ASSERT_EQ(result.code, 0) << result.err;

    std::vector<std::string> actions;
    // Skip on the welcome popup asks for the rewards introduction first.
    for (const char* name : {"0001-rewards.json", "0002-invite.json", "0003-rate.json", "0004-support.json"}) {
        std::ifstream in(data / "outbox/actions" / name);
        ASSERT_TRUE(in) << name;
        actions.push_back(nlohmann::json::parse(in).at("action"));
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"rewards", "invite", "rate", "support"}));

    std::ifstream log(hostLog);
    std::stringstream lines;
    lines << log.rdbuf();
    EXPECT_NE(lines.str().find("\"confirmDeletingAllLogs\""), std::string::npos);
    EXPECT_EQ(lines.str().find("\"deleteAllLogs\""), std::string::npos) << "answered no: no callback";
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

} // namespace
