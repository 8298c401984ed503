// Sources without a sound device: playback tracked in frame time, channels, groups and 3D mixing.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/core/Log.h"

using namespace hideout;
using namespace hideout::test;

namespace {

using Playback = AudioFixture;

TEST_F(Playback, AClipPlaysForItsLengthThenStops) {
    AudioSource* s = Source("bell", Clip("half", 0.5));
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // Frames step by 1/60 s. The starting frame adds nothing, so 1 + 29 frames give 29/60 s, and
    // the 31st frame completes the half second and stops the clip.
    Frames(1);
    EXPECT_EQ(s->Time(), 0.f);  // the frame it started in does not count
    Frames(29);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 29.0 / 60, 1e-5);
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.f);
}

TEST_F(Playback, ALoopWrapsAndGoesOn) {
    AudioSource* s = Source("steps", Clip("steps", 0.5));
    s->Loop = true;
    s->Play();
    // 46 frames less the starting one are 45/60 = 0.75 s, which wraps once around the 0.5 s clip
    // to 0.25 s.
    Frames(46);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.25, 1e-5);
}

TEST_F(Playback, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    AudioSource* s = Source("warning", Clip("warning", 0.5));
    s->Play();
    // Ten counted frames are used up before the pause, so 20 of the clip's 30 are left. The first
    // frame after UnPause counts at once, unlike the first after Play: the clip is still playing
    // after 19 and ends on the 20th.
    Frames(11);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    Frames(100);
    EXPECT_NEAR(s->Time(), 10.0 / 60, 1e-5);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    Frames(19);
    EXPECT_TRUE(s->IsPlaying());
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(Playback, StopRewindsAndPlayStartsOver) {
    AudioSource* s = Source("music", Clip("tune", 2.0));
    s->Play();
    Frames(31);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    EXPECT_EQ(s->Time(), 0.f);
    s->Play();
    Frames(31);
    EXPECT_NEAR(s->Time(), 0.5, 1e-5);
    s->Play();  // again while playing: from the top
    Frames(1);
    EXPECT_EQ(s->Time(), 0.f);
}

TEST_F(Playback, GoesOnWhileTheGameIsPausedByTimeScale) {
    AudioSource* s = Source("click", Clip("click", 0.25));
    world.GetTime().SetTimeScale(0.f);
    s->Play();
    // A quarter second is 15 frames, plus the starting one. With the time scale at 0 the scaled
    // clock stands still, so the clip can end only if playback runs on unscaled time.
    Frames(16);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(Playback, ChangingTheClipWhilePlayingStops) {
    AudioSource* s = Source("voice", Clip("a", 1.0));
    s->Play();
    Frames(2);
    // The new clip is not started in place of the old one: after the next frame the source is
    // silent until Play is called again.
    s->Clip = Clip("b", 1.0);
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(Playback, DeactivatingTheObjectStopsItAndAnInactiveSourceRefusesToPlay) {
    LogCapture log;
    AudioSource* s = Source("door", Clip("creak", 1.0));
    s->Play();
    // No frame runs between this and the check, so the stop has to happen within SetActive itself
    // and not at the next update.
    s->GetGameObject().SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.ContainsError("not active"));
}

TEST_F(Playback, ASourceWithoutAClipRefusesToPlay) {
    LogCapture log;
    AudioSource* s = Source("empty", nullptr);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.ContainsError("no clip"));
}

TEST_F(Playback, EachSourceHasAChannelAndFreedChannelsAreReused) {
    auto clip = Clip("c", 1.0);
    AudioSource* a = Source("a", clip);
    AudioSource* b = Source("b", clip);
    AudioSource* c = Source("c", clip);
    EXPECT_EQ(a->Channel(), 0);
    EXPECT_EQ(b->Channel(), 1);
    EXPECT_EQ(c->Channel(), 2);
    EXPECT_EQ(audio.ChannelCount(), 3);
    // Destroying b gives back channel 1 without a frame passing. The next source takes that gap
    // instead of a new channel, so the count stays at 3.
    world.Destroy(&b->GetGameObject());
    AudioSource* d = Source("d", clip);
    EXPECT_EQ(d->Channel(), 1);
    EXPECT_EQ(audio.ChannelCount(), 3);
    EXPECT_EQ(audio.Sources().size(), 3u);
}

TEST_F(Playback, TheGroupsVolumeScalesTheSource) {
    AudioSource* s = Source("fx", Clip("fx", 5.0));
    s->Output = audio.Mixer().FindGroup("SFX");
    s->Volume = 0.5f;
    s->Play();
    struct Case {
        float Db, Gain;
    };
    // The applied gain is the source's volume times the group's gain: -6.0206 dB halves 0.5 to
    // 0.25, and -80 dB silences it. +20 dB asks for ten times the amplitude, yet the result stops
    // at 1.
    for (const Case c : {Case{0, 0.5f}, {-6.0206f, 0.25f}, {-80, 0}, {20, 1}}) {
        SCOPED_TRACE(c.Db);
        audio.Mixer().SetFloat("SFXVol", c.Db);
        // The applied gain is worked out during a frame, so one has to pass after the level
        // changes before it is read.
        Frames(1);
        EXPECT_NEAR(s->AppliedGain(), c.Gain, 1e-4f);
    }
}

// A listener at the origin and a looping, fully positioned source parented to the player. Members
// are built in the order they are declared, so player must come before steps, which takes its
// transform as parent. The loop keeps the 0.5 s clip playing however many frames a test runs.
struct Spatial : AudioFixture {
    GameObject* camera = world.CreateGameObject("Camera");
    GameObject* player = world.CreateGameObject("Player");
    AudioSource* steps = Source("AudioSource", Clip("steps", 0.5), &player->transform);

    void SetUp() override {
        camera->AddComponent<AudioListener>();
        steps->SpatialBlend = 1.f;
        steps->MaxDistance = 30.f;
        steps->Loop = true;
        steps->Play();
    }
};

TEST_F(Spatial, FollowsItsParentForLevelAndDirection) {
    struct Case {
        Vector3 Player;
        float Gain;
        int Angle;
    };
    // With a ramp from 1 to 30 the gain is (30 - distance) / 29: at 15.5 it is 14.5 / 29 = 0.5 and
    // at 14 it is 16 / 29. At 0.5 the source is inside the minimum and stays at full level. At 40
    // it is inaudible but still has a direction.
    const Case cases[] = {
        {{0, 0, 0.5f}, 1, 0}, {{15.5f, 0, 0}, 0.5f, 90}, {{0, 0, -14}, 16.f / 29, 180}, {{-40, 0, 0}, 0, 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Player.x << "," << c.Player.z);
        player->transform.SetPosition(c.Player);
        Frames(1);
        EXPECT_NEAR(steps->AppliedGain(), c.Gain, 1e-5f);
        EXPECT_EQ(steps->AppliedSpatial().Angle, c.Angle);
    }
}

TEST_F(Spatial, IsHeardFromTheNewestListener) {
    player->transform.SetPosition({10, 0, 0});
    GameObject* closeUp = world.CreateGameObject("WinCamera");
    closeUp->transform.SetPosition({10, 0, -1});
    // Added after the camera's listener, so it takes over. It is 1 unit from the player, where the
    // level is full; the camera is 10 away, which gives (30 - 10) / 29 once this one is inactive
    // and hearing falls back to the older listener.
    closeUp->AddComponent<AudioListener>();
    Frames(1);
    EXPECT_NEAR(steps->AppliedGain(), 1.f, 1e-5f);
    closeUp->SetActive(false);
    Frames(1);
    EXPECT_NEAR(steps->AppliedGain(), 20.f / 29, 1e-5f);
}

TEST_F(Spatial, WithoutAListenerItIsHeardFlat) {
    player->transform.SetPosition({25, 0, 0});
    // Measured from the camera, 25 units would give 5 / 29 and an angle of 90. With no active
    // listener there is nothing to measure from, so the source plays at full level and angle 0.
    camera->SetActive(false);
    Frames(1);
    EXPECT_EQ(steps->AppliedGain(), 1.f);
    EXPECT_EQ(steps->AppliedSpatial().Angle, 0);
}

TEST_F(Playback, ACloneCopiesTheSettingsButNotThePlayback) {
    GameObject* templ = world.CreateTemplate("Coin");
    auto* s = templ->AddComponent<AudioSource>();
    s->Clip = Clip("clink", 0.2);
    s->Loop = true;
    s->SpatialBlend = 1.f;
    s->MaxDistance = 12.f;
    GameObject* clone = world.Instantiate(*templ);
    auto* c = clone->GetComponent<AudioSource>();
    EXPECT_EQ(c->Clip, s->Clip);
    EXPECT_TRUE(c->Loop);
    EXPECT_EQ(c->SpatialBlend, 1.f);
    EXPECT_EQ(c->MaxDistance, 12.f);
    EXPECT_FALSE(c->IsPlaying());
    EXPECT_EQ(c->Channel(), 0);  // the template never woke, so never took a channel
}

TEST_F(Playback, TheStateListsGroupsAndWhatEverySourcePlays) {
    GameObject* player = world.CreateGameObject("Player");
    AudioSource* s = Source("AudioSource", Clip("sfx/19_steps_plain", 0.5), &player->transform);
    s->Output = audio.Mixer().FindGroup("SFX");
    s->Loop = true;
    s->Play();
    // A source with nothing to play still takes a channel and still appears in the state, with an
    // empty clip name. That is why two channels and two sources are expected below.
    Source("idle", nullptr);
    audio.Mixer().SetFloat("MusicVol", -10.f);
    // 15 counted frames put the loop at 0.25 s.
    Frames(16);
    const AudioState st = audio.State();
    EXPECT_EQ(st.Output, "none");
    EXPECT_EQ(st.Channels, 2);
    ASSERT_EQ(st.Groups.size(), 2u);
    EXPECT_EQ(st.Groups[0].Name, "Music");
    EXPECT_EQ(st.Groups[0].VolumeDb, -10.f);
    ASSERT_EQ(st.Sources.size(), 2u);
    const AudioSourceState& a = st.Sources[0];
    EXPECT_EQ(a.Object, "AudioSource");
    EXPECT_EQ(a.Parent, "Player");
    EXPECT_EQ(a.Clip, "sfx/19_steps_plain");
    EXPECT_EQ(a.Group, "SFX");
    EXPECT_TRUE(a.Playing);
    EXPECT_TRUE(a.Loop);
    EXPECT_NEAR(a.Time, 0.25, 1e-5);
    EXPECT_NEAR(a.Length, 0.5, 1e-5);
    EXPECT_FALSE(st.Sources[1].Playing);
    EXPECT_EQ(st.Sources[1].Clip, "");
}

}  // namespace
