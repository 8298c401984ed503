// Particle systems on the null backend: emission, lifetimes, determinism, colour and size over
// life, spaces, control of whole effects, presets and how they are queued for drawing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "RenderTestUtil.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Steps a world by hand, one fixed frame at a time, and reads back what its particle systems hold.
// The fixture's Add puts a system on a new object, Frames advances the world, and the tests then
// check counts, ages, positions and alive or emitting states against hand-worked numbers. Two
// parameterised suites run tables of settings and of ready-made effects through the same steps.
// The frame is 1/64 s because that is exact in binary: 32 frames add up to exactly 0.5 s, so a
// test can name the very frame in which something happens.
constexpr double kFrame = 1.0 / 64;

// Baseline that emits nothing by itself: with the rate at zero, particles come only from what a
// test adds. The 10 s lifetime outlasts the runs that keep it, so counts change through emission,
// not through deaths.
ParticleSettings Quiet() {
    ParticleSettings s;
    s.RateOverTime = 0;
    s.StartLifetime = 10.f;
    s.Duration = 2.f;
    return s;
}

ParticleBurst Burst(float time, int count, int cycles = 1, float interval = 0.1f) {
    ParticleBurst b;
    b.Time = time;
    // Equal bounds leave no room for a random count, so tests can expect exact numbers.
    b.MinCount = b.MaxCount = count;
    b.Cycles = cycles;
    b.Interval = interval;
    return b;
}

class Particles : public ::testing::Test {
public:
    ParticleSystem* Add(ParticleSettings s, const Vector3& at = Vector3{0}) {
        GameObject* g = world.CreateGameObject("fx");
        g->transform.SetPosition(at);
        // The settings arrive by value and are moved on, so a test can keep its own copy, change a
        // field and add a second system from it.
        return g->AddComponent<ParticleSystem>(std::move(s));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    World world;
};

// One row of the emission table: Setup edits the quiet settings, then exactly Expected particles
// must exist after Frames steps. Deaths play no part, since the rows run for at most 64 frames, or
// 1 s, against a 10 s lifetime.
struct EmissionCase {
    const char* Name;
    std::function<void(ParticleSettings&)> Setup;
    int Frames;
    int Expected;
};
// GoogleTest finds this through the argument's namespace and prints the case by name in failure
// messages, instead of dumping the struct's bytes.
void PrintTo(const EmissionCase& c, std::ostream* os) { *os << c.Name; }

class Emission : public Particles, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(Emission, EmitsWhatTheSettingsAskFor) {
    ParticleSettings s = Quiet();
    GetParam().Setup(s);
    ParticleSystem* ps = Add(s);
    Frames(GetParam().Frames);
    EXPECT_EQ(ps->ParticleCount(), GetParam().Expected);
}

// Rows worth tracing: the late burst is due at 0.5 s, so 31 frames (0.484 s) give none and 32 give
// all five. Three cycles of four, 0.125 s apart, fire at 0, 0.125 and 0.25 s, all within 20
// frames, for 12. A rate of 20 over 64 frames gives 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, Emission,
    ::testing::Values(EmissionCase{"BurstAtTheStart", [](ParticleSettings& s) { s.Bursts = {Burst(0, 12)}; }, 1, 12},
                      EmissionCase{"LateBurstNotYet", [](ParticleSettings& s) { s.Bursts = {Burst(0.5f, 5)}; }, 31, 0},
                      EmissionCase{"LateBurstOnTime", [](ParticleSettings& s) { s.Bursts = {Burst(0.5f, 5)}; }, 32, 5},
                      EmissionCase{"BurstCycles", [](ParticleSettings& s) { s.Bursts = {Burst(0, 4, 3, 0.125f)}; }, 20,
                                   12},
                      EmissionCase{"RateOverTime", [](ParticleSettings& s) { s.RateOverTime = 20.f; }, 64, 20},
                      EmissionCase{"StartDelay",
                                   [](ParticleSettings& s) {
                                       s.Bursts = {Burst(0, 3)};
                                       // The burst's own time counts from the end of the delay:
                                       // 0.25 s is 16 frames, so it is due in the last frame of
                                       // the run.
                                       s.StartDelay = 0.25f;
                                   },
                                   16, 3},
                      EmissionCase{"MaxParticlesCaps",
                                   [](ParticleSettings& s) {
                                       s.Bursts = {Burst(0, 12)};
                                       // The cap cuts a burst short rather than dropping it whole:
                                       // 12 asked for, 5 made.
                                       s.MaxParticles = 5;
                                   },
                                   1, 5},
                      EmissionCase{"LoopingRepeatsBursts",
                                   [](ParticleSettings& s) {
                                       s.Bursts = {Burst(0, 2)};
                                       // One second holds four loops of 0.25 s, and each fires its
                                       // burst of two, giving 8. Frame 64 ends exactly on a loop
                                       // boundary, and the fifth loop's burst must not be counted
                                       // yet.
                                       s.Duration = 0.25f;
                                       s.Looping = true;
                                   },
                                   64, 8},
                      EmissionCase{"OneShotEmitsOnce",
                                   [](ParticleSettings& s) {
                                       s.Bursts = {Burst(0, 2)};
                                       s.Duration = 0.25f;
                                   },
                                   64, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

// Emission and life end separately: the system stops emitting after its 0.1 s duration, yet stays
// alive until its last particle is gone.
TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetimeAndTheEffectEnds) {
    ParticleSettings s = Quiet();
    s.Duration = 0.1f;
    s.StartLifetime = 0.5f;
    s.Bursts = {Burst(0, 10)};
    ParticleSystem* ps = Add(s);
    Frames(1);
    EXPECT_TRUE(ps->IsAlive());
    // Nine frames in total, about 0.14 s, which is past the duration but well short of the 0.5 s
    // lifetime.
    Frames(8);
    EXPECT_FALSE(ps->IsEmitting()) << "one loop of 0.1 s is over";
    EXPECT_TRUE(ps->IsAlive());
    Frames(24);  // born in frame 1, 0.5 s old in frame 33
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, ASeededRunRepeatsExactly) {
    auto run = [](uint64_t seed) {
        // Each run builds its own world, so the seed is the one thing that differs between runs
        // and the fixture's world has no influence.
        World w(WorldOptions{seed});
        ParticleSettings s = ParticlePresets::HitSparks();
        GameObject* g = w.CreateGameObject("fx");
        auto* ps = g->AddComponent<ParticleSystem>(s);
        for (int i = 0; i < 10; ++i) w.Step(kFrame);
        std::vector<Vector3> out;
        for (const Particle& p : ps->Particles()) out.push_back(p.Position);
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    // Two empty lists would compare equal and prove nothing, so there must be particles first.
    ASSERT_FALSE(a.empty());
    // Positions are compared exactly, without tolerance: the same seed has to give the same
    // floats.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(Particles, ColourAndSizeFollowTheParticlesLife) {
    ParticleSettings s = Quiet();
    s.Bursts = {Burst(0, 1)};
    s.StartLifetime = 1.f;
    s.StartSize = 0.4f;
    s.StartColor = Color{1, 1, 1, 1};
    // Red stays at 1 from end to end while green, blue and alpha fall to 0, so the checks below
    // can tell a fading channel from a constant one.
    s.ColorOverLifetime = Gradient::Between(Color::White(), Color{1, 0, 0, 0});
    s.SizeOverLifetime = FloatCurve::Linear(1.f, 0.f);
    ParticleSystem* ps = Add(s);
    Frames(32);  // born in the first frame: 31 frames old
    const Particle& p = ps->Particles().at(0);
    // The fraction of life used up: with a lifetime of 1 s, 31 frames give 0.484. Green and alpha
    // are then about 0.516 and the size 0.4 * 0.516, about 0.206.
    const float t = 31.f / 64.f;
    const Color c = ps->ColorOf(p);
    EXPECT_NEAR(c.r, 1.f, 1e-5f);
    EXPECT_NEAR(c.g, 1.f - t, 1e-4f);
    EXPECT_NEAR(c.a, 1.f - t, 1e-4f);
    EXPECT_NEAR(ps->SizeOf(p), 0.4f * (1.f - t), 1e-4f);
}

TEST_F(Particles, LocalParticlesFollowTheEmitterWorldOnesStayBehind) {
    ParticleSettings s = Quiet();
    s.Bursts = {Burst(0, 1)};
    // No speed and a sphere of zero radius put the particle on the emitter and keep it there, so
    // any offset seen later comes from moving the emitter.
    s.StartSpeed = 0.f;
    s.Shape = ParticleShape::Sphere;
    s.Radius = 0.f;
    ParticleSystem* local = Add(s);
    s.Space = SimulationSpace::World;
    ParticleSystem* world_ = Add(s);
    Frames(1);
    // The move must come after the first frame, when both particles are already born; a
    // world-space particle born later would start at the new place.
    for (ParticleSystem* ps : {local, world_}) ps->GetTransform().SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_NEAR(local->WorldPosition(local->Particles()[0]).x, 3.f, 1e-5f);
    EXPECT_NEAR(world_->WorldPosition(world_->Particles()[0]).x, 0.f, 1e-5f);
}

TEST_F(Particles, GravityPullsDownAndAPausedGameFreezesParticles) {
    ParticleSettings s = Quiet();
    s.Bursts = {Burst(0, 1)};
    s.StartSpeed = 0.f;
    s.GravityModifier = 1.f;
    ParticleSystem* ps = Add(s);
    Frames(33);  // 32 frames of fall = 0.5 s: about 1.2 m
    const float y = ps->Particles()[0].Position.y;
    // Half g t squared gives 1.226 m for 0.5 s. The tolerance leaves room for stepwise
    // integration, which over 32 steps differs from the exact curve by about 0.04 m.
    EXPECT_NEAR(y, -0.5f * 9.81f * 0.25f, 0.1f);
    // The world goes on stepping, but scaled time stands still, so neither position nor age may
    // change over the next ten frames.
    world.GetTime().SetTimeScale(0);
    Frames(10);
    EXPECT_FLOAT_EQ(ps->Particles()[0].Position.y, y);
    EXPECT_FLOAT_EQ(ps->Particles()[0].Age, 32.f / 64.f);
}

TEST_F(Particles, PlayStopAndClearActOnTheWholeEffect) {
    ParticleSettings s = Quiet();
    s.Looping = true;
    s.RateOverTime = 32.f;
    s.PlayOnAwake = false;
    ParticleSystem* root = Add(s);
    // The child system sits below the root in the hierarchy, which is what makes it part of the
    // root's effect.
    GameObject* child = world.CreateGameObject("child", &root->GetTransform());
    auto* sub = child->AddComponent<ParticleSystem>(s);
    Frames(8);
    EXPECT_FALSE(root->IsAlive());
    root->Play();
    Frames(8);
    // Eight frames are 0.125 s, and at 32 per second that makes 4 particles. The child matches
    // although Play was called on the root alone.
    EXPECT_EQ(root->ParticleCount(), 4);
    EXPECT_EQ(sub->ParticleCount(), 4);
    root->Stop(false);  // the root only, particles left to live
    Frames(8);
    // The root keeps its 4 without adding more, while the child, left running, reaches 8.
    EXPECT_EQ(root->ParticleCount(), 4);
    EXPECT_EQ(sub->ParticleCount(), 8);
    // The first argument takes in the children, the second removes living particles at once, with
    // no frame needed in between.
    root->Stop(true, true);
    EXPECT_FALSE(root->IsAlive());
    EXPECT_EQ(sub->ParticleCount(), 0);
    root->Play();
    root->Clear();
    EXPECT_EQ(root->ParticleCount() + sub->ParticleCount(), 0);
    EXPECT_TRUE(root->IsAlive()) << "clearing does not stop emission";
}

TEST_F(Particles, APooledEffectStartsAgainEachTimeItIsEnabled) {
    ParticleSettings s = Quiet();
    s.Bursts = {Burst(0, 5)};
    ParticleSystem* ps = Add(s);
    Frames(2);
    EXPECT_EQ(ps->ParticleCount(), 5);
    ps->GetGameObject().SetActive(false);
    // Deactivating empties the system immediately. Together with the 5 expected after re-enabling,
    // this shows that old particles are not carried over and that the burst fires afresh.
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

// One ready-made effect: Make builds its template in the given world, and a clone must have
// finished once DoneBy has passed.
struct PresetCase {
    const char* Name;
    GameObject* (*Make)(World&);
    float DoneBy;  // seconds
};
void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.Name; }

class Presets : public Particles, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Presets, APresetPlaysWhenClonedAndIsDoneInItsTime) {
    GameObject* templ = GetParam().Make(world);
    // The template's root object itself must carry a particle system, as the pointer is used
    // unchecked here and again on the clone.
    EXPECT_FALSE(templ->GetComponent<ParticleSystem>()->IsAlive()) << "templates never run";
    GameObject* fx = world.Instantiate(*templ, {0, 0, 0}, math::Identity);
    auto* ps = fx->GetComponent<ParticleSystem>();
    Frames(2);
    int count = 0;
    // Particles are summed over the whole hierarchy, so an effect may emit from its children
    // instead of its root.
    for (auto* p : fx->GetComponentsInChildren<ParticleSystem>()) count += p->ParticleCount();
    EXPECT_GT(count, 0);
    // The cast drops part frames: 1.4 s is 89.6 and runs 89 frames, on top of the two already
    // stepped.
    Frames(static_cast<int>(GetParam().DoneBy * 64.f));
    EXPECT_FALSE(ps->IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Cases, Presets,
                         ::testing::Values(PresetCase{"Spawn", &ParticlePresets::Spawn, 1.4f},
                                           PresetCase{"PickUp", &ParticlePresets::PickUp, 0.9f},
                                           PresetCase{"Strike", &ParticlePresets::Strike, 0.5f},
                                           PresetCase{"ChangeForm", &ParticlePresets::ChangeForm, 1.1f},
                                           PresetCase{"Confetti", &ParticlePresets::Confetti, 3.2f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Particles, TheAttackEffectWaitsToBePlayedAndLoopsUntilStopped) {
    GameObject* fx = world.Instantiate(*ParticlePresets::Attack(world));
    auto* ps = fx->GetComponent<ParticleSystem>();
    Frames(10);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    // Over three seconds of running, so an effect that played just once and ended sooner would
    // fail here.
    Frames(200);
    EXPECT_TRUE(ps->IsEmitting());
    ps->Stop();
    // Stop leaves living particles to age out, and one second must be enough for the last of them.
    Frames(64);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, ParticlesAreQueuedAsCameraFacingQuads) {
    // The camera is pitched and turned so that quads merely aligned with the world axes would fail
    // the checks below.
    Camera* cam = AddCamera(world, {0, 2, -8}, {10, 5, 0});
    ParticleSettings s = Quiet();
    s.Bursts = {Burst(0, 20)};
    s.StartSpeed = {0.5f, 1.f};
    // Without spin, a quad's up axis must match the camera's; a random rotation would break the
    // second check in the loop.
    s.StartRotation = 0.f;
    Add(s);
    s.Sprite = ParticleSprite::Star;
    s.Additive = true;
    Add(s, {1, 0, 0});
    Frames(2);
    const RenderSystem& rs = world.Service<RenderSystem>();
    const RenderQueue& q = rs.Queue();
    EXPECT_EQ(q.DrawnObjects(), 40);
    EXPECT_EQ(q.Batches().size(), 2u) << "each effect sorts as a whole, so its particles share a draw";
    const Vector3 forward = cam->GetTransform().Forward(), up = cam->GetTransform().Up();
    for (const InstanceData& i : q.Instances()) {
        // Column 2 of the model matrix is the quad's local z axis in the world. It is normalised
        // because the matrix also carries the particle's size.
        EXPECT_NEAR(glm::dot(glm::normalize(Vector3(i.Model[2])), forward), 1.f, 1e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(Vector3(i.Model[1])), up), 1.f, 1e-4f);
    }
    for (const DrawBatch& b : q.Batches()) EXPECT_TRUE(b.Blended);
}

}  // namespace
