#pragma once
// A fresh world with its tween manager, stepped by hand at 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"

namespace hideout::test {

constexpr double kStep = 1.0 / 60.0;

struct TweenFixture : ::testing::Test {
    World world;
    TweenManager& tweens = TweenManager::Of(world);

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    // Steps until `seconds` of frames have run (a whole number of 1/60 s frames).
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }
    int64_t Frame() const { return world.GetTime().FrameCount(); }
};

// A float the tests animate, with a count of setter calls.
struct Value {
    float V = 0;
    int Sets = 0;
    auto Get() {
        return [this] { return V; };
    }
    auto Set() {
        return [this](float x) {
            V = x;
            ++Sets;
        };
    }
};

}  // namespace hideout::test
