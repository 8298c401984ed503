// World markers: facing the camera, keeping their size on screen, bobbing and hiding on time,
// hints, the HUD tutorial hand and gizmos.
#include <cmath>

#include "GameplayFixture.h"
#include "gameplay/common/DrawGizmosZuro.h"
#include "gameplay/common/ObjectLookAtCameraControllerZuro.h"
#include "gameplay/common/TutorialHandControllerZuro.h"
#include "gameplay/common/WorldMarkers.h"
#include "gameplay/common/WorldMoveEffectControllerZuro.h"
#include "gameplay/common/WorldObjectConstantSizeControllerZuro.h"
#include "gameplay/common/WorldTutorialControllerZuro.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldText.h"
#include "platform/ui/RectTransform.h"

namespace hideout::test {
namespace {

// Steps a world holding one camera and reads what the marker components did to their transforms,
// texts and active flags. A test places the camera or sets fields, steps at least one frame so
// that the components can react, and only then looks at the result. Times are counted in steps of
// kStep, so waiting for seconds means running frames and takes no real time.
class Markers : public WorldFixture {
public:
    void SetUp() override {
        WorldFixture::SetUp();
        // The returned reference is not needed; the call makes sure that the render system is
        // there before the camera is added.
        world.Service<RenderSystem>();
        GameObject* go = world.CreateGameObject("Camera");
        camera = go->AddComponent<Camera>();
        camera->FieldOfView = 60.f;
    }
    // Moves the camera at once, but markers follow it only in their update, so a frame has to be
    // stepped before they are checked.
    void PlaceCamera(const Vector3& at, const Vector3& euler) {
        camera->GetTransform().SetPositionAndRotation(at, math::Euler(euler));
    }
    Camera* camera = nullptr;
};

TEST_F(Markers, ALabelFacesTheWayTheCameraLooks) {
    GameObject* label = world.CreateGameObject("Label");
    label->transform.SetPosition({3.f, 2.f, 5.f});
    label->AddComponent<ObjectLookAtCameraControllerZuro>();
    // The camera keeps its place and only turns. A label that aimed at the camera's position would
    // keep one direction through these cases and fail.
    for (const Vector3& euler : {Vector3{0, 0, 0}, Vector3{38, 120, 0}, Vector3{70, -45, 0}, Vector3{-10, 200, 0}}) {
        PlaceCamera({0.f, 8.f, -10.f}, euler);
        Frames(1);
        const Transform& cam = camera->GetTransform();
        EXPECT_LT(math::Distance(label->transform.Forward(), cam.Forward()), 1e-4f) << "yaw " << euler.y;
        // Forward alone would leave the roll about that axis open; with Up equal too, the whole
        // orientation is fixed.
        EXPECT_LT(math::Distance(label->transform.Up(), cam.Up()), 1e-4f) << "yaw " << euler.y;
    }
}

TEST_F(Markers, AConstantSizeMarkerTwiceAsFarIsTwiceAsLarge) {
    GameObject* marker = world.CreateGameObject("Arrow");
    auto* size = marker->AddComponent<WorldObjectConstantSizeControllerZuro>();
    // Scale is distance times field of view times FixedSize: 14 * 52 * 0.005 = 3.64. Doubling the
    // distance from 10 to 20 doubles 3 to 6, and a wider view needs a larger marker.
    const struct {
        float Distance, FieldOfView, Scale;
    } rows[] = {{10.f, 60.f, 3.f}, {20.f, 60.f, 6.f}, {14.f, 52.f, 3.64f}, {14.f, 72.f, 5.04f}};
    for (const auto& row : rows) {
        camera->FieldOfView = row.FieldOfView;
        // The marker stays at the origin, so the camera's z alone sets the distance, and looking
        // along +z keeps the marker straight ahead.
        PlaceCamera({0.f, 0.f, -row.Distance}, {0.f, 0.f, 0.f});
        Frames(1);
        EXPECT_NEAR(marker->transform.LocalScale().x, row.Scale, 1e-3f) << row.Distance << " m at " << row.FieldOfView;
        EXPECT_LT(math::Distance(marker->transform.Forward(), math::Forward), 1e-4f) << "points away from the camera";
    }
    EXPECT_FLOAT_EQ(size->FixedSize, 0.005f);
}

TEST_F(Markers, TheBoosterArrowBobsAndHidesUnlessItsTimeIsRenewed) {
    GameObject* bot = world.CreateGameObject("Bot");
    // A ShowTime of 0 means no hiding at all, and a RenewEvery of 0 means no renewal. The second
    // case is watched for 4.2 s, just long enough to see a hide due at 4 s.
    const struct {
        const char* Case;
        float ShowTime, RenewEvery, Watch;
        bool ShownAtEnd;
    } rows[] = {
        {"shown 4 s, renewed every 2 s", 4.f, 2.f, 20.f, true},
        {"shown 4 s, left alone", 4.f, 0.f, 4.2f, false},
        {"shown for ever", 0.f, 0.f, 20.f, true},
    };
    for (const auto& row : rows) {
        WorldMoveEffectControllerZuro* arrow = WorldMarkers::BoosterArrow(world, bot->transform, row.ShowTime);
        arrow->GetGameObject().SetActive(true);
        // low and high start far outside the arrow's range, so the first sample replaces both.
        float low = 99.f, high = -99.f, clock = 0.f, sinceRenew = 0.f;
        for (; clock < row.Watch; clock += static_cast<float>(kStep)) {
            Frames(1);
            // Time is added up only in cases that renew. With 2 s between renewals the 4 s never
            // run out, even over 20 s.
            if (row.RenewEvery > 0.f && (sinceRenew += static_cast<float>(kStep)) >= row.RenewEvery) {
                sinceRenew = 0.f;
                arrow->ResetTurnOffTime();
            }
            const float y = arrow->GetTransform().LocalPosition().y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        EXPECT_EQ(arrow->GetGameObject().ActiveSelf(), row.ShownAtEnd) << row.Case;
        EXPECT_NEAR(low, WorldMarkers::ArrowLow, 0.05f) << row.Case;
        EXPECT_NEAR(high, WorldMarkers::ArrowHigh, 0.05f) << row.Case;
        // The arrow is removed so that the next case starts with the bot carrying only its own.
        world.Destroy(&arrow->GetGameObject());
    }
}

TEST_F(Markers, AnArrowShownAgainAfterHidingGetsItsWholeTime) {
    GameObject* bot = world.CreateGameObject("Bot");
    WorldMoveEffectControllerZuro* arrow = WorldMarkers::BoosterArrow(world, bot->transform, 6.f);
    arrow->GetGameObject().SetActive(true);
    // The condition never holds, so RunUntil serves here as a plain wait of 2 s.
    RunUntil([] { return false; }, 2.0);
    arrow->GetGameObject().SetActive(false);  // hidden early (its hider was caught)
    RunUntil([] { return false; }, 1.0);
    arrow->GetGameObject().SetActive(true);  // shown again 3 s in: the first hide was due at 6 s
    // The clock now reads 2 + 1 + 5.5 = 8.5 s. That is past the first showing's end at 6 s but
    // before the second's at 3 + 6 = 9 s; one more second passes that too.
    RunUntil([] { return false; }, 5.5);
    EXPECT_TRUE(arrow->GetGameObject().ActiveSelf()) << "the earlier showing's hide does not cut this one short";
    RunUntil([] { return false; }, 1.0);
    EXPECT_FALSE(arrow->GetGameObject().ActiveSelf());
}

TEST_F(Markers, AHintShowsItsTextWhereItIsPut) {
    WorldTutorialControllerZuro* hint = WorldMarkers::Hint(world);
    // A hint is created hidden; Setup gives it text and place and shows it in one call.
    EXPECT_FALSE(hint->GetGameObject().ActiveSelf());
    hint->Setup("Collect this", {4.f, 3.583f, -2.f});
    EXPECT_TRUE(hint->GetGameObject().ActiveSelf());
    EXPECT_EQ(hint->tutorialText->Text(), "Collect this");
    EXPECT_EQ(hint->GetTransform().Position(), (Vector3{4.f, 3.583f, -2.f}));
}

TEST_F(Markers, TheTutorialHandMovesWhilePausedAndHidesOnlyInPlay) {
    GameObject* hand = world.CreateGameObject("Hand");
    // The hand stays inactive until its target, ends and time are set, so it does not come up with
    // half of them missing.
    hand->SetActive(false);
    auto* rect = hand->AddComponent<RectTransform>();
    auto* bob = hand->AddComponent<TutorialHandControllerZuro>();
    bob->target = rect;
    bob->startPos = {0.f, 0.f};
    bob->endPos = {0.f, 60.f};
    bob->time = 0.5f;
    hand->SetActive(true);
    world.GetTime().SetTimeScale(0.f);  // the match is paused
    float high = 0.f;
    for (int i = 0; i < 60 * 10; ++i) {
        Frames(1);
        // The highest point is kept because the hand swings between 0 and 60 and may be anywhere
        // in its swing on the last frame.
        high = std::max(high, rect->AnchoredPosition.y);
    }
    EXPECT_GT(high, 55.f) << "it moves on real time";
    EXPECT_TRUE(hand->ActiveSelf()) << "10 s paused and still shown";
    world.GetTime().SetTimeScale(1.f);
    // RunUntil returning false means that the hand was still shown after 4.9 s of play. The 10
    // paused seconds have therefore not counted, and the next wait reaches 7.1 s, past the end of
    // the 5 to 7 s window.
    EXPECT_FALSE(RunUntil([&] { return !hand->ActiveSelf(); }, 4.9));
    EXPECT_TRUE(RunUntil([&] { return !hand->ActiveSelf(); }, 2.2)) << "hidden 5 to 7 s of play after it came";
}

TEST_F(Markers, GizmosAreDrawnOnlyWhenSwitchedOn) {
    GameObject* point = world.CreateGameObject("Spawn point");
    auto* gizmo = point->AddComponent<DrawGizmosZuro>();
    Frames(1);
    EXPECT_FALSE(gizmo->IsDrawn());
    // The switch belongs to the world and not to one gizmo, and it is read here after a further
    // frame has been stepped.
    DrawGizmosZuro::SetShown(world, true);
    Frames(1);
    EXPECT_TRUE(gizmo->IsDrawn());
    DrawGizmosZuro::SetShown(world, false);
    Frames(1);
    EXPECT_FALSE(gizmo->IsDrawn());
}

}  // namespace
}  // namespace hideout::test
