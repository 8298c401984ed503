// The character controller: walls, floors, steps, a jump onto a ledge, and its contact calls.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

using namespace hideout;
using namespace hideout::test;

namespace {

constexpr float kDt = 1.f / 60.f;

// Writes down every controller contact of its object.
struct HitLog : Component {
    std::vector<ControllerColliderHit> Hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { Hits.push_back(hit); }
};

// A floor whose top is y = 0, and a walker standing on it at the origin (radius 0.5, height 2).
struct Walker : PhysicsFixture {
    BoxCollider* floor = Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* player = Object("player", {0, 0, 0}, 6);
    CharacterController* controller = player->AddComponent<CharacterController>();
    HitLog* log = player->AddComponent<HitLog>();

    Vector3 Feet() const { return player->transform.Position(); }
    // Walks at `velocity` with gravity for `frames` frames, as a game's movement code would.
    CollisionFlags Walk(const Vector3& velocity, int frames) {
        CollisionFlags f = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            fall = controller->IsGrounded() ? -1.f : fall - 20.f * kDt;
            f = controller->Move(Vector3{velocity.x, fall, velocity.z} * kDt);
            Frames(1);
        }
        return f;
    }
    float fall = 0;
};

TEST_F(Walker, StandsOnTheFloorASkinAboveIt) {
    player->transform.SetPosition({0, 1, 0});
    Walk({0, 0, 0}, 60);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Feet().y, controller->SkinWidth(), 0.02f);
    ASSERT_FALSE(log->Hits.empty());
    EXPECT_EQ(log->Hits.back().Collider.Get(), floor);
    EXPECT_NEAR(log->Hits.back().Normal.y, 1.f, 1e-3f);
    EXPECT_EQ(log->Hits.back().Controller.Get(), controller);
}

TEST_F(Walker, SlidesAlongAWallItRunsIntoAtAnAngle) {
    Box("wall", {0, 1, 3}, {20, 4, 1});  // its face at z = 2.5
    const CollisionFlags f = Walk({2, 0, 4}, 60);
    EXPECT_TRUE(Any(f, CollisionFlags::Sides));
    EXPECT_TRUE(Any(f, CollisionFlags::Below));
    EXPECT_NEAR(Feet().z, 2.5f - 0.5f - controller->SkinWidth(), 0.02f);  // pressed to the wall
    EXPECT_GT(Feet().x, 1.8f);  // the sideways part of the run goes on along it
    EXPECT_NEAR(Feet().y, controller->SkinWidth(), 0.02f);
}

struct StepCase {
    const char* Name;
    float Height;
    bool Climbs;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.Name; }

struct Steps : Walker, ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, StepsUpOnlyWhatTheStepOffsetAllows) {
    const StepCase& c = GetParam();
    Box("step", {0, c.Height * 0.5f, 4}, {10, c.Height, 4});  // from z = 2 to 6
    Walk({0, 0, 3}, 90);
    if (c.Climbs) {
        EXPECT_GT(Feet().z, 3.f);
        EXPECT_NEAR(Feet().y, c.Height + controller->SkinWidth(), 0.03f);
    } else {
        // Stopped at the face: within the skin of it, never into it.
        EXPECT_GT(Feet().z, 2.f - 0.5f - controller->SkinWidth() - 0.03f);
        EXPECT_LE(Feet().z, 2.f - 0.5f + 1e-3f);
        EXPECT_LT(Feet().y, 0.1f);
    }
    EXPECT_TRUE(controller->IsGrounded());
}

const StepCase kSteps[] = {
    {"Kerb", 0.2f, true},
    {"JustUnderTheOffset", 0.28f, true},
    {"Ledge", 0.6f, false},
};

INSTANTIATE_TEST_SUITE_P(Table, Steps, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.Name); });

struct SlopeCase {
    const char* Name;
    float Degrees;
    bool Climbs;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.Name; }

struct Slopes : Walker, ::testing::WithParamInterface<SlopeCase> {};

// A ramp rising along +Z from about z = 5; the slope limit is 45 degrees.
TEST_P(Slopes, ClimbsOnlyRampsWithinTheSlopeLimit) {
    const SlopeCase& c = GetParam();
    BoxCollider* ramp = Box("ramp", {0, 0, 5}, {10, 0.2f, 12});
    ramp->GetGameObject().transform.SetEulerAngles({-c.Degrees, 0, 0});
    Walk({0, 0, 3}, 120);
    if (c.Climbs) {
        EXPECT_GT(Feet().z, 6.f);
        EXPECT_GT(Feet().y, 0.5f);
        EXPECT_TRUE(controller->IsGrounded());
    } else {
        EXPECT_LT(Feet().z, 5.f);
        EXPECT_LT(Feet().y, 0.5f);
    }
}

const SlopeCase kSlopes[] = {
    {"Gentle", 20.f, true},
    {"Steep", 40.f, true},
    {"TooSteep", 60.f, false},
    {"Wall", 85.f, false},
};

INSTANTIATE_TEST_SUITE_P(Table, Slopes, ::testing::ValuesIn(kSlopes),
                         [](const auto& info) { return std::string(info.param.Name); });

// The jump of the game: the agent stops, the controller takes over, gravity pulls each frame, and
// the first touch of anything ends the jump.
struct Jumper : Component {
    CharacterController* Controller = nullptr;
    bool Jumping = false;
    float Gravity = 0;
    Vector3 Run{0};
    int Landings = 0;
    void Jump(float force) {
        Jumping = true;
        Gravity = force;
        Controller->SetEnabled(true);
    }
    void Update() override {
        if (!Jumping) return;
        const float dt = GetWorld().GetTime().DeltaTime();
        Gravity -= 25.f * dt;
        Controller->Move({Run.x * dt, Gravity * dt, Run.z * dt});
    }
    void OnControllerColliderHit(const ControllerColliderHit&) override {
        if (!Jumping) return;
        Jumping = false;
        ++Landings;
        Controller->SetEnabled(false);
    }
};

TEST_F(Walker, JumpArcLandsOnALedgeAndTheHitEndsTheJump) {
    BoxCollider* ledge = Box("ledge", {0, 0.5f, 4}, {10, 1, 4});  // top at y = 1, front at z = 2
    controller->SetEnabled(false);
    auto* jumper = player->AddComponent<Jumper>();
    jumper->Controller = controller;
    jumper->Run = {0, 0, 4};
    Frames(1);
    jumper->Jump(9.f);
    float highest = 0;
    for (int i = 0; i < 90 && jumper->Jumping; ++i) {
        Frames(1);
        highest = std::max(highest, Feet().y);
    }
    EXPECT_EQ(jumper->Landings, 1);
    EXPECT_FALSE(controller->IsInWorld());
    EXPECT_GT(highest, 1.2f);
    ASSERT_FALSE(log->Hits.empty());
    EXPECT_EQ(log->Hits.front().Collider.Get(), ledge);
    EXPECT_NEAR(log->Hits.front().Normal.y, 1.f, 1e-2f);
    EXPECT_NEAR(Feet().y, 1.f + controller->SkinWidth(), 0.03f);
    EXPECT_GT(Feet().z, 2.f);
}

TEST_F(Walker, JumpHeadFirstIntoACeilingStopsTheRise) {
    Box("ceiling", {0, 3.f, 0}, {10, 0.4f, 10});  // underside at y = 2.8
    const CollisionFlags f = controller->Move({0, 2.f, 0});
    EXPECT_TRUE(Any(f, CollisionFlags::Above));
    EXPECT_NEAR(Feet().y + controller->Height(), 2.8f - controller->SkinWidth(), 0.02f);
}

TEST_F(Walker, IgnoresTriggersItsOwnCollidersAndIgnoredLayers) {
    Box("volume", {0, 1, 2}, {4, 4, 1}, 0, true);
    player->AddComponent<CapsuleCollider>(Vector3{0, 1, 0}, 0.6f, 2.f);  // the body's own collider
    Box("glass", {0, 1, 4}, {4, 4, 1}, 9);
    physics.IgnoreLayerCollision(6, 9);
    Walk({0, 0, 3}, 120);
    EXPECT_GT(Feet().z, 5.f);
}

TEST_F(Walker, DoesNotPushSimulatedBodies) {
    BoxCollider* crate = Box("crate", {0, 0.5f, 2}, {1, 1, 1});
    crate->GetGameObject().AddComponent<Rigidbody>();
    Seconds(0.5);
    const Vector3 before = crate->GetGameObject().transform.Position();
    Walk({0, 0, 3}, 60);
    EXPECT_NEAR(Feet().z, 1.5f - 0.5f - controller->SkinWidth(), 0.03f);
    EXPECT_NEAR(glm::length(crate->GetGameObject().transform.Position() - before), 0.f, 0.01f);
}

TEST_F(Walker, MoveWhileDisabledIsRefused) {
    LogCapture capture;
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(capture.ContainsError("disabled or inactive"));
    EXPECT_EQ(Feet(), Vector3(0));
}

TEST_F(Walker, IsSeenByRaysAndTriggersAtItsNewPlace) {
    Walk({0, 0, 0}, 2);
    controller->Move({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 1, -5}, {0, 0, 1}, 20.f, LayerMask::Bit(6), hit));
    EXPECT_EQ(hit.Collider.Get(), controller);
    EXPECT_NEAR(hit.Point.z, 5.f - controller->Radius(), 0.02f);
}

}  // namespace
