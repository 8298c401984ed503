// The manager with the game's real clips: the synthesised set, read through its index, and the
// listening aid that plays all of it.
#include <gtest/gtest.h>

#include "SoundFixture.h"

using namespace hideout;
using namespace hideout::test;

namespace {

#ifndef HIDEOUT_TEST_AUDIO_DIR
#error "HIDEOUT_TEST_AUDIO_DIR names the generated clip folder"
#endif

// Member order matters: the game is built from dataDir's path, so the folder comes first and is
// also removed last.
struct SoundTable : ::testing::Test {
    TempDir dataDir;
    SoundGame game{dataDir.Path()};
    LogCapture log;

    SoundManager* Manager() {
        // The clip folder must be set before the component exists, and the frame afterwards lets
        // the manager start up before a test reads its lists.
        game.audio.SetClipFolder(HIDEOUT_TEST_AUDIO_DIR);
        GameObject* go = game.world.CreateGameObject("SoundManager");
        auto* m = go->AddComponent<SoundManager>();
        game.Frames(1);
        return m;
    }
};

TEST_F(SoundTable, FillsTheClipListsFromTheIndex) {
    SoundManager* m = Manager();
    ASSERT_EQ(m->SfxClips.size(), 31u);
    ASSERT_EQ(m->MusicClips.size(), 2u);
    for (const auto& clip : m->SfxClips) EXPECT_TRUE(clip);
    EXPECT_EQ(m->SfxClips[0]->Name(), "sfx/00_button");
    EXPECT_FLOAT_EQ(m->SfxClips[23]->Length(), 10.f);
    EXPECT_EQ(m->MusicClips[1]->Name(), "music/01_match");
    EXPECT_TRUE(m->MusicSource->IsPlaying());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SoundTable, WithoutAnIndexItSaysSoOnceAndPlaysNothing) {
    game.audio.SetClipFolder(dataDir.Path() / "nowhere");
    // Built by hand because Manager() would point the game back at the real clips.
    auto* m = game.world.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    game.Frames(1);
    // One error stands for the whole missing index, not one for each clip, and a later PlaySFX
    // just returns an empty handle.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.ContainsError("no sound index"));
    EXPECT_FALSE(m->PlaySFX(0));
}

TEST_F(SoundTable, TheListeningAidPlaysEverySoundInTurn) {
    SoundManager* m = Manager();
    m->PlayEveryEffect(0.1f, 1.f);
    EXPECT_TRUE(m->IsPlayingEveryEffect());
    // Sound 23 lasts 10 s, 24 lasts 5 s: about 30 s for all of it.
    for (int i = 0; i < 60 * 60 && m->IsPlayingEveryEffect(); ++i) game.Frames(1);
    // The loop above gives up after 3600 frames, so an aid that never finishes fails here instead
    // of hanging the run.
    EXPECT_FALSE(m->IsPlayingEveryEffect());
    for (int id = 0; id < 31; ++id) EXPECT_TRUE(log.Contains("sound " + std::to_string(id) + ": sfx/")) << id;
    EXPECT_TRUE(log.Contains("music 1: music/01_match"));
    // The aid also plays the second music clip, so this checks that the first one is put back and
    // running afterwards.
    EXPECT_EQ(m->MusicSource->Clip, m->MusicClips[0]);
    EXPECT_TRUE(m->MusicSource->IsPlaying());
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
