// Simulated bodies: items fall, settle, follow the matrix, and switch between kinematic and free.
#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

using namespace hideout;
using namespace hideout::test;

namespace {

constexpr int kItem = 7;

// A floor whose top is y = 0 and a 0.8 crate dropped from 4 units above it.
struct Drop : PhysicsFixture {
    BoxCollider* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider* crate = Box("crate", {0, 4, 0}, {1, 1, 1}, kItem);
    // These members build on one another, crate then item then body, so they must stay in this
    // order.
    GameObject& item = crate->GetGameObject();
    Rigidbody* body = item.AddComponent<Rigidbody>();

    // The scale turns the 1-unit box into one of 0.8, which is why it comes to rest with its
    // centre at 0.4.
    Drop() { item.transform.SetLocalScale(Vector3(0.8f)); }
    Vector3 Where() const { return item.transform.Position(); }
};

TEST_F(Drop, FallsAndSettlesOnTheFloorWithinAFewSeconds) {
    EXPECT_TRUE(body->IsSimulated());
    Seconds(0.5);
    EXPECT_LT(Where().y, 3.f);  // falling: about 1.2 down after half a second
    EXPECT_GT(Where().y, 2.5f);
    Seconds(3.5);
    EXPECT_NEAR(Where().y, 0.4f, 0.02f);
    EXPECT_NEAR(Where().x, 0.f, 0.05f);
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    // Settling has to end in sleep and not just in a low speed; the count in the stats has to
    // agree.
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(physics.Stats().SleepingBodies, 1);
}

TEST_F(Drop, StepsAtTheFixedStepInGameTime) {
    Seconds(1.0);
    // 60 frames make one second, but the simulation moves in steps of its own of 0.02 s, so it
    // takes 50.
    EXPECT_EQ(physics.Stats().Steps, 50);
    world.GetTime().SetTimeScale(0.f);
    const Vector3 held = Where();
    Seconds(1.0);
    // Exact equality is meant: with time scaled to 0 no step runs, so the item may not drift at
    // all.
    EXPECT_EQ(Where(), held);
    EXPECT_EQ(physics.Stats().Steps, 50);
}

TEST_F(Drop, IgnoredLayersFallThroughTheFloor) {
    physics.IgnoreLayerCollision(0, kItem);
    Seconds(2.0);
    // Two seconds of free fall are nearly 20 units. Starting from 4, the crate is far below the
    // floor unless something stopped it.
    EXPECT_LT(Where().y, -5.f);
}

TEST_F(Drop, KinematicHoldsStillAndFreeFallsAgain) {
    Seconds(0.3);
    body->SetKinematic(true);
    body->SetVelocity({0, 0, 0});
    EXPECT_FALSE(body->IsSimulated());
    item.transform.SetPosition({3, 2, 0});  // carried somewhere
    Seconds(1.0);
    // Sixty frames pass and the carried position is still exact: a kinematic body neither falls
    // nor pulls the transform back.
    EXPECT_EQ(Where(), Vector3(3, 2, 0));
    body->SetKinematic(false);
    Seconds(2.0);
    EXPECT_NEAR(Where().y, 0.4f, 0.02f);
    // It falls from where it was carried, not from where it was made kinematic, so x stays at 3.
    EXPECT_NEAR(Where().x, 3.f, 0.05f);
}

TEST_F(Drop, MovingTheTransformTeleportsTheBody) {
    Seconds(0.2);
    item.transform.SetPosition({5, 6, 5});
    Frames(1);
    // The body has to take over the written position. Were its own pose written back instead, x
    // would return to 0.
    EXPECT_NEAR(Where().x, 5.f, 1e-3f);
    // One frame of falling takes off very little, so y stays close to 6.
    EXPECT_GT(Where().y, 5.5f);
}

TEST_F(Drop, WithoutGravityItKeepsItsVelocity) {
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    Seconds(1.0);
    EXPECT_NEAR(Where().x, 1.f, 0.02f);
    EXPECT_NEAR(Where().y, 4.f, 1e-3f);
}

TEST_F(Drop, RemovingTheFloorWakesWhatRestsOnIt) {
    Seconds(4.0);
    // The rest of the test means nothing unless the body really sleeps at this point.
    ASSERT_TRUE(body->IsSleeping());
    floor->SetEnabled(false);
    Seconds(1.0);
    // Nothing touches the crate itself when the floor goes. Left asleep, it would hang at 0.4.
    EXPECT_LT(Where().y, -1.f);
}

TEST_F(Drop, ClonesOfAnItemTemplateFallEachOnTheirOwn) {
    GameObject* templ = world.CreateTemplate("item");
    templ->AddComponent<BoxCollider>(Vector3{0}, Vector3{1, 1, 1});
    templ->AddComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    GameObject* a = world.Instantiate(*templ, {5, 2, 0}, math::Identity);
    GameObject* b = world.Instantiate(*templ, {-5, 6, 0}, math::Identity);
    EXPECT_TRUE(a->GetComponent<Rigidbody>()->IsSimulated());
    EXPECT_FALSE(templ->GetComponent<Rigidbody>()->IsSimulated());
    Seconds(0.3);
    // After 0.3 s each clone has fallen about 0.44, so they stand near 1.56 and 5.56. Each falls
    // from its own start.
    EXPECT_LT(a->transform.Position().y, 2.f);
    EXPECT_GT(b->transform.Position().y, 5.f);  // still falling from higher up
    Seconds(4.0);
    EXPECT_NEAR(a->transform.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b->transform.Position().y, 0.5f, 0.02f);
    // The fixture's crate and the two clones. The template does not count, while a crate gone to
    // sleep still does.
    EXPECT_EQ(physics.Stats().SimulatedBodies, 3);
}

TEST_F(Drop, ZeroMassIsRefused) {
    LogCapture log;
    body->SetMass(0.f);
    EXPECT_TRUE(log.ContainsError("mass"));
    // A refused value leaves the mass as it was.
    EXPECT_EQ(body->Mass(), 1.f);
}

TEST_F(Drop, ASensorMeetsTheLyingItem) {
    Seconds(3.0);
    Logged(Sphere("collector", {0, 1.5f, 2.5f}, 1.f, 6, true));
    Logged(crate);
    Frames(1);
    // The lying crate reaches z = 0.4 and the sensor's centre is at 2.5, so 2.1 separates them
    // against a radius of 1.
    EXPECT_TRUE(journal.empty());
    // Now the nearest point of the crate is 0.7 below and 0.6 beside the centre, about 0.92 away
    // and within the radius.
    world.Find("collector")->transform.SetPosition({0, 1.5f, 1});
    Frames(1);
    EXPECT_EQ(journal, (Journal{"crate:enter:collector", "collector:enter:crate"}));
}

}  // namespace
