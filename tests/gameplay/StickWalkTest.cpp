// Left-handed coordinates as the player meets them: the stick walks the way the camera shows, and
// a strike ray turned +15 degrees leans to the striker's right.
#include <gtest/gtest.h>

#include <vector>

#include "GameplayFixture.h"
#include "gameplay/common/CameraControllerZuro.h"
#include "gameplay/common/FollowCameraRig.h"
#include "gameplay/common/StickWalker.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace hideout::test {
namespace {

// Compares directions in the world with what a player sees, for walking and for strike rays. Walk
// sets up a player, a camera rig and input on the sandbox map, turns the camera with LookAlong,
// pushes the stick and checks the distance moved against the camera's axes and, through ScreenOf
// and this portrait size, against the picture. StrikeRay needs no map: it places two boxes in a
// bare world and casts a ray at one.
constexpr glm::ivec2 kScreen{1080, 1920};

struct Walk : SandboxFixture {
    GameObject* player = nullptr;
    GameObject* pivot = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        // The base set-up comes first because Point reads the loaded map and the agent needs its
        // navigation mesh to stand on.
        SandboxFixture::SetUp();
        player = world.CreateGameObject("Player");
        player->transform.SetPosition(Point("PlayerStart"));
        player->AddComponent<NavMeshAgent>();
        pivot = world.CreateGameObject("Pivot");
        pivot->AddComponent<CameraControllerZuro>()->CamFollowTarget = pivot;
        GameObject* cam = world.CreateGameObject("Camera");
        camera = cam->AddComponent<Camera>();
        auto* rig = cam->AddComponent<FollowCameraRig>();
        rig->Target = player;
        rig->Pivot = pivot;
        auto* walker = player->AddComponent<StickWalker>();
        walker->View = camera;
        world.CreateGameObject("Input")->AddComponent<UserInputZuro>();
        // One frame lets the new components start before a test uses them.
        Frames(1);
    }
    // Turns the camera to `yaw` (as a camera drag would) and waits for it to settle.
    void LookAlong(float yaw) {
        auto* controller = pivot->GetComponent<CameraControllerZuro>();
        // The angle is reset first, so yaw is absolute; otherwise each call would add to the turn
        // before it.
        controller->ResetAngle();
        // The controller multiplies a drag by RotateSpeed, so dividing by it here makes the turn
        // come out as yaw degrees. The 90 frames that follow give it 1.5 s to settle.
        controller->SetTargetRotate({yaw / controller->RotateSpeed, 0});
        Frames(90);
    }
    Vector3 ScreenOf(const Vector3& p) const { return camera->WorldToScreenPoint(p, kScreen); }
};

TEST_F(Walk, StickRightWalksToTheCamerasRightAndStickUpAwayFromIt) {
    InputSystem& input = world.Service<InputSystem>();
    // The angles include negative and uneven ones, where swapped axes or a wrong sign cannot
    // cancel out as they might at 0.
    for (float yaw : {0.f, 90.f, 215.f, -60.f}) {
        SCOPED_TRACE(yaw);
        LookAlong(yaw);
        struct Case {
            Vector2 Stick;
            Vector3 Expected;  // in the camera's flat frame: x right, z forward
        };
        for (Case c : {Case{{1, 0}, {1, 0, 0}}, Case{{0, 1}, {0, 0, 1}}}) {
            const Vector3 start = player->transform.Position();
            input.SetStickOverride(c.Stick);
            Frames(20);
            // Clearing the override gives the stick back to real input, so the player does not
            // walk on into the next case.
            input.SetStickOverride(std::nullopt);
            Frames(1);
            const Vector3 moved = player->transform.Position() - start;
            // Asserted because a move near zero has no direction, and normalizing it below would
            // be meaningless.
            ASSERT_GT(glm::length(moved), 1.f);
            Vector3 right = camera->GetTransform().Right();
            // The camera may be tilted but the player walks on the ground, so height is dropped
            // from both axes, which are then normalized again.
            right.y = 0;
            Vector3 forward = camera->GetTransform().Forward();
            forward.y = 0;
            const Vector3 along = c.Expected.x > 0 ? math::Normalized(right) : math::Normalized(forward);
            // A dot product of 0.99 allows about 8 degrees between the walk and the camera's axis.
            EXPECT_GT(glm::dot(math::Normalized(moved), along), 0.99f);
            // On screen: the spot it left is now to its left (stick right) or below it (stick up).
            const Vector3 was = ScreenOf(start), now = ScreenOf(player->transform.Position());
            // Both places are projected with the camera as it is now. Screen y grows downwards, so
            // walking away makes y smaller.
            if (c.Expected.x > 0)
                EXPECT_GT(now.x - was.x, 20.f);
            else
                EXPECT_LT(now.y - was.y, -20.f);
        }
    }
}

TEST(StrikeRay, APlus15DegreeRayTurnsClockwiseToTheStrikersRight) {
    World world;
    GameLayers::Name();
    for (float yaw : {0.f, 90.f, 200.f}) {
        SCOPED_TRACE(yaw);
        const Quaternion facing = math::Euler(0, yaw, 0);
        const Vector3 eye{0, 2.5f, 0};
        std::vector<GameObject*> targets;
        for (float side : {15.f, -15.f}) {
            GameObject* t = world.CreateGameObject(side > 0 ? "right" : "left");
            t->SetLayer(GameLayers::Collector);
            // The side turn is applied after the facing, about the world's up axis. At a distance
            // of 3 the two boxes are about 1.55 apart, so a ray through one misses the other.
            t->transform.SetPosition(eye + math::AngleAxis(side, math::Up) * (facing * math::Forward) * 3.f);
            t->AddComponent<BoxCollider>(Vector3{0}, Vector3{0.4f});
            targets.push_back(t);
        }
        Physics& physics = Physics::Of(world);
        physics.SyncTransforms();
        const Vector3 ray = math::AngleAxis(15.f, math::Up) * (facing * math::Forward);
        std::vector<RaycastHit> hits;
        // The reach of 3.9 goes past the boxes at 3. Just one hit is expected, and its name tells
        // which way the positive angle turned.
        ASSERT_EQ(physics.RaycastAll(eye, ray, 3.9f, LayerMask::Bit(GameLayers::Collector), hits), 1);
        EXPECT_EQ(hits[0].Collider->GetGameObject().Name(), "right");
        EXPECT_GT(glm::dot(ray, facing * math::Right), 0.f) << "leans right";
        EXPECT_GT(math::SignedAngle(facing * math::Forward, ray, math::Up), 0.f) << "clockwise seen from above";
        for (GameObject* t : targets) world.Destroy(t);
        // The step lets the removal take effect before the next facing places its own boxes.
        world.Step(kStep);
    }
}

}  // namespace
}  // namespace hideout::test
