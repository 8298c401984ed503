// Who is in the world: templates, clones, disabled colliders; counts for the state dump.
#include "PhysicsFixture.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Rigidbody.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// A template's components exist but stay out of the simulation: the sphere is not in the world and
// adds nothing to the counts until the template is instantiated. The trigger flag and the journal
// pointer set on the template have to survive the copy, since the clones are not configured again.
TEST_F(PhysicsFixture, TemplatesStayOutAndEachCloneBuildsItsOwnBody) {
    GameObject* bulletTemplate = world.CreateTemplate("bullet");
    auto* sphere = bulletTemplate->AddComponent<SphereCollider>(Vector3{0}, 0.3f);
    sphere->SetTrigger(true);
    // The clones keep this pointer and the template's name, which is why their lines in the
    // journal read "bullet".
    bulletTemplate->AddComponent<ContactLog>(&journal);
    EXPECT_FALSE(sphere->IsInWorld());
    EXPECT_EQ(physics.Stats().Colliders, 0);

    GameObject* a = world.Instantiate(*bulletTemplate, {0, 0, 0}, math::Identity);
    GameObject* b = world.Instantiate(*bulletTemplate, {10, 0, 0}, math::Identity);
    auto* sa = a->GetComponent<SphereCollider>();
    auto* sb = b->GetComponent<SphereCollider>();
    EXPECT_TRUE(sa->IsInWorld());
    EXPECT_TRUE(sb->IsInWorld());
    EXPECT_TRUE(sb->IsTrigger());
    EXPECT_FALSE(sphere->IsInWorld());
    EXPECT_EQ(physics.Stats().Colliders, 2);
    // Two and not three, because the template's own sphere still does not count.
    EXPECT_EQ(physics.Stats().Triggers, 2);

    // Each clone answers for itself: one destroyed, the other still reports where it is.
    Logged(Box("target", {10, 0, 0}, {1, 1, 1}));
    world.Destroy(a);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"bullet:enter:target", "target:enter:bullet"}));
    // The clone at x = 10 and the target make two; the destroyed clone has left by the end of the
    // step.
    EXPECT_EQ(physics.Stats().Colliders, 2);
}

TEST_F(PhysicsFixture, DisabledCollidersAndInactiveObjectsAreOutOfTheWorld) {
    BoxCollider* box = Box("box", {0, 0, 0}, {1, 1, 1});
    box->SetEnabled(false);
    EXPECT_FALSE(box->IsInWorld());
    // The ray runs from y = 5 to y = -5 and would cross the box's top at 0.5, so a miss can come
    // only from the box being out of the world. No frame is stepped between the toggles, so each
    // one has to count for the very next query.
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
    box->SetEnabled(true);
    box->GetGameObject().SetActive(false);
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
    box->GetGameObject().SetActive(true);
    EXPECT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
}

TEST_F(PhysicsFixture, ShapeChangesApplyAtOnce) {
    BoxCollider* box = Box("box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    box->SetSize({4, 4, 4});
    ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10.f, LayerMask::Everything, hit));
    // A size of 4 puts the top at 4 / 2 = 2. Raising the centre by 1 then moves it to 3. Neither
    // change waits for a frame.
    EXPECT_NEAR(hit.Point.y, 2.f, 1e-3f);
    box->SetCenter({0, 1, 0});
    ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10.f, LayerMask::Everything, hit));
    EXPECT_NEAR(hit.Point.y, 3.f, 1e-3f);
}

TEST_F(PhysicsFixture, StatsCountWhatIsInTheWorld) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Sphere("room", {0, 1, 0}, 3.f, 14, true);
    Object("player", {0, 0, 0}, 6)->AddComponent<CharacterController>();
    Box("item", {2, 3, 0}, {1, 1, 1}, 7)->GetGameObject().AddComponent<Rigidbody>();
    Frames(1);
    const PhysicsStats s = physics.Stats();
    // Floor, room and item bring one collider each, and the player's controller counts as the
    // fourth.
    EXPECT_EQ(s.Colliders, 4);
    EXPECT_EQ(s.Triggers, 1);
    EXPECT_EQ(s.Controllers, 1);
    EXPECT_EQ(s.SimulatedBodies, 1);
    EXPECT_EQ(s.TriggerPairs, 3);  // the room holds the floor, the player and the item
    // Broadphase pairs are candidates, so there may be more of them than pairs that really
    // overlap, but not fewer.
    EXPECT_GE(s.BroadphasePairs, s.TriggerPairs);
}

TEST(GameLayerNames, NameThePlan) {
    GameLayers::Name();
    EXPECT_EQ(LayerMask::NameToLayer("Collector"), 6);
    EXPECT_EQ(LayerMask::NameToLayer("MapCollider"), 11);
    EXPECT_EQ(LayerMask::NameToLayer("Room"), GameLayers::Room);
    // One bit per layer: 1024 + 2048 = 3072, which also pins Seeker to layer 10.
    EXPECT_EQ(LayerMask::GetMask({"Seeker", "MapCollider"}), (1 << 10) | (1 << 11));
}

}  // namespace
