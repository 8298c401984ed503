// The SDL_mixer path, on SDL's dummy driver (the test environment sets SDL_AUDIODRIVER=dummy):
// opening and its fallbacks, channels, and levels reaching the mixer's channels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioFixture.h"
#include "platform/core/Log.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// How many lines the audio module wrote.
size_t AudioLines(const LogCapture& log) {
    // Matches the prefix at the start of the text, so lines from other modules do not disturb the
    // exact counts the tests expect.
    size_t n = 0;
    for (const LogLine& l : log.Lines())
        if (l.Text.starts_with("audio: ")) ++n;
    return n;
}

struct Device : AudioFixture {
    LogCapture log;
    // Serves later just to tell whether the variable was set. The text is copied into savedValue
    // because setenv may invalidate what getenv returned, and the copy relies on this member being
    // declared first.
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string savedValue = saved ? saved : "";

    // Closes the device, then puts the environment back for the tests that follow. An unset
    // variable is removed again rather than set to an empty text.
    void TearDown() override {
        audio.CloseDevice();
        if (saved)
            setenv("SDL_AUDIODRIVER", savedValue.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(Device, OpensTheDummyDriverWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(audio.OpenDevice(), AudioOutput::Dummy);
    EXPECT_EQ(audio.Device().Driver(), "dummy");
    EXPECT_EQ(audio.State().Output, "dummy");
    EXPECT_EQ(AudioLines(log), 1u);
    EXPECT_TRUE(log.Errors().empty());
}

// Both phrases are expected although one audio line is allowed, so the reason and the outcome
// belong in the same message.
TEST_F(Device, AnUnusableDriverFallsBackToDummy) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    EXPECT_EQ(audio.OpenDevice(), AudioOutput::Dummy);
    EXPECT_EQ(AudioLines(log), 1u);
    EXPECT_TRUE(log.Contains("no sound device"));
    EXPECT_TRUE(log.Contains("playing through the dummy driver"));
}

TEST_F(Device, WithoutTheFallbackItRunsSilentAndStillTracksPlayback) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    // Passing false forbids the dummy driver. The result is None, and running silent is logged
    // without counting as an error.
    EXPECT_EQ(audio.OpenDevice(false), AudioOutput::None);
    EXPECT_EQ(AudioLines(log), 1u);
    EXPECT_TRUE(log.Contains("running silent"));
    EXPECT_TRUE(log.Errors().empty());
    AudioSource* s = Source("beep", Clip("beep", 0.1));
    s->Play();
    // Seven frames of 1/60 s make about 0.117 s, just past the 0.1 s clip, so playback has to end
    // by the clock alone, with no mixer to report it.
    Frames(7);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(Device, ChannelsGrowWithTheSourcesAndClipsGetSamplesWhenTheyFirstPlay) {
    auto early = Clip("early", 0.5);  // made before the device opened
    AudioSource* a = Source("a", early);
    ASSERT_NE(audio.OpenDevice(), AudioOutput::None);
    EXPECT_FALSE(early->HasSamples()) << "nothing has played it yet";
    a->Play();
    EXPECT_TRUE(early->HasSamples());
    EXPECT_TRUE(audio.Device().IsChannelPlaying(a->Channel()));
    EXPECT_EQ(audio.Device().AllocatedChannels(), 1);
    // These sources are not played: creating one is enough to claim a channel, so one plus nine
    // gives ten in both counts.
    for (int i = 0; i < 9; ++i) Source("more", Clip("late", 0.5));
    EXPECT_EQ(audio.Device().AllocatedChannels(), 10);
    EXPECT_EQ(audio.ChannelCount(), 10);
}

TEST_F(Device, SourcesPlayOnTheirChannelsAtTheirGroupsLevel) {
    ASSERT_NE(audio.OpenDevice(), AudioOutput::None);
    // Takes channel 0, so the music source gets another one and the check on channel 0 can show
    // that the sound went to the right place.
    Source("spare", Clip("spare", 1.0));
    AudioSource* s = Source("music", Clip("loop", 1.0));
    s->Output = audio.Mixer().FindGroup("Music");
    s->Loop = true;
    s->Play();
    EXPECT_TRUE(audio.Device().IsChannelPlaying(s->Channel()));
    EXPECT_FALSE(audio.Device().IsChannelPlaying(0));
    struct Case {
        float Db;
        int Volume;
    };
    // The volume is 128 * 10^(dB/20): 0 dB gives 128, -6.0206 dB halves it to 64, and -80 dB gives
    // about 0.01, which becomes 0.
    for (const Case c : {Case{0, 128}, {-6.0206f, 64}, {-80, 0}}) {
        SCOPED_TRACE(c.Db);
        audio.Mixer().SetFloat("MusicVol", c.Db);
        // The new group level is read back from the channel after a step of the world.
        Frames(1);
        EXPECT_EQ(audio.Device().Volume(s->Channel()), c.Volume);
    }
    s->Stop();
    EXPECT_FALSE(audio.Device().IsChannelPlaying(s->Channel()));
}

// The first world still holds the device when the second asks for it. The second gets None and an
// error line, not a shared device.
TEST_F(Device, OnlyOneWorldHoldsTheDevice) {
    ASSERT_NE(audio.OpenDevice(), AudioOutput::None);
    World other;
    EXPECT_EQ(other.Service<AudioSystem>().OpenDevice(), AudioOutput::None);
    EXPECT_TRUE(log.ContainsError("another world holds the sound device"));
}

}  // namespace
