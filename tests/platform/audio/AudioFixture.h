#pragma once
// A fresh world with its audio system and no sound device, stepped by hand at 60 frames per
// second, and clips made in memory with the length a test needs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hideout::test {

constexpr double kStep = 1.0 / 60.0;

struct AudioFixture : ::testing::Test {
    World world;
    AudioSystem& audio = world.Service<AudioSystem>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }

    // A quiet 440 Hz tone of `seconds` (rounded to whole samples at 44.1 kHz).
    std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
        std::vector<int16_t> pcm(static_cast<size_t>(std::lround(seconds * 44100)));
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int16_t>(3000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 44100));
        return audio.CreateClip(name, pcm, 44100);
    }

    AudioSource* Source(const std::string& name, std::shared_ptr<AudioClip> clip, Transform* parent = nullptr) {
        auto* s = world.CreateGameObject(name, parent)->AddComponent<AudioSource>();
        s->Clip = std::move(clip);
        return s;
    }
};

}  // namespace hideout::test
