// The synthesised clips in the build tree: every id the game plays is there, mono 16-bit at
// 44.1 kHz, as long as listed, mastered to its peak, audible, and the loops are seamless.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/audio/AudioSystem.h"

#ifndef HIDEOUT_TEST_AUDIO_DIR
#error "HIDEOUT_TEST_AUDIO_DIR names the generated clip folder"
#endif

namespace {

namespace fs = std::filesystem;
const fs::path kDir = HIDEOUT_TEST_AUDIO_DIR;

struct Samples {
    bool Ok = false;
    std::string Error;
    std::vector<float> Data;
};

// Read through SDL's own WAV loader: what the game's decoder will see.
Samples Load(const fs::path& file) {
    Samples out;
    SDL_AudioSpec format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &buf, &len)) {
        out.Error = SDL_GetError();
        return out;
    }
    if (format.format != AUDIO_S16LSB || format.channels != 1 || format.freq != 44100) {
        out.Error = "not mono 16-bit 44.1 kHz";
    } else {
        const auto* pcm = reinterpret_cast<const int16_t*>(buf);
        for (Uint32 i = 0; i < len / 2; ++i) out.Data.push_back(pcm[i] / 32768.f);
        out.Ok = true;
    }
    SDL_FreeWAV(buf);
    return out;
}

float Db(float gain) { return 20.f * std::log10(std::max(gain, 1e-9f)); }

float PeakDb(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return Db(p);
}

float RmsDb(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return Db(static_cast<float>(std::sqrt(sum / static_cast<double>(s.size()))));
}

// A loop clicks when the step from its last sample to its first stands out from the steps the
// sound itself takes around that point (10 ms either side; their 90th percentile, so that one
// onset nearby does not hide a click).
void ExpectSeamless(const std::vector<float>& s) {
    const size_t near = 441;
    ASSERT_GT(s.size(), 2 * near);
    std::vector<float> steps;
    for (size_t i = 1; i < near; ++i) {
        steps.push_back(std::abs(s[i] - s[i - 1]));
        steps.push_back(std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    const float typical = std::max(steps[steps.size() * 9 / 10], 1e-3f);
    EXPECT_LE(std::abs(s.front() - s.back()), typical);
}

struct Expected {
    int Id;
    double Seconds;
    bool Spatial;
    bool Loop;
};

// The ids the game plays, with their lengths and how they are heard.
const Expected kEffects[] = {
    {0, 0.05, false, false},  {1, 1.0, false, false},   {2, 0.35, true, false},   {3, 0.5, true, false},
    {4, 0.8, false, false},   {5, 0.12, true, false},   {6, 0.4, true, false},    {7, 0.05, false, false},
    {8, 0.08, false, false},  {9, 1.2, false, false},   {10, 0.6, false, false},  {11, 0.15, false, false},
    {12, 0.2, true, false},   {13, 0.25, true, false},  {14, 0.4, true, false},   {15, 0.05, false, false},
    {16, 0.05, false, false}, {17, 0.05, false, false}, {18, 0.6, true, false},   {19, 0.5, true, true},
    {20, 0.5, true, true},    {21, 0.5, true, true},    {22, 0.2, false, false},  {23, 10.0, false, false},
    {24, 5.0, false, false},  {25, 0.35, true, false},  {26, 0.35, true, false},  {27, 0.4, false, false},
    {28, 0.6, false, false},  {29, 0.5, true, false},   {30, 0.12, false, false},
};

std::vector<std::string> IndexClips(const char* list) {
    std::ifstream in(kDir / hideout::AudioSystem::IndexFile);
    std::stringstream text;
    text << in.rdbuf();
    // The index is simple enough to read by its "Clip" fields, in order, within each list.
    const std::string all = text.str();
    const size_t from = all.find(std::string("\"") + list + "\"");
    const size_t to = all.find(']', from);
    std::vector<std::string> clips;
    for (size_t at = all.find("\"Clip\": \"", from); at < to; at = all.find("\"Clip\": \"", at + 1)) {
        const size_t start = at + 9;
        clips.push_back(all.substr(start, all.find('"', start) - start));
    }
    return clips;
}

TEST(SoundFiles, TheGameFindsThemFromTheBuildTree) {
    if (std::getenv("HIDEOUT_AUDIO")) GTEST_SKIP() << "HIDEOUT_AUDIO names another folder";
    // An asset folder without clips: the folder beside or above this test program is used.
    const fs::path found = hideout::AudioSystem::FindClipFolder(kDir / "no-assets-here");
    EXPECT_TRUE(fs::equivalent(found, kDir)) << found;
}

TEST(SoundFiles, TheIndexListsEveryEffectAndBothMusicLoops) {
    ASSERT_TRUE(fs::exists(kDir / hideout::AudioSystem::IndexFile)) << kDir;
    EXPECT_EQ(IndexClips("Sfx").size(), std::size(kEffects));
    EXPECT_EQ(IndexClips("Music").size(), 2u);
}

TEST(SoundFiles, EveryEffectIsThereAtItsLengthAndLevel) {
    const auto clips = IndexClips("Sfx");
    ASSERT_EQ(clips.size(), std::size(kEffects));
    for (const Expected& e : kEffects) {
        const std::string clip = clips[static_cast<size_t>(e.Id)];
        SCOPED_TRACE(clip);
        EXPECT_EQ(std::stoi(clip.substr(4, 2)), e.Id);  // sfx/NN_...
        const Samples s = Load(kDir / (clip + ".wav"));
        ASSERT_TRUE(s.Ok) << s.Error;
        EXPECT_NEAR(static_cast<double>(s.Data.size()) / 44100, e.Seconds, 0.5 / 44100);
        // Flat sounds peak at -6 dBFS, 3D ones at -1 dBFS; none is quiet all through.
        EXPECT_NEAR(PeakDb(s.Data), e.Spatial ? -1.f : -6.f, 0.1f);
        EXPECT_GT(RmsDb(s.Data), -40.f);
        if (e.Loop)
            ExpectSeamless(s.Data);
        else
            EXPECT_LT(std::abs(s.Data.back()), 1e-3f);  // one-shots end on silence
    }
}

TEST(SoundFiles, TheMusicLoopsAreSixteenBarsSeamlessAndBelowClipping) {
    const auto clips = IndexClips("Music");
    ASSERT_EQ(clips.size(), 2u);
    const double bpm[] = {110, 132};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(clips[i]);
        const Samples s = Load(kDir / (clips[i] + ".wav"));
        ASSERT_TRUE(s.Ok) << s.Error;
        EXPECT_EQ(s.Data.size(), static_cast<size_t>(std::llround(16 * 4 * 60.0 / bpm[i] * 44100)));
        EXPECT_LE(PeakDb(s.Data), -0.9f);
        EXPECT_GT(RmsDb(s.Data), -24.f);
        ExpectSeamless(s.Data);
    }
}

}  // namespace
