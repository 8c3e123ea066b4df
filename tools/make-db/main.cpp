// make-db: builds one packaged database file.
//
//   make-db --out qtraining.sqlite --sql schema-qtraining.sql --plan plan.jsonc
//   make-db --out tips.sqlite --sql schema-tips.sql --tips en=en.json --tips it=it.json
//
// SQL files run first, in the order given, then the plan, then the tips. The file
// is built beside the output and renamed over it only when everything succeeded, so
// a failed build never leaves a half-made database behind.

#include "Importers.h"

#include <CLI/CLI.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    CLI::App app{"Builds a packaged SQLite database from SQL files and text sources"};
    fs::path out;
    std::vector<fs::path> sqlFiles;
    fs::path planFile;
    std::vector<std::string> tipSources;
    app.add_option("--out", out, "database file to write")->required();
    app.add_option("--sql", sqlFiles, "SQL file to run (repeatable, in order)");
    app.add_option("--plan", planFile, "plan source (JSON with comments)");
    app.add_option("--tips", tipSources, "CODE=FILE: tips of one language (repeatable)");
    CLI11_PARSE(app, argc, argv);

    fs::path temporary = out;
    temporary += ".tmp";
    std::error_code ignored;
    fs::remove(temporary, ignored);
    try {
        {
            SQLite::Database db(temporary.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            for (const auto& file : sqlFiles)
                makedb::runSqlFile(db, file);
            if (!planFile.empty())
                makedb::importPlan(db, planFile);
            for (const auto& source : tipSources) {
                auto equals = source.find('=');
                if (equals == std::string::npos || equals == 0)
                    throw std::runtime_error("--tips expects CODE=FILE, got \"" + source + "\"");
                makedb::importTips(db, source.substr(0, equals), source.substr(equals + 1));
            }
        }
        fs::rename(temporary, out);
    } catch (const std::exception& e) {
        fs::remove(temporary, ignored);
        std::cerr << "make-db: " << out.string() << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
