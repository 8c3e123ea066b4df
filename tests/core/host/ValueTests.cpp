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
