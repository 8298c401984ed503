// The standard rigs, clips and controllers as the character and monster models use them.
#include <gtest/gtest.h>

#include <ostream>

#include "AnimFixture.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/Rig.h"
#include "platform/anim/StandardControllers.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBaker.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Builds rigs in a fresh world, gives them an Animator with a standard controller, and steps the
// world frame by frame so that tests can read back states, limb rotations and raised events.
// Character and Monster set the shared model pointer and subscribe the event list; Part and Count
// then read those two, so one of the builders has to run before them. Triggers and integers are
// set between steps, and the tests look at the result after the next step. Tests that need several
// rigs at once build them directly in the same world.
class StandardModel : public ::testing::Test {
protected:
    // The same style goes to the rig and to the controller, so the clips match the body they move.
    // The listener is attached before any frame is stepped, so events from the very first frame
    // are recorded too.
    Animator* Character(const std::string& style = "Humanoid") {
        RigLook look;
        look.Style = style;
        look.WithWeapon = true;
        model = Rig::Build(world, look);
        auto* a = model->AddComponent<Animator>(StandardControllers::Character(ClipLibrary::Standard(), style));
        Listen(a);
        return a;
    }
    Animator* Monster() {
        RigLook look;
        look.Style = "Monster";
        model = Rig::Build(world, look);
        auto* a = model->AddComponent<Animator>(StandardControllers::Monster(ClipLibrary::Standard()));
        Listen(a);
        return a;
    }
    // Names are appended in the order they are raised, which lets a test compare the whole vector
    // and so check order, repeats and absences in one go.
    void Listen(Animator* a) {
        a->Events.Add([this](const std::string& e) { events.push_back(e); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // The result of Find is dereferenced at once, so the name has to be a part that hangs directly
    // under the body.
    Transform& Part(const char* name) { return *model->transform.Find(std::string("Body/") + name); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    World world;
    GameObject* model = nullptr;
    std::vector<std::string> events;
};

// No Animator is attached, so the bake measures the rigs in the pose they are built in. Each bake
// starts at its own rig's transform, so the rigs sharing the world do not mix.
TEST_F(StandardModel, RigsStandAboutTwoPointEightMetresOnTheGround) {
    for (const char* style : {"Humanoid", "Stout", "Monster"}) {
        RigLook look;
        look.Style = style;
        GameObject* m = Rig::Build(world, look);
        Mesh baked;
        MeshBaker baker;
        EXPECT_EQ(baker.Bake(m->transform, baked), 6) << style;  // torso, head, two arms, two legs
        EXPECT_NEAR(baked.GetBounds().Min.y, 0.f, 1e-4f) << style;
        // The top of the head may lie anywhere from 2.79 to 2.91.
        EXPECT_NEAR(baked.GetBounds().Max.y, 2.85f, 0.06f) << style;
        if (std::string(style) != "Monster") {
            EXPECT_LT(baked.GetBounds().Size().x, 1.6f) << style;
        }
    }
}

TEST_F(StandardModel, EveryStandardClipMovesRigPartsAndAttacksCarryTheirEvents) {
    const ClipLibrary& lib = ClipLibrary::Standard();
    // Weapon is on the list although a rig can be built without it: clips may hold curves for it
    // all the same.
    const std::vector<std::string> rigParts{Rig::Body, Rig::Head, Rig::ArmL,  Rig::ArmR,
                                            Rig::LegL, Rig::LegR, Rig::Weapon};
    for (const std::string& style : lib.Styles()) {
        for (const std::string& name : lib.ClipNames(style)) {
            const auto clip = lib.Get(style, name);
            for (const ClipCurve& c : clip->Curves())
                EXPECT_NE(std::find(rigParts.begin(), rigParts.end(), c.Part), rigParts.end())
                    << style << "/" << name << " moves " << c.Part;
            // rfind with position 0 is a prefix test: Attack2 goes on to the event checks, Run is
            // skipped.
            if (name.rfind("Attack", 0) != 0) continue;
            std::vector<std::string> names;
            for (const ClipEvent& e : clip->Events()) {
                names.push_back(e.Name);
                // The equality works both ways: an event whose name starts with End must be
                // delivered when the clip is interrupted, and an event with another name must not
                // be. An interrupted attack thus still cleans up, but deals no late blow.
                EXPECT_EQ(e.DeliverOnInterrupt, e.Name.rfind("End", 0) == 0) << style << "/" << name << " " << e.Name;
            }
            // Gives the index of the first event of that name, or names.size() if there is none. A
            // missing event on the left of a comparison therefore fails it, while a missing one on
            // the right would pass, as in 1 < 3. That is why EndAttack is also compared with the
            // size.
            const auto at = [&](const char* e) { return std::find(names.begin(), names.end(), e) - names.begin(); };
            EXPECT_LT(at("PlayAttackSFX"), at("Attack")) << style << "/" << name;
            EXPECT_LT(at("Attack"), at("EndAttack")) << style << "/" << name;
            EXPECT_LT(at("EndAttack"), static_cast<long>(names.size())) << style << "/" << name;
            if (style == "Monster") {
                EXPECT_LT(at("StartEffect"), at("Attack"));
                EXPECT_LT(at("EndEffect"), static_cast<long>(names.size()));
            }
        }
    }
    // Pins the number of clips, so adding or removing one for these two styles means changing the
    // count here.
    EXPECT_EQ(lib.ClipNames("Humanoid").size(), 10u);
    EXPECT_EQ(lib.ClipNames("Monster").size(), 5u);
}

struct StartCase {
    const char* Name;
    const char* Trigger;  // what the character was doing
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name instead of as raw
// bytes; it has to stay in the namespace of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.Name; }

// StandardModel already derives from testing::Test, so just the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class DieFromAnyState : public StandardModel, public ::testing::WithParamInterface<StartCase> {};

TEST_P(DieFromAnyState, DieIsReachedAndOnlyIdleLeavesIt) {
    Animator* a = Character();
    a->SetLayerWeight(StandardControllers::AttackLayer, 1.f);
    // Tests the first character, so a case without a trigger text sets none.
    if (*GetParam().Trigger) a->SetTrigger(GetParam().Trigger);
    Frames(10);
    a->SetTrigger("Die");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Die"));
    // Set while dead, these must neither leave Die nor stay pending. A trigger that stayed set
    // would fire once Idle is reached, which the checks after the Idle trigger would show.
    for (const char* stray : {"Run", "Win", "Attack"}) a->SetTrigger(stray);
    Frames(90);
    EXPECT_TRUE(a->IsInState("Die"));
    EXPECT_TRUE(a->IsInState("Empty", StandardControllers::AttackLayer)) << "the dead do not strike";
    a->SetTrigger("Idle");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetTrigger("Run");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Run")) << "no trigger was left over from the time it lay dead";
    // Further frames give a leftover Win the chance to pull the character out of Run.
    Frames(5);
    EXPECT_TRUE(a->IsInState("Run"));
}

// The generator turns Name into the test's suffix, so names have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, DieFromAnyState,
                         ::testing::Values(StartCase{"Idle", ""}, StartCase{"Running", "Run"},
                                           StartCase{"Winning", "Win"}, StartCase{"Attacking", "Attack"}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct SelectCase {
    const char* Parameter;
    int Value;
    const char* Trigger;
    int Layer;
    const char* State;
};
void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.Parameter << "=" << c.Value; }

class IntegerSelection : public StandardModel, public ::testing::WithParamInterface<SelectCase> {};

// The integer is set before the trigger because the transition chooses its state by it: EquipType
// 2 with Attack leads to Attack2 on layer 1. The out-of-range values 9 and 7 check the fallback to
// Attack0 and Win0.
TEST_P(IntegerSelection, IntegerParametersPickTheClip) {
    const SelectCase& c = GetParam();
    Animator* a = Character();
    a->SetInteger(c.Parameter, c.Value);
    EXPECT_EQ(a->GetInteger(c.Parameter), c.Value);
    a->SetTrigger(c.Trigger);
    Frames(1);
    EXPECT_EQ(a->CurrentState(c.Layer), c.State);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerSelection,
                         ::testing::Values(SelectCase{"EquipType", 0, "Attack", 1, "Attack0"},
                                           SelectCase{"EquipType", 1, "Attack", 1, "Attack1"},
                                           SelectCase{"EquipType", 2, "Attack", 1, "Attack2"},
                                           SelectCase{"EquipType", 3, "Attack", 1, "Attack3"},
                                           SelectCase{"EquipType", 9, "Attack", 1, "Attack0"},
                                           SelectCase{"WinType", 0, "Win", 0, "Win0"},
                                           SelectCase{"WinType", 1, "Win", 0, "Win1"},
                                           SelectCase{"WinType", 2, "Win", 0, "Win2"},
                                           SelectCase{"WinType", 7, "Win", 0, "Win0"}));

TEST_F(StandardModel, AStrikeOnTheAttackLayerRaisesItsEventsAndReturnsToEmpty) {
    Animator* a = Character();
    a->SetInteger("EquipType", 2);  // hammer: 0.8 s
    a->SetTrigger("Run");
    Frames(5);
    // A copy, not a reference, so the later comparison is with the pose from before the strike.
    const Quaternion legBefore = Part(Rig::LegL).LocalRotation();
    a->SetLayerWeight(StandardControllers::AttackLayer, 1.f);
    a->SetTrigger("Attack");
    // Long enough to outlast the 0.8 s strike, so the layer is back in Empty when it is checked.
    Frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"PlayAttackSFX", "Attack", "EndAttack"}));
    EXPECT_TRUE(a->IsInState("Run")) << "the legs keep running under the strike";
    EXPECT_GT(math::Angle(Part(Rig::LegL).LocalRotation(), legBefore), 1.f);
    EXPECT_TRUE(a->IsInState("Empty", StandardControllers::AttackLayer));
}

TEST_F(StandardModel, ARepeatedTriggerForTheCurrentStateChangesNothing) {
    Animator* a = Character();
    a->SetTrigger("Run");
    Frames(20);
    // Read after 20 frames of running. A restart would leave the time at about one frame's worth,
    // well below this value, so the later comparison tells the two apart.
    const float t = a->NormalizedTime();
    a->SetTrigger("Run");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Run"));
    // The trigger is used up even though no transition follows; otherwise it would fire later,
    // after the character has left Run.
    EXPECT_FALSE(a->IsTriggerSet("Run"));
    EXPECT_GT(a->NormalizedTime(), t) << "the run goes on, it does not start over";
}

TEST_F(StandardModel, TheFallEndsLyingOnTheGround) {
    Animator* a = Character();
    a->SetTrigger("Die");
    Frames(90);
    const Transform& hip = *model->transform.Find(Rig::Body);
    // Up().y is 1 for an upright torso and 0 for a level one; below 0.2 means within about 12
    // degrees of level. The absolute value accepts a fall onto the back or the face.
    EXPECT_LT(std::abs(hip.Up().y), 0.2f) << "the torso lies flat";
    EXPECT_LT(hip.Position().y, 0.5f);
}

TEST_F(StandardModel, AMonsterKilledMidAttackStillEndsItsEffectAndAttack) {
    Animator* a = Monster();
    a->SetTrigger("Attack");
    Frames(20);  // 0.31 s: the effect started, the blow (0.5 s) has not landed
    // An assertion, because the rest of the test means something only if the attack is caught
    // between its effect and its blow.
    ASSERT_EQ(events, (std::vector<std::string>{"StartEffect"}));
    a->SetTrigger("Die");
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"StartEffect", "EndEffect", "EndAttack"}));
    // Runs well past the moment of the blow, to show that Attack is not raised late and EndAttack
    // is not raised a second time.
    Frames(120);
    EXPECT_EQ(Count("Attack"), 0);
    EXPECT_EQ(Count("EndAttack"), 1);
}

TEST_F(StandardModel, ClonesOfATemplateAnimateTheirOwnParts) {
    RigLook look;
    GameObject* templ = Rig::BuildTemplate(world, look);
    // Added before the template is instantiated, so each clone comes with an Animator of its own.
    templ->AddComponent<Animator>(StandardControllers::Character(ClipLibrary::Standard(), "Humanoid"));
    GameObject* runner = world.Instantiate(*templ);
    GameObject* idler = world.Instantiate(*templ);
    runner->GetComponent<Animator>()->SetTrigger("Run");
    Frames(20);  // half a stride: the leg is swung forward
    const Transform* legRunner = runner->transform.Find("Body/LegL");
    const Transform* legIdler = idler->transform.Find("Body/LegL");
    const Transform* legTemplate = templ->transform.Find("Body/LegL");
    EXPECT_GT(math::Angle(legRunner->LocalRotation(), math::Identity), 10.f);
    // If the clones shared transforms or animator state, the runner's swing would show up here or
    // in the template.
    EXPECT_LT(math::Angle(legIdler->LocalRotation(), math::Identity), 0.01f);
    EXPECT_LT(math::Angle(legTemplate->LocalRotation(), math::Identity), 0.01f);
    // This rig has no weapon; the clips' curves for it are reported as a missing part while the
    // other parts still animate.
    EXPECT_EQ(runner->GetComponent<Animator>()->MissingParts(), (std::vector<std::string>{"Weapon"}));
}

}  // namespace
