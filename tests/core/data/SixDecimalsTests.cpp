// The double bound for a six-decimal value is the one SQLite itself stores for the
// value's "%.6f" text, bit for bit, on a million values of every kind the store
// keeps, and on the edge cases of rounding.

#include "data/SixDecimals.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

// What SQLite stores for each value's text and for the computed double, read back
// from a REAL column as the store's columns are.
void expectSameAsSqlite(const std::vector<double>& values)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(text REAL, bound REAL); BEGIN;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?1, ?2)", -1, &insert, nullptr);
    size_t asText = 0, textExpected = 0;
    for (double value : values) {
        std::string text = store::sixDecimalText(value);
        auto bound = store::sixDecimalDouble(value);
        asText += !bound;
        textExpected += text == "-0.000000" || std::fabs(value) >= 4e9;
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        if (bound)
            sqlite3_bind_double(insert, 2, *bound);
        else
            sqlite3_bind_text(insert, 2, text.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);

    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT text, bound FROM t ORDER BY rowid", -1, &rows, nullptr);
    size_t i = 0, differ = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        double fromText = sqlite3_column_double(rows, 0), fromBound = sqlite3_column_double(rows, 1);
        if (std::memcmp(&fromText, &fromBound, sizeof(double)) != 0 && differ++ < 5)
            ADD_FAILURE() << "value " << values[i] << " (" << store::sixDecimalText(values[i]) << "): SQLite "
                          << fromText << ", bound " << fromBound;
        ++i;
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_EQ(i, values.size());
    EXPECT_EQ(differ, 0u);
    EXPECT_EQ(asText, textExpected) << "every other value is bound as a double";
}

TEST(SixDecimals, AMillionValuesAreStoredAsTheirTextWouldBe)
{
    std::mt19937_64 random(20261225);
    struct Range {
        double low, high;
    } ranges[] = {
        {-180, 180}, // longitudes, latitudes
        {1e9, 2e9}, // time stamps
        {0, 50}, // distances, speeds
        {-500, 9000}, // altitudes
        {-1e-5, 1e-5}, // around zero, where "-0.000000" lives
        {-3999999999.0, 3999999999.0} // up to the largest bound as a double
    };
    std::vector<double> values;
    values.reserve(1000000);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(ranges)) - 1);
    for (int i = 0; i < 800000; ++i) {
        auto range = ranges[pick(random)];
        values.push_back(std::uniform_real_distribution<double>(range.low, range.high)(random));
    }
    // Halfway between two six-decimal values and the doubles beside it: where a
    // rounding that is not exact goes wrong.
    std::uniform_int_distribution<int64_t> digits(-180000000, 180000000);
    for (int i = 0; i < 200000 - 16; ++i) {
        double half = (static_cast<double>(digits(random)) + 0.5) / 1e6;
        values.push_back(i % 3 == 0 ? half : i % 3 == 1 ? std::nextafter(half, 1e9) : std::nextafter(half, -1e9));
    }
    // Exact ties (binary fractions with a 5 in the seventh place) and other edges.
    for (double edge : {0.0078125, -0.0078125, 0.0234375, 1.0000005, 2.5e-7, -2.5e-7, 5e-7, -5e-7, 0.0, -0.0,
                        3999999999.9999995, -3999999999.9999995, 4e9, -4e9, 1e300, 52.5163271})
        values.push_back(edge);
    expectSameAsSqlite(values);
}

// The digits never come from the locale: with a decimal comma, "%lf" would write
// "52,516327", which SQLite keeps as text, not a number.
TEST(SixDecimals, TextAndDoubleIgnoreADecimalCommaLocale)
{
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    std::string restore = saved ? saved : "C";
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "pt_BR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = true;
            break;
        }
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.6f", 52.5163271);
    EXPECT_EQ(store::sixDecimalText(52.5163271), "52.516327");
    EXPECT_EQ(store::sixDecimalDouble(52.5163271), 52.516327);
    std::setlocale(LC_NUMERIC, restore.c_str());
    if (!comma)
        GTEST_SKIP() << "no decimal-comma locale on this machine; checked in the C locale only";
    EXPECT_STREQ(printed, "52,516327") << "the locale does write a comma";
}

TEST(SixDecimals, ValuesThatGoAsTextOrNull)
{
    EXPECT_FALSE(store::sixDecimalDouble(NAN));
    EXPECT_FALSE(store::sixDecimalDouble(INFINITY));
    EXPECT_EQ(store::sixDecimalText(NAN), "");
    EXPECT_FALSE(store::sixDecimalDouble(-1e-9)) << "its text is -0.000000";
    EXPECT_EQ(store::sixDecimalText(-1e-9), "-0.000000");
    EXPECT_FALSE(store::sixDecimalDouble(1e12));
    EXPECT_TRUE(store::sixDecimalDouble(1772431200.123456)) << "time stamps are bound as doubles";
    EXPECT_EQ(store::sixDecimalText(1e12), "1000000000000.000000");
}

} // namespace
