#include <gtest/gtest.h>
#include "platform/core/World.h"
TEST(Smoke, Builds) { hideout::World w; EXPECT_EQ(w.ObjectCount(), 0u); }
