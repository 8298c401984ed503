// The sound manager: bad ids, delayed effects, the persisted switches, music and the single
// instance.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "platform/core/SceneManager.h"

using namespace hideout;
using namespace hideout::test;

namespace {

using SoundManagerTest = SoundFixture;

// These tests drive a sound manager in a world stepped by hand and read the outcome from the mixer
// levels, the pool of effect sources, the music source and the store. The two switches act by
// setting the mixer's volume parameters, so music that is switched off goes on playing unheard.
// The fixture has already woken and started one manager, and only one may exist at a time, so
// tests that need another first end the fixture's game. Parameters read here must exist in the
// mixer, as the result is dereferenced unchecked.
float Db(World& w, const char* parameter) { return *w.Service<AudioSystem>().Mixer().GetFloat(parameter); }

TEST_F(SoundManagerTest, AnEffectIdOutsideTheListIsReportedAndPlaysNothing) {
    // The fixture's five clips have ids 0 to 4. This makes a sixth entry that is in range but
    // empty, so 6 is the first id beyond the end.
    sound->SfxClips.push_back(nullptr);  // id 5: a clip that failed to load
    struct Case {
        int Id;
        const char* Error;
    };
    // The first entry names its type so that the list's type can be deduced; the others can then
    // be plain braces.
    for (const Case c : {Case{6, "no sound effect 6 (there are 6)"}, {-1, "no sound effect -1"}, {5, "has no clip"}}) {
        SCOPED_TRACE(c.Id);
        log.Clear();
        EXPECT_FALSE(sound->PlaySFX(c.Id, true, nullptr, true));
        EXPECT_TRUE(log.ContainsError(c.Error));
        sound->DelayPlaySFX(c.Id, false, 0.5f);
        // The log was cleared for this case, so the two errors are one from PlaySFX and one from
        // DelayPlaySFX, counted before any frame is stepped.
        EXPECT_EQ(log.Errors().size(), 2u);  // reported at once, not when the delay ends
    }
    // Runs past the half-second delay to show that the rejected calls left nothing behind to play
    // later.
    Seconds(1);
    EXPECT_TRUE(sound->SourcePool().empty());
}

TEST_F(SoundManagerTest, AMusicIdOutsideTheListIsReportedAndTheMusicGoesOn) {
    Seconds(0.5);
    sound->ChangeBGM(2);
    EXPECT_TRUE(log.ContainsError("no music 2"));
    EXPECT_EQ(sound->MusicSource->Clip, sound->MusicClips[0]);
    EXPECT_TRUE(sound->MusicSource->IsPlaying());
}

TEST_F(SoundManagerTest, DelayPlaySfxWaitsGameTime) {
    sound->DelayPlaySFX(Half, false, 1.f);
    Seconds(0.9);
    EXPECT_TRUE(sound->SourcePool().empty());
    // The total is now 1.05 seconds, just past the delay. The clip lasts half a second, so it is
    // still playing when checked.
    Seconds(0.15);
    ASSERT_EQ(sound->SourcePool().size(), 1u);
    EXPECT_TRUE(sound->SourcePool()[0]->IsPlaying());
    EXPECT_EQ(sound->SourcePool()[0]->Clip, sound->SfxClips[Half]);
}

TEST_F(SoundManagerTest, DelayPlaySfxHaltsWhileTheGameIsPaused) {
    sound->DelayPlaySFX(Half, false, 1.f);
    Seconds(0.5);
    world.GetTime().SetTimeScale(0.f);
    Seconds(5);
    EXPECT_TRUE(sound->SourcePool().empty());
    world.GetTime().SetTimeScale(1.f);
    // Only unpaused time counts: 0.5 seconds before the pause and 0.4 after it make 0.9, still
    // short of the one-second delay. The next 0.15 brings it to 1.05, and the effect plays.
    Seconds(0.4);
    EXPECT_TRUE(sound->SourcePool().empty());
    Seconds(0.15);
    EXPECT_EQ(sound->SourcePool().size(), 1u);
}

TEST_F(SoundManagerTest, DelayPlaySfxAtACharacterPlaysThereOrNotAtAll) {
    GameObject* seeker = Character("Seeker");
    GameObject* hider = Character("Hider");
    sound->DelayPlaySFX(Half, true, 0.5f, &seeker->transform);
    sound->DelayPlaySFX(Half, true, 0.5f, &hider->transform);
    // The character goes away while its effect is still waiting. That effect must be dropped, and
    // not be played without a place or through a dead transform.
    world.Destroy(hider);
    Seconds(0.6);
    ASSERT_EQ(sound->SourcePool().size(), 1u);
    // The source hangs under the character's transform, so the sound moves along with it.
    EXPECT_EQ(sound->SourcePool()[0]->GetTransform().Parent(), &seeker->transform);
    EXPECT_EQ(sound->SourcePool()[0]->SpatialBlend, 1.f);
}

TEST_F(SoundManagerTest, StartsWithBothSwitchesOnWhenNothingIsStored) {
    EXPECT_TRUE(sound->IsSFXOn());
    EXPECT_TRUE(sound->IsMusicOn());
    EXPECT_EQ(Db(world, "SFXVol"), 0.f);
    EXPECT_EQ(Db(world, "MusicVol"), -10.f);
}

TEST_F(SoundManagerTest, StoredSwitchesSetTheMixerAtStart) {
    struct Case {
        int Sfx, Music;
        float SfxDb, MusicDb;
    };
    game.reset();  // one manager at a time: each run below is a fresh start
    // Only 1 means on; the levels when on are the manager's own.
    for (const Case c : {Case{1, 1, -2, -12}, {0, 1, -80, -12}, {1, 0, -2, -80}, {0, 0, -80, -80}, {7, 1, -80, -12}}) {
        SCOPED_TRACE(testing::Message() << c.Sfx << "," << c.Music);
        // Each pair gets its own folder, such as "01" for effects off and music on, so no run sees
        // switches stored by another.
        SoundGame other(dataDir.Path() / (std::to_string(c.Sfx) + std::to_string(c.Music)));
        // The switches are stored before the manager is made, because it reads them while starting
        // up.
        other.Store().SetInt("IsSFXOn", c.Sfx);
        other.Store().SetInt("IsMusicOn", c.Music);
        // The set-up runs while the object is still inactive, so these levels are in place before
        // the manager wakes and applies them.
        SoundManager* m = other.MakeManager([](SoundManager& s) {
            s.OnSFXVol = -2.f;
            s.OnMusicVol = -12.f;
        });
        EXPECT_EQ(m->IsSFXOn(), c.Sfx == 1);
        EXPECT_EQ(m->IsMusicOn(), c.Music == 1);
        EXPECT_EQ(Db(other.world, "SFXVol"), c.SfxDb);
        EXPECT_EQ(Db(other.world, "MusicVol"), c.MusicDb);
    }
}

TEST_F(SoundManagerTest, FlippingASwitchStoresAndAppliesIt) {
    EXPECT_FALSE(sound->TurnOnOffMusic());
    // The fallback of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(game->Store().GetInt("IsMusicOn", -1), 0);
    EXPECT_EQ(Db(world, "MusicVol"), -80.f);
    EXPECT_TRUE(sound->TurnOnOffMusic());
    EXPECT_EQ(game->Store().GetInt("IsMusicOn", -1), 1);
    EXPECT_EQ(Db(world, "MusicVol"), -10.f);

    sound->TurnOnOffSFX(false);
    EXPECT_FALSE(sound->IsSFXOn());
    EXPECT_EQ(game->Store().GetInt("IsSFXOn", -1), 0);
    EXPECT_EQ(Db(world, "SFXVol"), -80.f);
    // Without an argument the call flips the switch and returns the new state; with one, as above,
    // it sets that state.
    EXPECT_TRUE(sound->TurnOnOffSFX());
    EXPECT_EQ(Db(world, "SFXVol"), 0.f);
}

TEST_F(SoundManagerTest, TheSwitchesSurviveARestart) {
    sound->TurnOnOffSFX(false);
    // This also ends the fixture's world, so world and sound must not be used from here on.
    game.reset();  // the game is closed
    SoundGame next(dataDir.Path());
    SoundManager* again = next.MakeManager();
    EXPECT_FALSE(again->IsSFXOn());
    EXPECT_TRUE(again->IsMusicOn());
    EXPECT_EQ(Db(next.world, "SFXVol"), -80.f);
    EXPECT_EQ(Db(next.world, "MusicVol"), -10.f);
}

TEST_F(SoundManagerTest, StartPlaysTheMenuMusicLoopingOnTheMusicGroup) {
    ASSERT_TRUE(sound->MusicSource);
    const AudioSource& music = *sound->MusicSource;
    EXPECT_EQ(&music.GetGameObject(), &sound->GetGameObject());
    EXPECT_EQ(music.Clip, sound->MusicClips[0]);
    EXPECT_TRUE(music.Loop);
    EXPECT_EQ(music.Output, game->audio.Mixer().FindGroup("Music"));
    // Five seconds is more than twice the two-second menu clip, so it can only be playing still if
    // it loops.
    Seconds(5);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(SoundManagerTest, ChangeBgmPlaysTheTrackFromTheStart) {
    Seconds(1.5);
    sound->ChangeBGM(1);
    Frames(1);
    EXPECT_EQ(sound->MusicSource->Clip, sound->MusicClips[1]);
    EXPECT_EQ(sound->MusicSource->Time(), 0.f);
    Seconds(4);  // longer than the track: it loops
    EXPECT_TRUE(sound->MusicSource->IsPlaying());
    // Choosing the track that is already playing starts it over. After four seconds of a
    // three-second loop it was about one second in, so a time of 0 means a real restart.
    sound->ChangeBGM(1);
    Frames(1);
    EXPECT_EQ(sound->MusicSource->Time(), 0.f);
}

TEST_F(SoundManagerTest, MusicSwitchedOffKeepsPlayingSilenced) {
    sound->TurnOnOffMusic(false);
    Frames(1);
    EXPECT_TRUE(sound->MusicSource->IsPlaying());
    // By the decibel formula -80 dB would still be a gain of 0.0001. The exact 0 shows that this
    // level is treated as full silence.
    EXPECT_EQ(sound->MusicSource->AppliedGain(), 0.f);
    sound->TurnOnOffMusic(true);
    Frames(1);
    // The music level when on is -10 dB, and 10^(-10/20) is about 0.3162.
    EXPECT_NEAR(sound->MusicSource->AppliedGain(), 0.3162f, 1e-4f);
}

TEST_F(SoundManagerTest, AMusicSourceSetUpFirstIsTheOneUsed) {
    game.reset();
    SoundGame other(dataDir.Path());
    AudioSource* own = nullptr;
    SoundManager* m = other.MakeManager([&](SoundManager& s) {
        own = other.world.CreateGameObject("Radio")->AddComponent<AudioSource>();
        // Set before the manager wakes, which is when it decides whether it needs a source of its
        // own.
        s.MusicSource = own;
    });
    EXPECT_EQ(m->MusicSource.Get(), own);
    EXPECT_FALSE(own->IsPlaying());  // Start only plays the music source it makes itself
    m->ChangeBGM(0);
    EXPECT_TRUE(own->IsPlaying());
    // No source was added to the manager's own object, so the music cannot play twice.
    EXPECT_EQ(m->GetGameObject().GetComponents<AudioSource>().size(), 0u);
}

TEST_F(SoundManagerTest, OneInstanceAcrossSceneLoads) {
    EXPECT_EQ(SoundManager::Ins, sound);
    // A handle reads as empty once its target is gone, so it can be tested after the scene change
    // where a raw pointer could not.
    const Handle<SoundManager> kept(sound);
    world.GetScenes().Register(1, "Map", [](World& w, Scene&) { w.CreateGameObject("Floor"); });
    world.GetScenes().LoadSceneAsync(1, LoadSceneMode::Single);
    Frames(2);
    // Confirms that the new scene really loaded; without this the survival checks below would
    // prove nothing.
    ASSERT_TRUE(world.Find("Floor"));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(sound->MusicSource->IsPlaying());
    // A second manager (another scene's copy) destroys its own object as it wakes.
    Handle<GameObject> duplicate(world.CreateGameObject("SoundManager"));
    duplicate->AddComponent<SoundManager>();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(SoundManager::Ins, sound);
    Frames(1);
    EXPECT_TRUE(kept);
    // Destroying the real manager clears the shared pointer at once, so no caller is left with a
    // stale one.
    world.Destroy(&sound->GetGameObject());
    EXPECT_EQ(SoundManager::Ins, nullptr);
}

}  // namespace
