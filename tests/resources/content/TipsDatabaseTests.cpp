/*
 * Checks the built tips.sqlite, which has one table per language, against the ids that the plan in
 * qtraining.sqlite refers to. The first test looks up each needed id in each language and demands
 * a head, plus a text of some length unless the id is a quote. The others compare the languages
 * with English: the ids must be the same, and the texts must differ.
 */
#include "ContentPaths.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

std::string path(const char* name) { return (contenttest::builtVeloraDir() / name).string(); }

// Every id the app reads from the tips tables: the tips linked to the plan days,
// the quotes of the days, the quote of the privacy-policy entry and the program
// description.
std::set<int> idsThePlanNeeds()
{
    SQLite::Database plan(path("qtraining.sqlite"), SQLite::OPEN_READONLY);
    // These two are the privacy-policy quote and the program description. They are added by hand
    // so that they are required even if no day links to them.
    std::set<int> ids = {83, 87};
    SQLite::Statement links(
        plan,
        "SELECT tip_id FROM ex_to_tips UNION SELECT tip_id FROM workingdays UNION SELECT quoute_id FROM workingdays");
    while (links.executeStep())
        ids.insert(links.getColumn(0).getInt());
    return ids;
}

TEST(TipsDatabase, EveryLanguageHasEveryTipQuoteAndTheDescription)
{
    SQLite::Database tips(path("tips.sqlite"), SQLite::OPEN_READONLY);
    SQLite::Database plan(path("qtraining.sqlite"), SQLite::OPEN_READONLY);
    // Quotes are kept apart because their content sits in the head column, so the text length is
    // not checked for them.
    std::set<int> quotes;
    SQLite::Statement quoteIds(plan, "SELECT quoute_id FROM workingdays");
    while (quoteIds.executeStep())
        quotes.insert(quoteIds.getColumn(0).getInt());
    quotes.insert(83);

    const std::set<int> needed = idsThePlanNeeds();
    for (const auto& language : contenttest::languages()) {
        SCOPED_TRACE(language.code);
        // The table name comes from the fixed list of languages above.
        SQLite::Statement row(tips, "SELECT count(*), max(length(head)), max(length(text)) FROM \"" + language.code
                                        + "\" WHERE tip_id = ?");
        for (int id : needed) {
            row.reset();
            row.bind(1, id);
            ASSERT_TRUE(row.executeStep());
            // Exactly one row, so a tip stored twice fails as well.
            EXPECT_EQ(row.getColumn(0).getInt(), 1) << "tip " << id;
            EXPECT_GT(row.getColumn(1).getInt(), 0) << "tip " << id << " has a head";
            // length() counts characters, not bytes, so the limit means the same for every script.
            if (!quotes.count(id)) {
                EXPECT_GT(row.getColumn(2).getInt(), 40) << "tip " << id << " has a text";
            }
        }
    }
}

TEST(TipsDatabase, LanguagesHoldTheSameRows)
{
    SQLite::Database tips(path("tips.sqlite"), SQLite::OPEN_READONLY);
    // Reads all the ids of one language table into a set, which makes the comparison independent
    // of row order.
    auto ids = [&](const std::string& code) {
        std::set<int> out;
        SQLite::Statement all(tips, "SELECT tip_id FROM \"" + code + "\"");
        while (all.executeStep())
            out.insert(all.getColumn(0).getInt());
        return out;
    };
    const std::set<int> english = ids("en");
    EXPECT_EQ(english.size(), 64u);
    for (const auto& language : contenttest::languages())
        EXPECT_EQ(ids(language.code), english) << language.code;
}

TEST(TipsDatabase, TranslationsAreNotCopiesOfTheEnglish)
{
    SQLite::Database tips(path("tips.sqlite"), SQLite::OPEN_READONLY);
    for (const auto& language : contenttest::languages()) {
        if (language.code == "en")
            continue;
        // Pairs the rows by tip_id and counts identical texts. Empty texts are left out, since
        // they would match each other in every language. Heads are not compared.
        SQLite::Statement same(tips, "SELECT count(*) FROM en JOIN \"" + language.code
                                         + "\" t ON t.tip_id = en.tip_id WHERE t.text <> '' AND t.text = en.text");
        ASSERT_TRUE(same.executeStep());
        EXPECT_EQ(same.getColumn(0).getInt(), 0) << language.code;
    }
}

} // namespace
