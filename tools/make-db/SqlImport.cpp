/*
 * Reads a whole SQL file into memory and executes it in one call, opening no transaction, so
 * statements before a failing one may already have taken effect.
 */
#include "Importers.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace makedb {

void runSqlFile(SQLite::Database& db, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        db.exec(text.str());
    } catch (const SQLite::Exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

} // namespace makedb
