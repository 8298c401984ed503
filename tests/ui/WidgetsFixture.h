#pragma once
// A world for the screens' widgets: a 720 x 1280 screen, the screen manager (which registers the
// widget kinds), a sound manager with silent two-second clips for every effect id, and the
// progress store over the shipped catalogues in a fresh folder, loaded when the test says so.
// Widgets are built from template text under the Menu layer. Time goes by in 1/60 s frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/storage/TempDir.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UITemplate.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

namespace hideout::test {

class WidgetsFixture : public ::testing::Test {
protected:
    static constexpr int SfxCount = 31;

    void SetUp() override {
        world = std::make_unique<World>(WorldOptions{7});
        world->GetResources().SetRoot(HIDEOUT_TEST_ASSETS);
        world->Service<Screen>().SetSize(720, 1280);
        world->Service<InputSystem>();
        ASSERT_TRUE(world->Service<PlayerPrefs>().Open(dir.Path()));
        GameObject* s = world->CreateGameObject("Sound");
        s->SetActive(false);
        sound = s->AddComponent<SoundManager>();
        auto& audio = world->Service<AudioSystem>();
        for (int i = 0; i < SfxCount; ++i)
            sound->SfxClips.push_back(
                audio.CreateClip("sfx" + std::to_string(i), std::vector<int16_t>(2 * 44100, 0), 44100));
        s->SetActive(true);
        canvas = world->CreateGameObject("Canvas")->AddComponent<CanvasManager>();
        data = world->CreateGameObject("GameData");
        data->SetActive(false);
        data->AddComponent<StaticDataManagerZuro>();
        store = data->AddComponent<DynamicDataManagerZuro>();
    }
    void TearDown() override { world.reset(); }

    KeyValueStore& Saved() { return world->Service<PlayerPrefs>().Store(); }
    // Wakes the store and steps until the saved progress is loaded, and one frame more, in which
    // whoever waits for it sees it.
    void LoadStore() {
        data->SetActive(true);
        for (int i = 0; i < 120 && !store->IsDataLoaded; ++i) Step();
        ASSERT_TRUE(store->IsDataLoaded);
        Step();
    }
    // Builds a template's root under the Menu layer (its errors go to the log).
    GameObject* Build(const std::string& text) {
        return UITemplate::Parse(text, "ui/Test.json").Instantiate(*world, &canvas->UILayerParents[0]->GetTransform());
    }
    template <class T>
    T* At(GameObject* root, const std::string& path) const {
        Transform* t = root->transform.Find(path);
        return t ? t->GetGameObject().GetComponent<T>() : nullptr;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.0 / 60);
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    // Sources of the sound manager playing effect `id` now.
    int Playing(int id) {
        int n = 0;
        for (const auto& src : sound->SourcePool())
            if (src && src->IsPlaying() && src->Clip == sound->SfxClips[static_cast<size_t>(id)]) ++n;
        return n;
    }

    TempDir dir;
    std::unique_ptr<World> world;
    SoundManager* sound = nullptr;
    CanvasManager* canvas = nullptr;
    GameObject* data = nullptr;
    DynamicDataManagerZuro* store = nullptr;
};

}  // namespace hideout::test
