// Clips by name from the clip folder, and where that folder is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../storage/TempDir.h"
#include "AudioFixture.h"
#include "platform/core/Log.h"

using namespace hideout;
using namespace hideout::test;

namespace {

namespace fs = std::filesystem;

// A 16-bit mono WAV of `frames` silent samples.
std::string SilentWav(uint32_t frames, uint32_t rate = 44100) {
    std::string b;
    auto put = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    b += "RIFF";
    put(36 + frames * 2, 4);
    b += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    b += "data";
    put(frames * 2, 4);
    b.append(frames * 2, '\0');
    return b;
}

struct ClipLoading : AudioFixture {
    TempDir dir;
    LogCapture log;

    void SetUp() override {
        fs::create_directories(dir / "sfx");
        dir.Write("sfx/00_button.wav", SilentWav(2205));
        dir.Write("broken.wav", "RIFF....WAVEjunk");
        dir.Write("notes.txt", "not a clip");
        audio.SetClipFolder(dir.Path());
    }
};

TEST_F(ClipLoading, FindsAClipByNameWithOrWithoutItsExtension) {
    auto a = audio.LoadClip("sfx/00_button");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Name(), "sfx/00_button");
    EXPECT_FLOAT_EQ(a->Length(), 0.05f);
    EXPECT_EQ(a->Channels(), 1);
    EXPECT_FALSE(a->HasSamples());  // no device: only the length is known
    auto b = audio.LoadClip("sfx/00_button.wav");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Samples(), 2205);
    EXPECT_EQ(audio.LoadClip("sfx/00_button"), a);  // loaded once
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ClipLoading, ReportsWhatItCannotLoad) {
    struct Case {
        const char* Name;
        const char* Error;
    };
    for (const Case c : {Case{"sfx/99_missing", "no clip 'sfx/99_missing'"},
                         {"broken", "cannot be played"},
                         {"notes.txt", "neither a WAV nor an OGG"},
                         {"../outside", "refusing"},
                         {"/etc/passwd", "refusing"},
                         {"", "refusing"}}) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        EXPECT_FALSE(audio.LoadClip(c.Name));
        EXPECT_TRUE(log.ContainsError(c.Error));
    }
}

// With a device (the test environment's dummy driver): a file clip's samples are read and
// decoded the first time it plays, in the device's format (stereo 16-bit at 44.1 kHz), at exactly
// their size; a clip at another rate goes through the converter and is no bigger either.
TEST_F(ClipLoading, FileClipsGetTheirSamplesWhenTheyFirstPlay) {
    dir.Write("sfx/slow.wav", SilentWav(1102, 22050));
    ASSERT_NE(audio.OpenDevice(), AudioOutput::None);
    struct Case {
        const char* Name;
        size_t MinBytes, MaxBytes;
    };
    for (const Case c : {Case{"sfx/00_button", 2205 * 4, 2205 * 4}, {"sfx/slow", 2204 * 4 - 64, 2204 * 4 + 64}}) {
        SCOPED_TRACE(c.Name);
        auto clip = audio.LoadClip(c.Name);
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->HasSamples());
        AudioSource* s = Source(c.Name, clip);
        s->Play();
        EXPECT_TRUE(clip->HasSamples());
        EXPECT_GE(clip->SampleBytes(), c.MinBytes);
        EXPECT_LE(clip->SampleBytes(), c.MaxBytes);
        EXPECT_TRUE(audio.Device().IsChannelPlaying(s->Channel()));
    }
    EXPECT_TRUE(log.Errors().empty());
    audio.CloseDevice();
}

TEST_F(ClipLoading, AClipMadeInMemoryKnowsItsLength) {
    auto clip = Clip("tone", 0.75);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
    EXPECT_FALSE(audio.CreateClip("bad", {}, 0));
    EXPECT_TRUE(log.ContainsError("positive sample rate"));
}

struct ClipFolder : ::testing::Test {
    TempDir assets;
    const char* saved = std::getenv("HIDEOUT_AUDIO");
    std::string savedValue = saved ? saved : "";

    void TearDown() override {
        if (saved)
            setenv("HIDEOUT_AUDIO", savedValue.c_str(), 1);
        else
            unsetenv("HIDEOUT_AUDIO");
    }
};

TEST_F(ClipFolder, TheEnvironmentWinsThenTheAssetFolder) {
    unsetenv("HIDEOUT_AUDIO");
    // Clips shipped in the asset folder come before the build tree's.
    fs::create_directories(assets / "audio");
    assets.Write("audio/sounds.json", "{}");
    EXPECT_EQ(AudioSystem::FindClipFolder(assets.Path()), assets / "audio");
    setenv("HIDEOUT_AUDIO", "/opt/sounds", 1);
    EXPECT_EQ(AudioSystem::FindClipFolder(assets.Path()), fs::path("/opt/sounds"));
}

TEST_F(ClipFolder, IsWorkedOutFromTheAssetRootOnFirstUse) {
    unsetenv("HIDEOUT_AUDIO");
    fs::create_directories(assets / "audio");
    assets.Write("audio/sounds.json", "{}");
    World world;
    auto& audio = world.Service<AudioSystem>();
    world.GetResources().SetRoot(assets.Path());  // set after the audio system was made
    EXPECT_EQ(audio.ClipFolder(), assets / "audio");
}

}  // namespace
