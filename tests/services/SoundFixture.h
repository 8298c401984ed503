#pragma once
// A world with a store in a temporary folder and a sound manager playing short clips made in
// memory, stepped by hand at 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/storage/TempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/SoundManager.h"

namespace hideout::test {

constexpr double kStep = 1.0 / 60.0;

// Effect ids of the test clip list and their lengths.
enum Sfx { Click = 0, Half = 1, One = 2, Steps = 3, Warning = 4 };

// One run of the game: its world, store and sound manager.
struct SoundGame {
    World world;
    AudioSystem& audio = world.Service<AudioSystem>();

    explicit SoundGame(const std::filesystem::path& dataDir) {
        EXPECT_TRUE(world.Service<PlayerPrefs>().Open(dataDir));
    }

    KeyValueStore& Store() { return world.Service<PlayerPrefs>().Store(); }

    std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
        return audio.CreateClip(name, std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 0), 44100);
    }

    // A manager woken with the test clips (`setUp` may change it before it wakes) and started.
    SoundManager* MakeManager(const std::function<void(SoundManager&)>& setUp = {}) {
        GameObject* go = world.CreateGameObject("SoundManager");
        go->SetActive(false);
        auto* m = go->AddComponent<SoundManager>();
        m->SfxClips = {Clip("click", 0.05), Clip("half", 0.5), Clip("one", 1.0), Clip("steps", 0.5),
                       Clip("warning", 10.0)};
        m->MusicClips = {Clip("menu", 2.0), Clip("match", 3.0)};
        if (setUp) setUp(*m);
        go->SetActive(true);
        Frames(1);  // Start
        return m;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kStep))); }
};

struct SoundFixture : ::testing::Test {
    TempDir dataDir;
    std::unique_ptr<SoundGame> game = std::make_unique<SoundGame>(dataDir.Path());
    World& world = game->world;
    SoundManager* sound = game->MakeManager();
    LogCapture log;

    void Frames(int n) { game->Frames(n); }
    void Seconds(double s) { game->Seconds(s); }
    GameObject* Character(const std::string& name, Vector3 at = Vector3{0}) {
        GameObject* go = world.CreateGameObject(name);
        go->transform.SetPosition(at);
        return go;
    }
};

}  // namespace hideout::test
