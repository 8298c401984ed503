// The effect source pool: which source an effect gets, and where that source goes.
#include <gtest/gtest.h>

#include "SoundFixture.h"

using namespace hideout;
using namespace hideout::test;

namespace {

using SoundPool = SoundFixture;

// The third request comes after both effects have ended, so two sources are idle and the pool has
// a choice. It must give back the first one rather than the second, and its size must stay at 2.
TEST_F(SoundPool, TwoEffectsAtOnceUseTwoSourcesAndTheFirstIsReusedWhenBothEnd) {
    Handle<AudioSource> a = sound->PlaySFX(Half);
    Handle<AudioSource> b = sound->PlaySFX(Half);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_TRUE(a->IsPlaying() && b->IsPlaying());
    Seconds(0.5);
    Frames(1);
    // This has to be an ASSERT: with a source still busy, the reuse check below would prove
    // nothing.
    ASSERT_FALSE(a->IsPlaying() || b->IsPlaying());
    EXPECT_EQ(sound->PlaySFX(Click).Get(), a.Get());
    EXPECT_EQ(sound->SourcePool().size(), 2u);
}

TEST_F(SoundPool, APlayingSourceIsNotHandedOut) {
    Handle<AudioSource> warning = sound->PlaySFX(Warning);
    // The clip plays for 10 s, so after 2 s its source is still busy and the request has to be
    // answered with another one.
    Seconds(2);
    EXPECT_NE(sound->GetAudioSource().Get(), warning.Get());
}

TEST_F(SoundPool, ASourceHeldPausedIsNeverHandedOut) {
    Handle<AudioSource> warning = sound->PlaySFX(Warning);
    // Pausing through the manager is what records the source in PausedSources. A paused source is
    // not playing, so without that record it would look free, as the test with a direct Pause()
    // shows.
    sound->PauseAudioSource(warning);
    ASSERT_TRUE(warning->IsPaused());
    // Effects come and go for a while; none of them takes the held warning sound.
    for (int i = 0; i < 5; ++i) {
        Handle<AudioSource> fx = sound->PlaySFX(Click);
        EXPECT_NE(fx.Get(), warning.Get());
        // This is long enough for the click to end, so each round searches a pool where the held
        // source is not the only silent one.
        Seconds(0.1);
    }
    EXPECT_TRUE(warning->IsPaused());
    // The clip is the real proof: an effect that had borrowed this source would have replaced it.
    EXPECT_EQ(warning->Clip, sound->SfxClips[Warning]);
    EXPECT_EQ(sound->PausedSources().size(), 1u);
}

TEST_F(SoundPool, ASourcePausedBehindTheManagersBackCountsAsFree) {
    Handle<AudioSource> a = sound->PlaySFX(One);
    // Calling Pause() on the source itself leaves no record with the manager, so only the playing
    // state counts and the source is handed out again.
    a->Pause();
    EXPECT_EQ(sound->GetAudioSource().Get(), a.Get());
}

TEST_F(SoundPool, UnPauseResumesAHeldSourceWhereItStopped) {
    Handle<AudioSource> warning = sound->PlaySFX(Warning);
    Seconds(3);
    sound->PauseAudioSource(warning);
    const float at = warning->Time();
    Seconds(5);
    sound->UnPauseAudioSource(warning);
    EXPECT_TRUE(warning->IsPlaying());
    // An exact float comparison is right here: the 5 s spent on hold must not move the playback
    // position at all.
    EXPECT_EQ(warning->Time(), at);
    EXPECT_TRUE(sound->PausedSources().empty());
    // The clip is 10 s long and stopped at about 3 s, so this waits about 6.9 s and leaves 0.1 s
    // to play. The next 0.2 s then goes past the end.
    Seconds(10 - at - 0.1);
    EXPECT_TRUE(warning->IsPlaying());
    Seconds(0.2);
    EXPECT_FALSE(warning->IsPlaying());
    EXPECT_EQ(sound->GetAudioSource().Get(), warning.Get());  // free again once it ended
}

TEST_F(SoundPool, UnPauseIgnoresSourcesItDidNotHold) {
    Handle<AudioSource> a = sound->PlaySFX(One);
    a->Pause();
    // The manager did not pause this source, so it must not resume it either: whoever paused it
    // directly stays in charge.
    sound->UnPauseAudioSource(a);
    EXPECT_TRUE(a->IsPaused());
    // Empty handles are accepted by both calls without an error in the log, so callers need not
    // check first.
    sound->UnPauseAudioSource({});
    sound->PauseAudioSource({});
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SoundPool, AHeldSourceThatWasStoppedIsLetGo) {
    Handle<AudioSource> warning = sound->PlaySFX(Warning);
    sound->PauseAudioSource(warning);
    // Stop() goes to the source and not through the manager, so the hold has to lapse without an
    // UnPauseAudioSource call.
    warning->Stop();  // the match ended while paused
    EXPECT_EQ(sound->GetAudioSource().Get(), warning.Get());
    EXPECT_TRUE(sound->PausedSources().empty());
}

TEST_F(SoundPool, ALoopingFootstepFollowsItsCharacterUntilStopped) {
    GameObject* player = Character("Player", {3, 0, 4});
    Handle<AudioSource> steps = sound->PlaySFX(Steps, true, &player->transform, true);
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->GetTransform().Parent(), &player->transform);
    // The source hangs under the player's transform, so moving the player alone is enough to move
    // the sound.
    player->transform.SetPosition({-6, 0, 2});
    Seconds(3);
    EXPECT_TRUE(steps->IsPlaying());
    EXPECT_EQ(steps->GetTransform().Position(), Vector3(-6, 0, 2));
    // A looping source does not end by itself, so it stays out of the pool's reach until someone
    // calls Stop().
    EXPECT_NE(sound->GetAudioSource().Get(), steps.Get());
    steps->Stop();
    EXPECT_EQ(sound->GetAudioSource().Get(), steps.Get());
}

TEST_F(SoundPool, ADestroyedParentTakesItsSourceOutOfThePool) {
    GameObject* hider = Character("Hider");
    // Playing at the hider makes the source a child of it, so destroying the hider destroys the
    // source too. The second effect stays with the manager and survives.
    Handle<AudioSource> poof = sound->PlaySFX(Half, true, &hider->transform);
    sound->PlaySFX(Half);
    ASSERT_EQ(sound->SourcePool().size(), 2u);
    world.Destroy(hider);
    Frames(1);
    EXPECT_FALSE(poof);
    EXPECT_EQ(sound->SourcePool().size(), 1u);
    Handle<AudioSource> next = sound->PlaySFX(Click);
    EXPECT_TRUE(next);
    // The surviving source is still playing its effect one frame later, so the click needs a new
    // source and the pool grows from 1 back to 2.
    EXPECT_EQ(sound->SourcePool().size(), 2u);
}

TEST_F(SoundPool, NewSourcesLiveUnderTheManagerOnTheSfxGroup) {
    // Asking for a source does not start it. That is why the last check expects silence.
    Handle<AudioSource> s = sound->GetAudioSource();
    EXPECT_EQ(s->GetGameObject().Name(), "AudioSource");
    EXPECT_EQ(s->GetTransform().Parent(), &sound->GetTransform());
    EXPECT_EQ(s->GetTransform().LocalPosition(), Vector3(0));
    EXPECT_EQ(s->Output, game->audio.Mixer().FindGroup("SFX"));
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SoundPool, EachEffectIsSetFlatOr3DWhateverItsSourceDidBefore) {
    GameObject* seeker = Character("Seeker", {10, 0, 0});
    struct Case {
        bool Is3D;
        float Blend, MaxDistance;
        bool AtManager;
    };
    // The same source each time: every effect ends before the next.
    for (const Case c : {Case{true, 1, 30, false}, {false, 0, 500, true}, {true, 1, 30, false}}) {
        SCOPED_TRACE(c.Is3D);
        Handle<AudioSource> s = sound->PlaySFX(Click, c.Is3D, c.Is3D ? &seeker->transform : nullptr);
        EXPECT_EQ(s->SpatialBlend, c.Blend);
        EXPECT_EQ(s->MaxDistance, c.MaxDistance);
        EXPECT_EQ(s->GetTransform().Parent(), c.AtManager ? &sound->GetTransform() : &seeker->transform);
        EXPECT_EQ(s->GetTransform().LocalPosition(), Vector3(0));
        Seconds(0.1);
    }
    // A size of 1 confirms that all three rounds shared one source, without which the resets would
    // not have been tested.
    EXPECT_EQ(sound->SourcePool().size(), 1u);
}

TEST_F(SoundPool, TheButtonClickIsFlatAndAtTheManager) {
    GameObject* seeker = Character("Seeker", {10, 0, 0});
    Handle<AudioSource> hit = sound->PlaySFX(Click, true, &seeker->transform, false);
    Seconds(0.1);
    // The first click has ended, so the button sound takes over the same source and the old handle
    // shows its settings. Blend and parent were left at 3D and the seeker, so both must have been
    // set anew.
    sound->PlayButtonSFX();
    EXPECT_TRUE(hit->IsPlaying());
    EXPECT_EQ(hit->Clip, sound->SfxClips[Click]);
    EXPECT_EQ(hit->SpatialBlend, 0.f);
    EXPECT_FALSE(hit->Loop);
    EXPECT_EQ(hit->GetTransform().Parent(), &sound->GetTransform());
}

}  // namespace
