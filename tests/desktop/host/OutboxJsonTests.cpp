// The outbox's record files are written as they go, not built as a JSON tree:
// every kind of value must come out byte for byte as the JSON library's own
// two-space dump of the same value, records (a route's points) as the list of
// maps they stand for.

#include "desktop/host/SocialServices.h"
#include "host/Value.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

using host::Value;

// The tree the outbox was once written from: maps by key, numbers as they are,
// anything else null.
nlohmann::json tree(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Bool: return value.asBool();
    case Value::Type::Int:
    case Value::Type::Long: return value.asLong();
    case Value::Type::Float:
    case Value::Type::Double: return value.asDouble();
    case Value::Type::String: return value.asString();
    case Value::Type::List: {
        nlohmann::json list = nlohmann::json::array();
        for (const Value& item : value.asList())
            list.push_back(tree(item));
        return list;
    }
    case Value::Type::Map: {
        nlohmann::json map = nlohmann::json::object();
        for (const auto& [key, item] : value.asMap())
            map[key] = tree(item);
        return map;
    }
    default: return nullptr;
    }
}

TEST(OutboxJson, EveryKindOfValueAsTheLibrarysOwnDump)
{
    const Value route = Value::records({"altitude", "latitude", "timestamp", "type"},
                                       {34.5, 52.500100000000003, 0.0, "start", -1e-7, 1e300, 5.5, "end"});
    const Value cases[] = {
        Value(),
        Value(true),
        Value(int64_t{-9007199254740993}),
        Value(0.1),
        Value(std::numeric_limits<double>::quiet_NaN()),
        Value(std::numeric_limits<double>::infinity()),
        Value(1e21),
        Value("Quote \" backslash \\ tab \t bell \x07 umlaut \xc3\xa4 emoji \xf0\x9f\x8f\x83"),
        Value(Value::List{}),
        Value(Value::Map{}),
        Value(Value::Bytes{1, 2}),
        route,
        Value::records({"a"}, {}),
        Value(Value::Map{{"path", route},
                         {"empty", Value::List{}},
                         {"nested", Value::List{Value(Value::Map{{"x", 1}}), Value(Value::List{2.5f, "y"})}},
                         {"logId", 7},
                         {"notes", "WEEK 3 DAY 4"}}),
    };
    for (const Value& value : cases) {
        SCOPED_TRACE(value.toDebugString());
        EXPECT_EQ(desktop::SocialServices::toJson(value), tree(value).dump(2));
    }
}

TEST(OutboxJson, TextThatIsNotUtf8IsRefusedAsBefore)
{
    EXPECT_THROW(desktop::SocialServices::toJson(Value(Value::Map{{"notes", "\xff"}})), nlohmann::json::type_error);
}

} // namespace
