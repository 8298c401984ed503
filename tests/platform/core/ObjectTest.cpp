/*
 * Exercises the object tree: identities, component lookup, handles, cloning from templates and
 * transforms. Small component types give lookup a base and a derived class, and give cloning
 * references that point inside and outside the copied tree. Cloning tests fill in a template,
 * instantiate it and check both the copied values and where the references now lead. Transform
 * tests compare world poses before and after a change higher in the hierarchy, including a move to
 * another parent.
 */
#include <gtest/gtest.h>

#include <set>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace hideout;
using test::Journal;
using test::Recorder;

namespace {
struct Base : Component {};
struct Derived : Base {
    int Value = 0;
};

// A model with an attachment point inside its tree and a reference to something outside it.
struct Model : Component {
    Handle<GameObject> Hand;
    Handle<GameObject> Outside;
    Handle<Derived> Sibling;
    // The cloning test sets 3 before it copies, so a clone rebuilt from defaults would show 10 and
    // fail.
    int Health = 10;
};
}  // namespace

TEST(Objects, IdentitiesAreUniqueAndNeverMinusOne) {
    World w;
    std::set<int64_t> ids;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = w.CreateGameObject("o");
        ids.insert(go->GetInstanceID());
        ids.insert(go->AddComponent<Base>()->GetInstanceID());
    }
    // 50 objects and 50 components share one set; an identity used by both kinds would shrink it
    // below 100.
    EXPECT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.count(-1), 0u);
}

TEST(Objects, GetComponentFindsDerivedClassesOnTheObjectParentAndChildren) {
    World w;
    GameObject* root = w.CreateGameObject("root");
    GameObject* mid = w.CreateGameObject("mid", &root->transform);
    GameObject* leaf = w.CreateGameObject("leaf", &mid->transform);
    auto* d = mid->AddComponent<Derived>();
    EXPECT_EQ(mid->GetComponent<Base>(), d);
    EXPECT_EQ(root->GetComponent<Base>(), nullptr);
    EXPECT_EQ(leaf->GetComponentInParent<Base>(), d);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(), d);
    mid->SetActive(false);
    // The search down the tree skips inactive objects unless it is passed true, as in the next
    // check.
    EXPECT_EQ(root->GetComponentInChildren<Derived>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(true), d);
    EXPECT_EQ(root->transform.Find("mid/leaf"), &leaf->transform);
}

TEST(Objects, HandlesToDestroyedComponentsReadAsNone) {
    World w;
    GameObject* go = w.CreateGameObject("o");
    Handle<Base> h(go->AddComponent<Derived>());
    ASSERT_TRUE(h);
    // Looked up through the base class, yet the Derived instance is what goes away. Its object
    // stays alive and active.
    w.Destroy(go->GetComponent<Base>());
    EXPECT_FALSE(h);
    EXPECT_EQ(go->GetComponent<Base>(), nullptr);
    EXPECT_TRUE(go->ActiveInHierarchy());
}

TEST(Objects, CloningRepointsReferencesInsideTheTreeAndKeepsOutsideOnes) {
    World w;
    GameObject* outside = w.CreateGameObject("outside");
    GameObject* templ = w.CreateTemplate("Bot");
    GameObject* hand = w.CreateGameObject("Hand", &templ->transform);
    hand->transform.SetLocalPosition({0.5f, 1.f, 0});
    auto* sib = templ->AddComponent<Derived>();
    sib->Value = 7;
    auto* model = templ->AddComponent<Model>();
    model->Hand = Handle<GameObject>(hand);
    model->Outside = Handle<GameObject>(outside);
    // Points at a component on the template itself, so a clone has to lead to its own Derived, not
    // to this one.
    model->Sibling = Handle<Derived>(sib);
    model->Health = 3;

    GameObject* clone = w.Instantiate(*templ);
    ASSERT_NE(clone, nullptr);
    auto* cm = clone->GetComponent<Model>();
    ASSERT_NE(cm, nullptr);
    EXPECT_EQ(cm->Health, 3);
    // The clone's first child is the copy of Hand. Keeping the old pointer would let changes made
    // through the clone reach the template.
    EXPECT_EQ(cm->Hand.Get(), &clone->transform.GetChild(0)->GetGameObject());
    EXPECT_NE(cm->Hand.Get(), hand);
    EXPECT_EQ(cm->Outside.Get(), outside);
    EXPECT_EQ(cm->Sibling.Get(), clone->GetComponent<Derived>());
    EXPECT_EQ(cm->Sibling->Value, 7);
    EXPECT_EQ(cm->Hand->transform.LocalPosition(), (Vector3{0.5f, 1.f, 0}));
    // The template itself never runs.
    EXPECT_FALSE(templ->ActiveInHierarchy());
    EXPECT_TRUE(clone->ActiveInHierarchy());
}

TEST(Objects, CloningAnActiveTemplateRunsAwakeAndEnableBeforeItReturns) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* templ = w.CreateTemplate("T");
    templ->AddComponent<Recorder>(&j, "t");
    // A template's components do not wake when added, even though its own switch is still on.
    EXPECT_TRUE(j.empty());
    GameObject* a = w.Instantiate(*templ);
    EXPECT_EQ(j, (Journal{"t:Awake", "t:OnEnable"}));
    // Turns off the template's own switch, which the next clone takes over. Nothing is written to
    // the journal, since the template was not running.
    templ->SetActive(false);
    GameObject* b = w.Instantiate(*templ, Vector3{1, 2, 3}, math::Identity);
    // Still the two entries of the first clone: an inactive clone is placed at its pose but not
    // woken until it is activated.
    EXPECT_EQ(j.size(), 2u);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->transform.Position(), (Vector3{1, 2, 3}));
    b->SetActive(true);
    EXPECT_EQ(j.size(), 4u);
    EXPECT_NE(a, b);
}

TEST(Objects, ComponentsThatCannotBeCopiedAreLeftOutWithAnErrorLine) {
    struct Unique : Component {
        // A unique_ptr member deletes the implicit copy constructor, which makes this component
        // impossible to copy.
        std::unique_ptr<int> Data = std::make_unique<int>(1);
    };
    World w;
    LogCapture log;
    GameObject* templ = w.CreateTemplate("T");
    templ->AddComponent<Unique>();
    templ->AddComponent<Derived>();
    GameObject* clone = w.Instantiate(*templ);
    EXPECT_EQ(clone->GetComponent<Unique>(), nullptr);
    // One component that cannot be copied does not stop the rest of the clone from being made.
    EXPECT_NE(clone->GetComponent<Derived>(), nullptr);
    EXPECT_TRUE(log.ContainsError("cannot be copied"));
}

TEST(Objects, WorldPoseIsKeptWhenReparenting) {
    World w;
    GameObject* parent = w.CreateGameObject("p");
    parent->transform.SetPosition({10, 0, 0});
    parent->transform.SetEulerAngles({0, 90, 0});
    parent->transform.SetLocalScale(Vector3{2});
    GameObject* child = w.CreateGameObject("c");
    child->transform.SetPosition({10, 0, 5});
    // Keeps the world pose by rewriting the local one. The child is 5 along world Z, which is the
    // turned parent's left, so with scale 2 its local position becomes (-2.5, 0, 0).
    child->transform.SetParent(&parent->transform);
    const Vector3 p = child->transform.Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // Forward of the parent turned +90 degrees is world right; the child's local +Z follows.
    const Vector3 f = parent->transform.Forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    // World scale 1 under a parent of scale 2 leaves a local scale of 0.5.
    EXPECT_NEAR(child->transform.LocalScale().x, 0.5f, 1e-5);
}

TEST(Objects, CachedWorldPosesFollowEveryChangeAbove) {
    World w;
    GameObject* a = w.CreateGameObject("a");
    GameObject* b = w.CreateGameObject("b", &a->transform);
    GameObject* c = w.CreateGameObject("c", &b->transform);
    c->transform.SetLocalPosition({0, 0, 1});
    // Without this read nothing would be cached yet, and the checks below could not catch a stale
    // pose.
    EXPECT_NEAR(c->transform.Position().z, 1.f, 1e-5f);  // read: the chain is now cached
    a->transform.SetPosition({5, 0, 0});
    EXPECT_NEAR(c->transform.Position().x, 5.f, 1e-5f);
    b->transform.SetLocalEulerAngles({0, 90, 0});  // the child's forward offset turns to +X
    EXPECT_NEAR(c->transform.Position().x, 6.f, 1e-5f);
    a->transform.SetLocalScale(Vector3{2});
    // a sits at x = 5 and the offset of 1 is doubled: 5 + 2 * 1 = 7. The change is two levels
    // above c.
    EXPECT_NEAR(c->transform.Position().x, 7.f, 1e-5f);
    EXPECT_NEAR(c->transform.LossyScale().x, 2.f, 1e-5f);
    // A subtree moved under another parent takes that parent's pose from then on.
    GameObject* d = w.CreateGameObject("d");
    d->transform.SetPosition({0, 10, 0});
    // Passing false keeps the local pose instead of the world pose, so b lands on d and c moves to
    // y = 10.
    b->transform.SetParent(&d->transform, false);
    EXPECT_NEAR(c->transform.Position().y, 10.f, 1e-5f);
    d->transform.Translate({0, 1, 0});
    EXPECT_NEAR(c->transform.Position().y, 11.f, 1e-5f);
}
