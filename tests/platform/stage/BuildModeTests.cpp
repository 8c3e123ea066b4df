// Which build checks its asserts: the sanitizer builds do, release does not.

#include <gtest/gtest.h>

#include <cassert>

TEST(BuildMode, AssertsAreOnExactlyInTheSanitizerBuilds)
{
#ifdef NDEBUG
    constexpr bool assertsOn = false;
#else
    constexpr bool assertsOn = true;
#endif
    EXPECT_EQ(assertsOn, VELORA_ASSERTS == 1);
#if VELORA_ASSERTS
    int two = 2;
    EXPECT_DEATH(assert(two == 3), "two == 3");
#endif
}
