// Audio per frame (no device: the tracking and mixing maths the game always pays for), the
// effect pool's search when many sources are busy, and loading the longest clip.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/SoundManager.h"

using namespace hideout;

namespace {
constexpr double kStep = 1.0 / 60.0;

std::shared_ptr<AudioClip> Silence(AudioSystem& audio, double seconds) {
    return audio.CreateClip("silence", std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 0), 44100);
}
}  // namespace

// N characters walking about, each with a looping 3D footstep source, heard from a camera.
static void BM_AudioFrame3DSources(benchmark::State& state) {
    Log::SetConsole(false);
    World w;
    auto& audio = w.Service<AudioSystem>();
    w.CreateGameObject("Camera")->AddComponent<AudioListener>();
    auto clip = Silence(audio, 0.5);
    std::vector<GameObject*> walkers;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = w.CreateGameObject("Walker");
        auto* s = w.CreateGameObject("AudioSource", &go->transform)->AddComponent<AudioSource>();
        s->Clip = clip;
        s->Loop = true;
        s->SpatialBlend = 1.f;
        s->MaxDistance = 30.f;
        s->Play();
        walkers.push_back(go);
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.1f;
        for (size_t i = 0; i < walkers.size(); ++i)
            walkers[i]->transform.SetPosition({20.f * std::sin(t + i), 0, 20.f * std::cos(t * 0.7f + i)});
        w.Step(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioFrame3DSources)->Arg(8)->Arg(64)->Arg(256);

// One effect played and stopped while N pooled sources are busy with loops.
static void BM_PlaySfxWithBusyPool(benchmark::State& state) {
    Log::SetConsole(false);
    World w;
    auto& audio = w.Service<AudioSystem>();
    GameObject* go = w.CreateGameObject("SoundManager");
    go->SetActive(false);
    auto* sound = go->AddComponent<SoundManager>();
    sound->SfxClips = {Silence(audio, 0.05), Silence(audio, 1.0)};
    go->SetActive(true);
    w.Step(kStep);
    for (int i = 0; i < state.range(0); ++i) sound->PlaySFX(1, false, nullptr, true);
    for (auto _ : state) {
        Handle<AudioSource> s = sound->PlaySFX(0);
        benchmark::DoNotOptimize(s);
        s->Stop();
    }
}
BENCHMARK(BM_PlaySfxWithBusyPool)->Arg(4)->Arg(32)->Arg(128);

// The menu music (35 s of mono 16-bit, 3 MB) loaded by name without a device: read and headers.
static void BM_LoadMusicClip(benchmark::State& state) {
    Log::SetConsole(false);
    for (auto _ : state) {
        World w;
        auto clip = w.Service<AudioSystem>().LoadClip("music/00_menu");
        if (!clip) {
            state.SkipWithError("the synthesised clips are missing (build the hideout_sounds target)");
            break;
        }
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_LoadMusicClip);
