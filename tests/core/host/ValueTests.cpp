// Bytes in a host::Value are shared between copies, so an argument list or a
// recorded call costs no copy of a picture; what one holder sees never changes
// under it.

#include "host/Value.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Bytes = host::Value::Bytes;

TEST(ValueBytes, CopiesShareTheBytesAndTakingNeverChangesAnotherHolder)
{
    host::Value first(Bytes{1, 2, 3});
    host::Value copy = first;
    EXPECT_EQ(copy.sharedBytes().get(), first.sharedBytes().get()) << "a copy shares, it does not copy";

    // Taken while shared: a copy comes out and the other holder keeps its bytes.
    EXPECT_EQ(copy.takeBytes(), (Bytes{1, 2, 3}));
    EXPECT_TRUE(copy.asBytes().empty());
    EXPECT_EQ(first.asBytes(), (Bytes{1, 2, 3}));

    // Taken when alone: the very buffer moves out.
    const uint8_t* data = first.asBytes().data();
    Bytes taken = first.takeBytes();
    EXPECT_EQ(taken.data(), data);
    EXPECT_TRUE(first.asBytes().empty());
}

TEST(ValueBytes, HandedOverSharedAndComparedByContent)
{
    auto buffer = std::make_shared<Bytes>(Bytes{9, 8});
    host::Value shared(buffer);
    EXPECT_EQ(shared.type(), host::Value::Type::Bytes);
    EXPECT_EQ(shared.sharedBytes().get(), buffer.get());
    // The maker still holds it: taking copies.
    EXPECT_EQ(shared.takeBytes(), (Bytes{9, 8}));
    EXPECT_EQ(*buffer, (Bytes{9, 8}));

    EXPECT_EQ(host::Value(Bytes{9, 8}), host::Value(buffer)) << "equal bytes in two buffers are equal values";
    EXPECT_FALSE(host::Value(Bytes{9}) == host::Value(buffer));
    host::Value null(std::shared_ptr<Bytes>{});
    EXPECT_EQ(null.type(), host::Value::Type::Bytes);
    EXPECT_TRUE(null.asBytes().empty());
    EXPECT_TRUE(host::Value(3).sharedBytes()->empty()) << "not bytes: an empty list";
}

} // namespace

// Records (a route's points) are one block of cells under shared keys, and read
// as the list of maps they stand for: type, items, equality both ways, copies
// sharing the cells, and a key order a map would not keep falling back to maps.
namespace {

using host::Value;

Value twoPoints() { return Value::records({"lat", "lon", "type"}, {52.5, 13.25, "start", 52.6, 13.3, "end"}); }

Value::List asMaps()
{
    return {Value(Value::Map{{"lat", 52.5}, {"lon", 13.25}, {"type", "start"}}),
            Value(Value::Map{{"lat", 52.6}, {"lon", 13.3}, {"type", "end"}})};
}

TEST(ValueRecords, ReadAsAListOfMapsAndEqualToOne)
{
    const Value records = twoPoints();
    ASSERT_NE(records.asRecords(), nullptr);
    EXPECT_EQ(records.type(), Value::Type::List);
    EXPECT_EQ(records.asRecords()->rows(), 2u);
    EXPECT_EQ(records.asList(), asMaps());
    EXPECT_EQ(records.asList()[1]["type"], Value("end"));
    EXPECT_EQ(records, Value(asMaps()));
    EXPECT_EQ(Value(asMaps()), records);
    EXPECT_NE(records, Value(Value::List{asMaps().front()}));
    EXPECT_NE(records, Value(Value::Map{}));
    EXPECT_EQ(records.toDebugString(), Value(asMaps()).toDebugString());

    const Value copy = records;
    EXPECT_EQ(copy.asRecords(), records.asRecords()) << "a copy shares the cells";
    EXPECT_EQ(&copy.asList(), &records.asList()) << "the maps are made once";
}

TEST(ValueRecords, KeysAMapWouldReorderOrRepeatBecomeMaps)
{
    const struct {
        std::vector<std::string> keys;
        Value::List cells;
        Value::List maps;
    } cases[] = {
        {{"type", "lat"}, {"gps", 1.0}, {Value(Value::Map{{"lat", 1.0}, {"type", "gps"}})}},
        {{"lat", "lat"}, {1.0, 2.0}, {Value(Value::Map{{"lat", 1.0}})}},
        // A row begun and not finished is not a row.
        {{"lat", "lon"}, {1.0, 2.0, 3.0}, {Value(Value::Map{{"lat", 1.0}, {"lon", 2.0}})}},
        {{}, {1.0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        const Value value = Value::records(c.keys, c.cells);
        EXPECT_EQ(value.type(), Value::Type::List);
        EXPECT_EQ(value.asList(), c.maps);
    }
}

} // namespace
