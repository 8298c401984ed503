// A suspended world (a full-screen ad over the game): the Input and Render phases run, unscaled
// time advances, and everything that moves the game waits until it is resumed.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/World.h"

using namespace hideout;
using hideout::test::Journal;
using hideout::test::Only;
using hideout::test::Recorder;

namespace {

// Notes every phase a frame ran, by hook, routine, scheduled call and component.
struct PhaseLog {
    explicit PhaseLog(World& w) {
        for (Phase p : {Phase::Input, Phase::Update, Phase::Routines, Phase::Tweens, Phase::Physics, Phase::LateUpdate,
                        Phase::Animation, Phase::Render})
            w.AddPhaseHook(p, [this, p] { phases.push_back(p); });
    }
    bool Ran(Phase p) const { return std::find(phases.begin(), phases.end(), p) != phases.end(); }
    std::vector<Phase> phases;
};

Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await NextFrame{};
    }
}

}  // namespace

TEST(WorldSuspension, OnlyInputAndRenderRunAndGameTimeStandsStill) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.CreateGameObject("Game");
    auto* rec = go->AddComponent<Recorder>(&j, "r");
    int routineSteps = 0;
    rec->StartCoroutine(CountFrames(&routineSteps));
    int invoked = 0;
    int posted = 0;
    w.GetTime().SetTimeScale(0.5f);
    w.Step(1.0 / 60);  // Start, first Update

    w.SetSuspended(true);
    PhaseLog log(w);
    w.Post([&] { ++posted; });
    rec->Invoke("Due", 0.f, [&] { ++invoked; });  // due at once: only a tick is missing
    const double gameTime = w.GetTime().TimeD();
    const int updates = static_cast<int>(Only(j, ":Update").size());
    const int steps = routineSteps;
    for (int i = 0; i < 30; ++i) w.Step(1.0 / 60);

    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(log.Ran(Phase::Input));
    EXPECT_TRUE(log.Ran(Phase::Render));
    for (Phase p : {Phase::Update, Phase::Routines, Phase::Tweens, Phase::Physics, Phase::LateUpdate, Phase::Animation})
        EXPECT_FALSE(log.Ran(p)) << static_cast<int>(p);
    EXPECT_EQ(Only(j, ":Update").size(), static_cast<size_t>(updates));
    EXPECT_EQ(routineSteps, steps);
    EXPECT_EQ(invoked, 0);
    EXPECT_DOUBLE_EQ(w.GetTime().TimeD(), gameTime);
    EXPECT_EQ(w.GetTime().DeltaTime(), 0.f);
    EXPECT_FLOAT_EQ(w.GetTime().TimeScale(), 0.5f);  // the game's own scale is kept
    EXPECT_NEAR(w.GetTime().UnscaledTimeD(), 31.0 / 60, 1e-9);
    EXPECT_EQ(w.GetTime().FrameCount(), 31);

    w.SetSuspended(false);
    w.Step(1.0 / 60);
    EXPECT_EQ(Only(j, ":Update").size(), static_cast<size_t>(updates + 1));
    EXPECT_EQ(routineSteps, steps + 1);
    EXPECT_EQ(invoked, 1);
    EXPECT_NEAR(w.GetTime().TimeD(), gameTime + 0.5 / 60, 1e-9);
}

TEST(WorldSuspension, AChangeDuringTheInputPhaseDecidesTheRestOfThatFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    w.CreateGameObject("Game")->AddComponent<Recorder>(&j, "r");
    w.Step(1.0 / 60);
    j.clear();
    // An SDK completion in the Input phase puts an ad up: this frame's Update already waits.
    w.Post([&] { w.SetSuspended(true); });
    w.Step(1.0 / 60);
    EXPECT_TRUE(Only(j, ":Update").empty());
    // And the completion that takes it down lets the same frame run on.
    w.Post([&] { w.SetSuspended(false); });
    w.Step(1.0 / 60);
    EXPECT_EQ(Only(j, ":Update").size(), 1u);
}

TEST(WorldSuspension, StartWaitsForTheResume) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    w.SetSuspended(true);
    w.CreateGameObject("Late")->AddComponent<Recorder>(&j, "r");
    w.Step(1.0 / 60);
    EXPECT_EQ(j, (Journal{"r:Awake", "r:OnEnable"}));
    w.SetSuspended(false);
    w.Step(1.0 / 60);
    EXPECT_EQ(j, (Journal{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}
