/*
 * Checks one language's tips and quotes and inserts them into the table named by the language
 * code. Both kinds of entry go through one lambda with a shared statement and a shared set of ids,
 * so a quote cannot reuse the id of a tip. A single transaction covers all rows and rolls back if
 * anything throws before the commit.
 */
#include "Importers.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

namespace makedb {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what)
{
    throw std::runtime_error(file.string() + ": " + what);
}

} // namespace

const std::vector<std::string>& tipLanguageCodes()
{
    static const std::vector<std::string> codes = {"en", "it", "ko", "fr", "es", "ch", "de", "pt", "jp", "ru"};
    return codes;
}

void importTips(SQLite::Database& db, const std::string& code, const std::filesystem::path& file)
{
    // A table name cannot be bound, so only the known names get into the SQL text.
    const auto& codes = tipLanguageCodes();
    if (std::find(codes.begin(), codes.end(), code) == codes.end())
        throw std::runtime_error("unknown tips language \"" + code + "\"");

    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    try {
        json source = json::parse(in);
        // Catches a file paired with the wrong code, such as en=it.json. A missing "language"
        // reads as an empty string, which matches no known code.
        if (source.value("language", "") != code)
            fail(file, "\"language\" must be \"" + code + "\"");

        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db, "INSERT INTO \"" + code + "\"(tip_id, head, text) VALUES (?, ?, ?)");
        std::set<int> ids;
        // An empty text is allowed here because quotes pass one; the tip loop therefore checks its
        // own texts before calling.
        auto add = [&](int id, const std::string& head, const std::string& text) {
            // insert() reports false for an id already in the set, so the test also records each
            // new id.
            if (id <= 0 || !ids.insert(id).second)
                fail(file, "tip id " + std::to_string(id) + " is not positive or repeated");
            if (head.empty())
                fail(file, "tip id " + std::to_string(id) + " has no text");
            insert.reset();
            insert.bind(1, id);
            insert.bind(2, head);
            insert.bind(3, text);
            insert.exec();
        };
        for (const auto& tip : source.at("tips")) {
            std::string text = tip.at("text").get<std::string>();
            if (text.empty())
                fail(file, "tip id " + std::to_string(tip.at("id").get<int>()) + " has an empty text");
            add(tip.at("id").get<int>(), tip.at("head").get<std::string>(), text);
        }
        // A quote is read from the head of its row.
        for (const auto& quote : source.at("quotes"))
            add(quote.at("id").get<int>(), quote.at("quote").get<std::string>(), "");
        transaction.commit();
    } catch (const json::exception& e) {
        fail(file, e.what());
    } catch (const SQLite::Exception& e) {
        fail(file, e.what());
    }
}

} // namespace makedb
