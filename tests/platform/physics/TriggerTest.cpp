// Trigger pairs: when enter and exit are raised, to whom, and what handlers may do meanwhile.
#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// With a radius of 0.5 the ball spans x from 0 to 1 here, within the volume's half size of 1. At
// kOutside it begins at 5.5, well clear of the face at 1.
const Vector3 kInside{0.5f, 0, 0};
const Vector3 kOutside{6, 0, 0};

// A trigger volume (2 x 2 x 2 at the origin) and a solid ball that visits it; both log.
struct Visit : PhysicsFixture {
    BoxCollider* volume = Logged(Box("volume", {0, 0, 0}, {2, 2, 2}, 0, true));
    // The ball starts outside, so no pair exists before a test moves it.
    SphereCollider* ball = Logged(Sphere("ball", kOutside, 0.5f));
    GameObject& ballObject = ball->GetGameObject();

    void MoveBall(const Vector3& p) { ballObject.transform.SetPosition(p); }
    // Moving alone raises nothing; the step runs the pass that finds the overlap.
    void Enter() {
        MoveBall(kInside);
        Frames(1);
    }
};

struct Case {
    const char* Name;
    // Gets the fixture after one settling frame and has to step the frames it needs itself, since
    // the journal is compared as soon as it returns.
    std::function<void(Visit&)> Act;
    Journal Expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

// The volume, created first, is told first. The lists are compared in order, so swapping the two
// calls would fail the cases.
const Journal kBothEnter{"volume:enter:ball", "ball:enter:volume"};
const Journal kBothExit{"volume:exit:ball", "ball:exit:volume"};

Journal Join(std::initializer_list<Journal> parts) {
    Journal out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct TriggerRules : Visit, ::testing::WithParamInterface<Case> {};

TEST_P(TriggerRules, RaiseExactlyTheseCalls) {
    // Lets a first pass see the ball outside, so that what Act does is a change from a known
    // state.
    Frames(1);
    GetParam().Act(*this);
    EXPECT_EQ(journal, GetParam().Expected);
}

const Case kCases[] = {
    {"EnterOnceOnOverlap", [](Visit& v) { v.Enter(); }, kBothEnter},
    {"NoRepeatWhileOverlapping",
     [](Visit& v) {
         v.Enter();
         for (int i = 0; i < 10; ++i) {
             // Climbs from 0 to 0.45, which keeps the ball's top at 0.95 and inside. The pair is
             // met anew in each pass while it moves, yet must not enter again.
             v.MoveBall(kInside + Vector3{0, 0.05f * static_cast<float>(i), 0});
             v.Frames(1);
         }
     },
     kBothEnter},
    {"ExitWhenApart",
     [](Visit& v) {
         v.Enter();
         v.MoveBall(kOutside);
         // The second frame shows that the exit is not repeated.
         v.Frames(2);
     },
     Join({kBothEnter, kBothExit})},
    {"OtherDeactivatedInsideOnlyTheActiveSideHearsTheExit",
     [](Visit& v) {
         v.Enter();
         // An inactive object hears nothing, not even its own exit, so the volume's line stands
         // alone.
         v.ballObject.SetActive(false);
         v.Frames(2);
     },
     Join({kBothEnter, {"volume:exit:ball"}})},
    {"ReactivatedInsideEntersAgain",
     [](Visit& v) {
         v.Enter();
         v.ballObject.SetActive(false);
         // This pass ends the pair while the ball is inactive. Without it the case would turn into
         // the off-and-on one below, where the ball hears its exit as well.
         v.Frames(1);
         v.ballObject.SetActive(true);
         v.Frames(2);
     },
     Join({kBothEnter, {"volume:exit:ball"}, kBothEnter})},
    {"VolumeDeactivatedTheBallHearsTheExit",
     [](Visit& v) {
         v.Enter();
         v.volume->GetGameObject().SetActive(false);
         v.Frames(1);
     },
     Join({kBothEnter, {"ball:exit:volume"}})},
    {"ColliderDisabledExitsBothSidesAndReenabledEnters",
     [](Visit& v) {
         v.Enter();
         // Here the object stays active and only its collider goes, so the ball is still told,
         // unlike when the whole object is deactivated.
         v.ball->SetEnabled(false);
         v.Frames(1);
         v.ball->SetEnabled(true);
         v.Frames(1);
     },
     Join({kBothEnter, kBothExit, kBothEnter})},
    {"OffAndOnBetweenTwoPassesExitsAndEntersInOnePass",
     [](Visit& v) {
         v.Enter();
         v.ballObject.SetActive(false);
         // By the time of the pass the ball is active again and hears its exit. The pair still has
         // to end and start anew, although both ends of the frame look alike.
         v.ballObject.SetActive(true);
         v.Frames(1);
     },
     Join({kBothEnter, kBothExit, kBothEnter})},
    {"TeleportedInAndOutWithinAFrameRaisesNothing",
     [](Visit& v) {
         v.MoveBall(kInside);
         // Both moves fall between two passes, and the pass sees the last position alone. A ball
         // without continuous detection leaves no trace of the visit.
         v.MoveBall(kOutside + Vector3{3, 0, 0});
         v.Frames(2);
     },
     {}},
    {"TeleportedFarInAndFarOutOneFrameEach",
     [](Visit& v) {
         v.MoveBall({0, 0, 0});
         v.Frames(1);
         // A jump of any length is still one move, and the pair has to end in the next pass.
         v.MoveBall({0, 500, 0});
         v.Frames(1);
     },
     Join({kBothEnter, kBothExit})},
    {"DestroyedInsideOnlyTheVolumeHearsTheExit",
     [](Visit& v) {
         v.Enter();
         // The destroyed ball hears nothing more, but the volume must still learn that it has
         // gone.
         v.world.Destroy(&v.ballObject);
         v.Frames(2);
     },
     Join({kBothEnter, {"volume:exit:ball"}})},
    {"TriggerSwitchedToSolidEndsThePair",
     [](Visit& v) {
         v.Enter();
         v.volume->SetTrigger(false);  // two solids: no pair at all
         v.Frames(1);
     },
     Join({kBothEnter, kBothExit})},
};

INSTANTIATE_TEST_SUITE_P(Table, TriggerRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Destroys its object from LateUpdate, after this frame's pass.
struct LateDestroyer : Component {
    // Off at first, so that the ball lives through the frame in which it enters.
    bool Armed = false;
    void LateUpdate() override {
        if (Armed) GetWorld().Destroy(&GetGameObject());
    }
};

TEST_F(Visit, DestroyedAfterThePassStillExitsWithinThatFrame) {
    auto* killer = ballObject.AddComponent<LateDestroyer>();
    Frames(1);
    Enter();
    // In the next frame the pass still finds the pair overlapping, and the destruction follows it.
    killer->Armed = true;
    Frames(1);  // the ball's memory goes at the end of this frame: the exit cannot wait
    EXPECT_EQ(journal, Join({kBothEnter, {"volume:exit:ball"}}));
    // No further frame is stepped before these checks, so the exit must have been raised and the
    // pair dropped within that same frame.
    EXPECT_EQ(physics.Stats().TriggerPairs, 0);
}

TEST_F(Visit, ContactsReachOnlyTheCollidersOwnObject) {
    Journal parentJournal;
    GameObject* parent = Object("parent", kOutside);
    parent->AddComponent<ContactLog>(&parentJournal);
    // Parent and ball stand at the same place when joined, so the ball has no offset and lands on
    // kInside when the parent is moved there.
    ballObject.transform.SetParent(&parent->transform);
    parent->transform.SetPosition(kInside);
    Frames(1);
    EXPECT_EQ(journal, kBothEnter);
    // The ball's own log is told, while the parent's log above it stays empty: contacts do not
    // travel up the hierarchy.
    EXPECT_TRUE(parentJournal.empty());
}

TEST_F(Visit, DisabledComponentsOnAnActiveObjectAreToldToo) {
    // Disabling the component does not stop contact calls; a handler that should be quiet while
    // disabled has to check that itself.
    ball->GetGameObject().GetComponent<ContactLog>()->SetEnabled(false);
    Enter();
    EXPECT_EQ(journal, kBothEnter);
}

// Destroys whatever enters its object's volume.
struct Crusher : Component {
    void OnTriggerEnter(Collider& other) override { GetWorld().Destroy(&other.GetGameObject()); }
};

TEST_F(Visit, HandlerDestroyingTheOtherObjectsMidPassIsSafe) {
    // Added after the volume's log, and both get the call, so the journal has its line for a ball
    // that is destroyed in the same round.
    volume->GetGameObject().AddComponent<Crusher>();
    SphereCollider* second = Logged(Sphere("second", kOutside + Vector3{0, 3, 0}, 0.5f));
    Frames(1);
    MoveBall(kInside);
    // The two balls sit on opposite sides of the centre, so one pass holds two pairs, and the
    // handler for the first runs while the second is still to come.
    second->GetGameObject().transform.SetPosition(-kInside);
    Frames(1);
    // The volume meets both, but neither lives to hear its own enter; their pairs end that frame.
    EXPECT_EQ(journal, (Journal{"volume:enter:ball", "volume:enter:second", "volume:exit:ball", "volume:exit:second"}));
    Frames(2);
    // Nothing is raised late for the dead balls: still the four calls from before.
    EXPECT_EQ(journal.size(), 4u);
    // The volume is the last one standing.
    EXPECT_EQ(physics.Stats().Colliders, 1);
}

// Spawns a new solid ball inside its volume when something enters, once.
struct Spawner : Component {
    Journal* journal = nullptr;
    bool Done = false;
    void OnTriggerEnter(Collider&) override {
        if (Done) return;
        // The spawned ball enters the same volume on the next pass and calls this handler again;
        // without the flag each spawn would bring another.
        Done = true;
        GameObject* go = GetWorld().CreateGameObject("spawned");
        go->AddComponent<SphereCollider>(Vector3{0}, 0.25f);
        go->AddComponent<ContactLog>(journal);
        // Placed at the volume's centre, the ball overlaps from the start and needs no move to be
        // found.
        go->transform.SetPosition(GetTransform().Position());
    }
};

TEST_F(Visit, ColliderCreatedByAHandlerEntersOnTheNextPass) {
    volume->GetGameObject().AddComponent<Spawner>()->journal = &journal;
    Enter();
    // The new collider exists by now, but the pass that was running when it was made does not
    // report it.
    EXPECT_EQ(journal, kBothEnter);
    Frames(1);
    // Both sides are told as for any other pair, with the volume first.
    EXPECT_EQ(journal, Join({kBothEnter, {"volume:enter:spawned", "spawned:enter:volume"}}));
}

TEST_F(Visit, TwoTriggersReportToEachOtherAndTwoSolidsDoNot) {
    Logged(Sphere("sensor", kInside + Vector3{0, 5, 0}, 1.f, 0, true));
    Logged(Sphere("rock", kInside + Vector3{0, 5.5f, 0}, 0.5f));
    // Volume, sensor, rock and ball now all overlap around y = 5. That is six pairs, of which rock
    // and ball are both solid, so five pairs with two calls each give ten lines.
    volume->GetGameObject().transform.SetPosition({0, 5, 0});
    MoveBall(kInside + Vector3{0, 5.5f, 0.2f});  // touches the rock: two solids, nothing
    Frames(1);
    // The order among the pairs is not what this test is about, so sorting takes it out of the
    // comparison.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (Journal{"ball:enter:sensor", "ball:enter:volume", "rock:enter:sensor", "rock:enter:volume",
                                "sensor:enter:ball", "sensor:enter:rock", "sensor:enter:volume", "volume:enter:ball",
                                "volume:enter:rock", "volume:enter:sensor"}));
}

TEST_F(Visit, CollidersUnderOneRigidbodyNeverPair) {
    GameObject* body = Object("body", {0, 20, 0});
    // Kinematic, so the body stays at y = 20, far from the fixture's own volume and ball.
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    body->AddComponent<CapsuleCollider>(Vector3{0, 1, 0}, 0.5f, 2.f);
    GameObject* sensor = world.CreateGameObject("sensor", &body->transform);
    // The capsule spans y from 20 to 22 and the sensor, on the body's origin, from 19 to 21. They
    // overlap, and belonging to the same rigidbody is what keeps them apart as a pair.
    sensor->AddComponent<SphereCollider>(Vector3{0}, 1.f)->SetTrigger(true);
    sensor->AddComponent<ContactLog>(&journal);
    Frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(physics.Stats().TriggerPairs, 0);
}

TEST_F(Visit, ContinuousColliderReportsWhatItPassedThroughInOneFrame) {
    ball->SetContinuous(true);
    // One pass with the ball at x = 6 gives the sweep its starting point.
    Frames(1);
    MoveBall({-6, 0, 0});  // straight through the volume between two passes
    Frames(1);
    // The ball is clear of the volume at both ends, 6 and -6, so enter and exit both come from the
    // path between them, in a single pass.
    EXPECT_EQ(journal, Join({kBothEnter, kBothExit}));
    // No pair may stay behind, since the ball is already out again.
    EXPECT_EQ(physics.Stats().TriggerPairs, 0);
}

// --- the collision matrix ----------------------------------------------------------------------

struct Matrix : Visit {
    // The volume keeps layer 0, so these tests turn on the pair of layers 0 and 12.
    static constexpr int kBallLayer = 12;
    Matrix() { ballObject.SetLayer(kBallLayer); }
};

TEST_F(Matrix, IgnoredLayersRaiseNothing) {
    physics.IgnoreLayerCollision(0, kBallLayer);
    Enter();
    Frames(2);
    EXPECT_TRUE(journal.empty());
    // Set as (0, 12) and asked as (12, 0): the matrix is symmetric.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(kBallLayer, 0));
}

TEST_F(Matrix, ChangingTheMatrixWhileOverlappingExitsAndEntersAgain) {
    Enter();
    // Neither object moves in this test, so the change of the matrix alone has to make the pair be
    // looked at again.
    physics.IgnoreLayerCollision(0, kBallLayer);
    Frames(1);
    // The last argument, false, lifts the rule again.
    physics.IgnoreLayerCollision(0, kBallLayer, false);
    Frames(1);
    EXPECT_EQ(journal, Join({kBothEnter, kBothExit, kBothEnter}));
}

TEST_F(Matrix, MovingToAnIgnoredLayerInsideExits) {
    // Leaves layer 12 colliding with layers 10 and 11. Layer 0 is not in the mask, and the two
    // checks below read the result from the other layer's side.
    physics.SetLayerCollisionMask(kBallLayer, LayerMask::Bit(10) | LayerMask::Bit(11));
    EXPECT_FALSE(physics.Matrix().Collides(0, kBallLayer));
    EXPECT_TRUE(physics.Matrix().Collides(11, kBallLayer));
    // On layer 0 the ball may meet the volume, so the pair can start before the layer is changed
    // back.
    ballObject.SetLayer(0);
    Enter();
    ballObject.SetLayer(kBallLayer);
    Frames(1);
    EXPECT_EQ(journal, Join({kBothEnter, kBothExit}));
}

TEST_F(Matrix, OutOfRangeLayersAreRefused) {
    LogCapture log;
    physics.IgnoreLayerCollision(0, 32);
    EXPECT_TRUE(log.ContainsError("layers are 0..31"));
    // 32 is the first value past the range. The refused call must not touch the valid layer named
    // beside it, so layer 0 still collides with all 32.
    EXPECT_EQ(physics.GetLayerCollisionMask(0), ~0);
}

// A capsule (radius 0.5, 3 tall: the cap centres 1 from its middle) against a trigger box
// (2 x 2 x 2, half 1) or a trigger capsule: a pair exactly when the shapes interpenetrate, the
// distance measured from the capsule's segment.
struct CapsuleCase {
    const char* Name;
    Vector3 Position;
    Vector3 Euler;  // of the visiting capsule
    // Chooses the shape at the origin; the capsule there has the visitor's own size.
    bool AgainstCapsule;
    Vector3 TargetEuler;  // of the box or the capsule at the origin
    bool Pair;
};
void PrintTo(const CapsuleCase& c, std::ostream* os) { *os << c.Name; }

struct CapsuleOverlap : PhysicsFixture, ::testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleOverlap, PairsExactlyWhenTheShapesInterpenetrate) {
    const CapsuleCase& c = GetParam();
    GameObject* target = Object("target", {0, 0, 0});
    target->transform.SetEulerAngles(c.TargetEuler);
    // The casts give both branches one type, since pointers to two different collider classes have
    // no common type in a conditional expression.
    Collider* volume = c.AgainstCapsule
                           ? static_cast<Collider*>(target->AddComponent<CapsuleCollider>(Vector3{0}, 0.5f, 3.f))
                           : static_cast<Collider*>(target->AddComponent<BoxCollider>(Vector3{0}, Vector3{2.f}));
    volume->SetTrigger(true);
    // Only the target logs, so a pair writes one line and not two.
    Logged(volume);
    GameObject* visitor = Object("capsule", c.Position);
    visitor->transform.SetEulerAngles(c.Euler);
    visitor->AddComponent<CapsuleCollider>(Vector3{0}, 0.5f, 3.f);
    Frames(1);
    EXPECT_EQ(journal.size(), c.Pair ? 1u : 0u) << ::testing::PrintToString(journal);
}

// Each limit is the target's reach plus the capsule's. Beside the box: 1 + 0.5 = 1.5. Below it: 1
// + 1.5 = 2.5, the same as lying on its side with the tip towards the box. Turned by 45 degrees,
// the box's edge is at 1.414, giving 1.914. For crossed capsules the segments must be closer than
// 0.5 + 0.5 = 1. The rows sit just under and just over these values.
const CapsuleCase kCapsuleCases[] = {
    {"BesideTheBoxJustIn", {1.49f, 0, 0}, {0, 0, 0}, false, {0, 0, 0}, true},
    {"BesideTheBoxJustOut", {1.51f, 0, 0}, {0, 0, 0}, false, {0, 0, 0}, false},
    {"BelowTheBoxItsCapReachesIn", {0, -2.49f, 0}, {0, 0, 0}, false, {0, 0, 0}, true},
    {"BelowTheBoxItsCapStaysOut", {0, -2.51f, 0}, {0, 0, 0}, false, {0, 0, 0}, false},
    {"LyingDownBesideTheBoxCornerIn", {2.3f, 0, 0}, {0, 0, 90}, false, {0, 0, 0}, true},
    {"LyingDownBesideTheBoxOut", {2.6f, 0, 0}, {0, 0, 90}, false, {0, 0, 0}, false},
    {"NearATurnedBoxsCorner", {1.9f, 0, 0}, {0, 0, 0}, false, {0, 45, 0}, true},
    {"PastATurnedBoxsCorner", {1.95f, 0, 0}, {0, 0, 0}, false, {0, 45, 0}, false},
    {"AcrossATriggerCapsule", {0.99f, 0, 0}, {90, 0, 0}, true, {0, 0, 0}, true},
    {"ClearOfATriggerCapsule", {1.01f, 0, 0}, {90, 0, 0}, true, {0, 0, 0}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, CapsuleOverlap, ::testing::ValuesIn(kCapsuleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A pair whose bodies stand still keeps its answer without being measured again; the moment one
// of them moves, it is measured afresh.
TEST_F(Visit, AStillPairKeepsItsAnswerUntilOneSideMoves) {
    Enter();
    // Thirty more passes over a resting pair must neither end it nor raise it again.
    Frames(30);
    EXPECT_EQ(journal, kBothEnter);
    // The volume moves this time and the ball stays, so movement of either side has to end the
    // kept answer.
    volume->GetGameObject().transform.SetPosition({20, 0, 0});
    Frames(1);
    EXPECT_EQ(journal, Join({kBothEnter, kBothExit}));
}

}  // namespace
