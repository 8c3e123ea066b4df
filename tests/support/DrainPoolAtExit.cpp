#include "stage/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace {

// Objects the tests made with create() sit in the pool until it drains; drain it
// after the last test so the sanitizer build sees what is really leaked.
class DrainPoolAtExit : public ::testing::Environment {
public:
    void TearDown() override { stage::AutoreleasePool::shared().drain(); }
};

[[maybe_unused]] auto* const drainPool = ::testing::AddGlobalTestEnvironment(new DrainPoolAtExit);

} // namespace
