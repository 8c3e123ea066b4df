#pragma once

// Shared set-up of the persistence tests: a temporary writable folder holding the
// three databases built from resources/sql, a host backend that answers the file
// and locale calls, and a fresh store for each test.

#include "SqlQuery.h"
#include "data/DAO.h"
#include "host/HostObject.h"
#include "host/Registry.h"
#include "stage/Application.h"
#include "stage/Create.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace datatest {

// The host as persistence sees it: a registry answering the file, locale and date
// calls. A value set to none removes the method, as on a host without it.
class FakeHost {
public:
    FakeHost();
    ~FakeHost(); // uninstalls

    void setInternalPath(std::optional<std::string> path);
    void setFileExistsMethod(bool present);
    void setLocaleMetric(std::optional<bool> metric);
    void setCurrentDate(std::optional<double> stamp);
    // Calls made to a method of any class, handled or not.
    size_t callCount(std::string_view classPath, std::string_view method) const;
    host::Registry& registry() { return *m_registry; }

private:
    stage::RefPtr<host::Registry> m_registry;
};

// The app object the language lookups ask; English unless a test says otherwise.
class TestApplication : public stage::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

std::string readText(const std::filesystem::path& path);
std::vector<uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Runs SQL on a file with the bare C API; fails the test on an error.
void execSql(const std::string& file, const std::string& sql);
// Creates a database file from the schema (and the initial rows) in resources/sql.
void buildDatabase(const std::string& file, const std::vector<std::string>& sqlSources);
void buildPlan(const std::string& file);
void buildTips(const std::string& file);
void buildLog(const std::string& file);
// One row, one column, as text ("NULL" for NULL).
using testsupport::queryValue;

// A small plan of type 1 with four days at positions 0..3 (ids 1..4), stages for
// the first three, sounds and tip links, and English and Portuguese tips.
void fillSamplePlan(const std::string& planFile, const std::string& tipsFile);

// A folder with all three databases, a host pointing at it and a fresh store.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    DAO& dao();
    std::string planFile() const { return folder.file("qtraining.sqlite"); }
    std::string tipsFile() const { return folder.file("tips.sqlite"); }
    std::string logFile() const { return folder.file("logdb.sqlite"); }
    // Closes the store so the next dao() opens the files again.
    void reopen();

    TempFolder folder;
    FakeHost hostBackend;
    TestApplication app;
};

} // namespace datatest
