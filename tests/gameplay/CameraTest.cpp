// The follow camera: the controller's target from drags (pitch limits, unbounded yaw), its easing,
// and the rig's distance from the field of view and clearance from walls.
#include <gtest/gtest.h>

#include <cmath>

#include "GameplayFixture.h"
#include "gameplay/common/CameraControllerZuro.h"
#include "gameplay/common/FollowCameraRig.h"
#include "gameplay/common/RotateInputZuro.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/Camera.h"

namespace hideout::test {
namespace {

// Gives each camera test a pivot object that carries the controller and is also the target the
// controller turns, so the tests read the result from the pivot's local angles.
struct CameraFixture : WorldFixture {
    GameObject* pivot = nullptr;
    CameraControllerZuro* controller = nullptr;

    void SetUp() override {
        // The base creates the world and must run first.
        WorldFixture::SetUp();
        pivot = world.CreateGameObject("Pivot");
        controller = pivot->AddComponent<CameraControllerZuro>();
        controller->CamFollowTarget = pivot;
    }
    float PivotYaw() const { return pivot->transform.LocalEulerAngles().y; }
    // Euler angles may be read back as 350 for a pitch of -10; DeltaAngle brings them into the
    // signed range in which the limits are given.
    float PivotPitch() const { return math::DeltaAngle(0.f, pivot->transform.LocalEulerAngles().x); }
};

using CameraController = CameraFixture;

TEST_F(CameraController, DragsOnTheCameraAreaStopThePitchAtItsLimitsAndTurnTheYawPastAFullCircle) {
    auto* area = world.CreateGameObject("CameraArea")->AddComponent<RotateInputZuro>();
    // The drags below keep x between 560 and 1060, inside this area, so each of them reaches the
    // controller.
    area->Rect = {540, 0, 540, 1920};
    auto* user = world.CreateGameObject("Input")->AddComponent<UserInputZuro>();
    user->RightScreenInput = area;
    InputSystem& input = world.Service<InputSystem>();
    Frames(1);
    auto drag = [&](Vector2 from, Vector2 to) {
        // Each touch event gets a frame of its own, so the area sees a press, a movement and a
        // release one after another.
        input.InjectTouch(1, TouchAction::Down, from);
        Frames(1);
        input.InjectTouch(1, TouchAction::Move, to);
        Frames(1);
        input.InjectTouch(1, TouchAction::Up);
        Frames(1);
    };
    drag({800, 100}, {800, 1900});  // far up the screen
    EXPECT_FLOAT_EQ(controller->TargetAngle().x, controller->MinXAngle);
    // Coming from the lower limit, this one drag has to cross the whole pitch range and stop at
    // the other end.
    drag({800, 1900}, {800, 100});
    EXPECT_FLOAT_EQ(controller->TargetAngle().x, controller->MaxXAngle);
    for (int i = 0; i < 5; ++i) drag({560, 900}, {1060, 900});                           // 500 pixels right each
    EXPECT_NEAR(controller->TargetAngle().y, 5 * 500 * controller->RotateSpeed, 1e-3f);  // 375: no wrap
    EXPECT_FLOAT_EQ(controller->TargetAngle().z, 0.f);
    Frames(120);
    // The target of 375 is not wrapped, but the pivot's angle is read within one turn: 375 - 360 =
    // 15.
    EXPECT_NEAR(PivotYaw(), 15.f, controller->Thresold + 0.01f);
    EXPECT_NEAR(PivotPitch(), controller->MaxXAngle, controller->Thresold + 0.01f);
}

TEST_F(CameraController, EasesByItsFactorTimesTheTimeScaleAndStopsWithinTheThreshold) {
    struct Case {
        const char* Name;
        float StartYaw;
        float TimeScale;
        float ExpectedYaw;
    };
    // Target yaw 15 (a 100-pixel drag at 0.15); one frame eases 15 % of the way.
    const Case cases[] = {
        {"one frame moves 15 % of the way", 0.f, 1.f, 15.f * 0.15f},
        {"half speed moves half as far", 0.f, 0.5f, 15.f * 0.075f},
        {"a paused game holds the camera", 0.f, 0.f, 0.f},
        {"within the threshold nothing is corrected", 14.6f, 1.f, 14.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Drags add to the target, so it is cleared first; otherwise the second case would aim at
        // 30 instead of 15.
        controller->ResetAngle();
        controller->SetTargetRotate({100, 0});
        pivot->transform.SetLocalEulerAngles({0, c.StartYaw, 0});
        world.GetTime().SetTimeScale(c.TimeScale);
        Frames(1);
        // In the last case 15 - 14.6 = 0.4 is left. Without the threshold one frame would add 0.4
        // * 0.15 = 0.06, which is more than the tolerance of 0.02.
        EXPECT_NEAR(PivotYaw(), c.ExpectedYaw, 0.02f);
    }
}

TEST_F(CameraController, EnablingTakesTheDragCallbackAndResetsTargetAndPivot) {
    // The callback is static and shared by all worlds, so an older listener may still be set when
    // a controller is enabled. If this one were kept, the Invoke below would fail the test.
    UserInputZuro::UpdateRotate = [](Vector2) { FAIL() << "an earlier listener is replaced"; };
    // Target and pivot are changed while the controller is off, so the zeros checked below can
    // come from the enabling alone.
    controller->SetEnabled(false);
    controller->SetTargetRotate({200, -100});
    pivot->transform.SetLocalEulerAngles({10, 20, 0});
    controller->SetEnabled(true);
    EXPECT_EQ(controller->TargetAngle(), Vector3(0));
    EXPECT_EQ(pivot->transform.LocalRotation(), math::Identity);
    // A drag of 10 pixels at 0.15 degrees each gives 1.5, which shows that the new listener is the
    // one being called.
    UserInputZuro::UpdateRotate.Invoke({10, 0});
    EXPECT_NEAR(controller->TargetAngle().y, 1.5f, 1e-5f);
    world.Destroy(pivot);
    UserInputZuro::UpdateRotate.Invoke({10, 0});  // the listener holds the controller weakly
}

// A rig following a player standing at the origin.
struct RigFixture : CameraFixture {
    GameObject* player = nullptr;
    FollowCameraRig* rig = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        CameraFixture::SetUp();
        GameLayers::Name();
        player = world.CreateGameObject("Player");
        GameObject* cam = world.CreateGameObject("Camera");
        camera = cam->AddComponent<Camera>();
        camera->FieldOfView = 62.f;  // the reference: 14 m
        rig = cam->AddComponent<FollowCameraRig>();
        rig->Target = player;
        rig->Pivot = pivot;
    }
    // Worked out from the player and the rig's offset, not read from the pivot object, so the
    // distance checks do not depend on the rig having moved the pivot correctly.
    Vector3 PivotPos() const { return player->transform.Position() + rig->PivotOffset; }
    float CameraDistance() const { return math::Distance(camera->GetTransform().Position(), PivotPos()); }
};

using CameraRig = RigFixture;

TEST_F(CameraRig, TheFieldOfViewSetsTheDistanceAndTheCameraLooksDownAtThePivotFromBehind) {
    // Distances scale with the tangent of half the field of view, relative to 14 m at 62 degrees.
    // So 52 degrees gives about 11.36 m and 72 gives about 16.93 m.
    const float t31 = std::tan(31.f * math::Deg2Rad);
    struct Case {
        float FieldOfView;
        float Distance;
    };
    for (Case c : {Case{52, 14.f * std::tan(26.f * math::Deg2Rad) / t31}, Case{62, 14.f},
                   Case{72, 14.f * std::tan(36.f * math::Deg2Rad) / t31}}) {
        SCOPED_TRACE(c.FieldOfView);
        camera->FieldOfView = c.FieldOfView;
        Frames(60);  // a wider view moves the camera out at its recovery speed
        EXPECT_NEAR(CameraDistance(), c.Distance, 1e-3f);
        const Vector3 toPivot = math::Normalized(PivotPos() - camera->GetTransform().Position());
        // Both vectors have length 1, so a dot product above 0.9999 means they are less than one
        // degree apart.
        EXPECT_GT(glm::dot(toPivot, camera->GetTransform().Forward()), 0.9999f);
        const Vector3 offset = camera->GetTransform().Position() - PivotPos();
        // Height above the pivot is the distance times the sine of the 38 degree pitch, about 8.62
        // m at 14 m.
        EXPECT_NEAR(offset.y, c.Distance * std::sin(38.f * math::Deg2Rad), 1e-3f);
        EXPECT_LT(offset.z, 0.f) << "behind the pivot at yaw 0";
    }
}

TEST_F(CameraRig, KeepsClearOfMapColliderWallsAndComesBackOutGently) {
    // A wall 5 m behind the player, across the camera's line.
    GameObject* wall = world.CreateGameObject("Wall");
    wall->transform.SetPosition({0, 3, -5});
    auto* box = wall->AddComponent<BoxCollider>(Vector3{0}, Vector3{20, 20, 0.3f});
    struct Case {
        // The same wall is tried on two layers: on Default it must be ignored, on MapCollider it
        // must pull the camera in. The pulling case has to come last, because the recovery check
        // after the loop starts from its state.
        int Layer;
        bool PullsIn;
    };
    for (Case c : {Case{GameLayers::Default, false}, Case{GameLayers::MapCollider, true}}) {
        SCOPED_TRACE(c.Layer);
        wall->SetLayer(c.Layer);
        box->SetEnabled(false);
        box->SetEnabled(true);  // joins the physics world again on its new layer
        Frames(2);
        if (!c.PullsIn) {
            EXPECT_NEAR(CameraDistance(), rig->Distance, 1e-3f);
            continue;
        }
        // The slanted distance at which a view pitched 38 degrees passes 5 m behind the pivot,
        // about 6.35 m. Being closer means the camera is in front of the wall.
        EXPECT_LT(CameraDistance(), 5.f / std::cos(38.f * math::Deg2Rad));
        // The wall is 0.3 thick, so its near face is at -5 + 0.15 = -4.85. The camera must also
        // keep its collision radius away from that face.
        EXPECT_GT(camera->GetTransform().Position().z, -5.f + 0.15f + rig->CollisionRadius - 0.01f);
    }
    const float close = CameraDistance();
    box->SetEnabled(false);
    Frames(30);  // half a second
    EXPECT_GT(CameraDistance(), close);
    // Half a second at the recovery speed is the furthest it may have moved out; a camera that
    // jumped straight back would be over this.
    EXPECT_LE(CameraDistance(), close + rig->RecoverSpeed * 0.5f + 0.01f);
    Frames(120);
    EXPECT_NEAR(CameraDistance(), rig->Distance, 1e-3f);
}

// A wall 4.5 m high, 2 m behind the player: with room to rise, the view looks over it from the
// whole distance; without, the camera comes in to the wall.
TEST_F(CameraRig, RisesToLookOverAWallRightBehindInsteadOfComingIn) {
    GameObject* wall = world.CreateGameObject("Wall");
    wall->SetLayer(GameLayers::MapCollider);
    // Centred at 2.25 with height 4.5, the wall stands on the ground at 0. Its near face is at
    // -2.15 + 0.15 = -2.
    wall->transform.SetPosition({0, 2.25f, -2.15f});
    wall->AddComponent<BoxCollider>(Vector3{0}, Vector3{20, 4.5f, 0.3f});
    rig->Pitch = 50.f;
    struct Case {
        // How many degrees the rig may add to its pitch to see over a wall. With 0 it can only
        // come closer.
        float Raise;
        bool FullDistance;
    };
    for (Case c : {Case{0.f, false}, Case{30.f, true}}) {
        SCOPED_TRACE(c.Raise);
        rig->RaisePitch = c.Raise;
        Frames(120);
        // Compares two truth values, so the case without room to rise must really end up short of
        // the full distance.
        EXPECT_EQ(CameraDistance() > rig->Distance - 1e-2f, c.FullDistance) << CameraDistance();
        const Vector3 toPivot = math::Normalized(PivotPos() - camera->GetTransform().Position());
        EXPECT_GT(glm::dot(toPivot, camera->GetTransform().Forward()), 0.9999f) << "it still looks at the pivot";
        if (c.FullDistance) {
            EXPECT_GT(camera->GetTransform().Position().y, 4.5f);
            // The angle between straight down and the view is 90 minus the pitch, so less than 40
            // means a pitch steeper than 50.
            EXPECT_LT(math::Angle(-math::Up, camera->GetTransform().Forward()), 90.f - 50.f) << "steeper";
        }
    }
    // Clear again, the view sinks back to its own pitch.
    wall->SetActive(false);
    Frames(120);
    const Vector3 offset = camera->GetTransform().Position() - PivotPos();
    // Raising is still allowed here, so the height must show that the rig gave it up by itself. At
    // 14 m and 50 degrees that is about 10.72 m.
    EXPECT_NEAR(offset.y, rig->Distance * std::sin(50.f * math::Deg2Rad), 1e-2f);
}

}  // namespace
}  // namespace hideout::test
