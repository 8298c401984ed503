// The mixer's groups and their exposed decibel parameters.
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

using namespace hideout;

namespace {

// Each test gets a fresh World, so a level set or a group added in one test does not reach the
// next. The mixer reference points into a service of that world, so world has to be declared, and
// so built, before it.
struct Mixer : ::testing::Test {
    World world;
    AudioMixer& mixer = world.Service<AudioSystem>().Mixer();
    LogCapture log;
};

TEST_F(Mixer, HasMusicAndSfxGroupsAtFullLevel) {
    ASSERT_EQ(mixer.Groups().size(), 2u);
    EXPECT_EQ(mixer.FindGroup("Music")->Parameter, "MusicVol");
    EXPECT_EQ(mixer.FindGroup("SFX")->Parameter, "SFXVol");
    EXPECT_EQ(mixer.GetFloat("MusicVol"), 0.f);
    EXPECT_EQ(mixer.GetFloat("SFXVol"), 0.f);
}

TEST_F(Mixer, ParametersSetTheirGroupsGain) {
    ASSERT_TRUE(mixer.SetFloat("MusicVol", -10.f));
    EXPECT_EQ(mixer.GetFloat("MusicVol"), -10.f);
    // -10 dB as an amplitude is 10^(-10/20) = 0.31623.
    EXPECT_NEAR(mixer.FindGroup("Music")->Gain(), 0.31623f, 1e-5f);
    ASSERT_TRUE(mixer.SetFloat("SFXVol", -80.f));
    EXPECT_EQ(mixer.FindGroup("SFX")->Gain(), 0.f);
    EXPECT_NEAR(mixer.FindGroup("Music")->Gain(), 0.31623f, 1e-5f);  // the other group is untouched
}

TEST_F(Mixer, ClampsToTheRange) {
    mixer.SetFloat("SFXVol", -200.f);
    EXPECT_EQ(mixer.GetFloat("SFXVol"), AudioMixer::SilentDb);
    mixer.SetFloat("SFXVol", 50.f);
    EXPECT_EQ(mixer.GetFloat("SFXVol"), AudioMixer::MaxDb);
}

TEST_F(Mixer, RefusesUnknownParametersAndNaN) {
    EXPECT_FALSE(mixer.SetFloat("MasterVol", -3.f));
    EXPECT_FALSE(mixer.GetFloat("MasterVol").has_value());
    EXPECT_TRUE(log.ContainsError("no parameter 'MasterVol'"));
    // NaN compares false with both ends of a range, so comparing against the limits would not
    // catch it. The call is refused and the level stays at its starting 0.
    EXPECT_FALSE(mixer.SetFloat("SFXVol", std::nanf("")));
    EXPECT_EQ(mixer.GetFloat("SFXVol"), 0.f);
}

TEST_F(Mixer, FindsGroupsByPartOfTheirName) {
    AudioMixerGroup& menu = mixer.AddGroup("MenuMusic", "MenuMusicVol");
    const auto found = mixer.FindMatchingGroups("Music");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], mixer.FindGroup("Music"));  // the first added comes first
    EXPECT_EQ(found[1], &menu);
    EXPECT_TRUE(mixer.FindMatchingGroups("Voice").empty());
}

TEST_F(Mixer, RefusesASecondGroupOfTheSameNameOrParameter) {
    // A refused call still returns a usable reference: the group that already holds the name.
    AudioMixerGroup& again = mixer.AddGroup("Music", "OtherVol");
    EXPECT_EQ(&again, mixer.FindGroup("Music"));
    // The name is new here but the parameter belongs to SFX. The count stays at two, and each of
    // the two refusals has logged one error.
    mixer.AddGroup("Voices", "SFXVol");
    EXPECT_EQ(mixer.Groups().size(), 2u);
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
