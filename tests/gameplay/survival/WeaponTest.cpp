// The player's gun: which monster a bullet goes for (the nearest in the firing zone on the ground
// plane, a wall or not; the muzzle's forward with none), what the zone reports, the bullet's stun
// or its stop at a wall, and the bullets a gun has, used one a shot until it is put away.
#include <vector>

#include "SurvivalFixture.h"
#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/survival/BulletControllerZuro.h"
#include "gameplay/survival/WeaponZoneControllerZuro.h"
#include "platform/physics/BoxCollider.h"

namespace hideout::test {
namespace {

constexpr int StunPistol = 0, FoamBlaster = 1;
constexpr int BulletPoolStunPistol = 20;

class Weapon : public SurvivalFixture {
protected:
    void SetUp() override {
        SurvivalFixture::SetUp();
        ASSERT_TRUE(Play(0));
    }
    const GunDataZuro& Gun(int row) const { return data->GunData->Data[static_cast<size_t>(row)]; }
    // A monster standing still at `at` (its own update off: no roaming).
    BotSeekerControllerZuro* Monster(const Vector3& at) {
        auto* m = pool->GetPoolObject<BotSeekerControllerZuro>(GameManagerSurvivorZuro::MonsterPool);
        m->Setup(Pose{at}, {});
        m->SetEnabled(false);
        return m;
    }
    // A wall of "MapCollider", 3 m high and wide, 0.3 thick, across the x axis at `x`.
    void Wall(float x) {
        GameObject* w = world.CreateGameObject("TestWall");
        w->SetLayer(GameLayers::MapCollider);
        w->AddComponent<BoxCollider>(Vector3{x, 1.5f, 0.f}, Vector3{0.3f, 3.f, 3.f});
    }
    const WeaponZoneControllerZuro& Zone() { return *Player().weaponZone.Get(); }
    // Bullets of the Stun Pistol that left the muzzle in the last `seconds`.
    int FreshBullets(float seconds) const {
        int n = 0;
        for (const auto& h : pool->Instances(BulletPoolStunPistol))
            if (const auto* b = dynamic_cast<const BulletControllerZuro*>(h.Get()); b && !b->IsFree())
                n += b->CurLifeTime() < seconds;
        return n;
    }
    Vector3 Muzzle() {
        return Player().Model()->ExtraPos[CharacterModelControllerZuro::MuzzleOneHanded]->transform.Position();
    }
};

struct Target {
    const char* Name;
    std::vector<Vector3> Monsters;
    std::vector<float> Walls;  // x of each wall
    bool CanShoot;
    int Aimed;  // the monster the bullet goes for, -1: straight ahead
};
void PrintTo(const Target& t, std::ostream* os) { *os << t.Name; }

class WeaponTarget : public Weapon, public ::testing::WithParamInterface<Target> {};

TEST_P(WeaponTarget, TheBulletGoesForTheNearestMonsterInTheZone) {
    const Target& c = GetParam();
    PutPlayer({0.f, 0.f, 0.f});
    Player().SetGun(Gun(StunPistol));
    for (float x : c.Walls) Wall(x);
    std::vector<BotSeekerControllerZuro*> monsters;
    for (const Vector3& p : c.Monsters) monsters.push_back(Monster(p));
    Frames(3);
    EXPECT_EQ(Zone().CanShoot(), c.CanShoot);
    EXPECT_EQ(Zone().GetSeekerCanAttack().size(), c.Monsters.size());

    const Vector3 dir = Player().GetBulletMoveVector(Zone().GetSeekerCanAttack());
    if (c.Aimed < 0) {
        const Vector3 forward =
            Player().Model()->ExtraPos[CharacterModelControllerZuro::MuzzleOneHanded]->transform.Forward();
        EXPECT_LT(math::Distance(dir, forward), 1e-4f);
    } else {
        Vector3 to = monsters[static_cast<size_t>(c.Aimed)]->GetTransform().Position() - Muzzle();
        to.y = 0.f;
        EXPECT_LT(math::Distance(dir, glm::normalize(to)), 1e-4f);
        EXPECT_EQ(dir.y, 0.f);
    }

    // Fired: the aimed monster is stunned unless a wall stands in the way; nobody else is.
    Player().Shot();
    Seconds(1.0);
    for (size_t i = 0; i < monsters.size(); ++i) {
        const bool aimed = static_cast<int>(i) == c.Aimed;
        const bool walled = !c.Walls.empty() && monsters[i]->GetTransform().Position().x > c.Walls.front();
        EXPECT_EQ(monsters[i]->IsStun(), aimed && !walled) << "monster " << i;
    }
    EXPECT_EQ(pool->InUseCount(BulletPoolStunPistol), 0) << "the bullet is back in the pool";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponTarget,
    ::testing::Values(Target{"NoneInTheZone", {}, {}, false, -1},
                      Target{"TheNearerOfTwo", {{-6.f, 0.f, 2.f}, {4.f, 0.f, 0.f}}, {}, true, 1},
                      Target{"TheNearerBehindAWall", {{4.f, 0.f, 0.f}, {-6.f, 0.f, 0.f}}, {2.f}, true, 0},
                      Target{"TheOnlyOneBehindAWall", {{4.f, 0.f, 0.f}}, {2.f}, false, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Weapon, AMonsterRightAboveTheMuzzleIsShotStraightAhead) {
    PutPlayer({0.f, 0.f, 0.f});
    Player().SetGun(Gun(StunPistol));
    BotSeekerControllerZuro* m = Monster({0.f, 0.f, 3.f});
    Frames(2);
    m->GetTransform().SetPosition(Muzzle() + Vector3{0.f, 6.f, 0.f});
    const WeaponZoneControllerZuro::SeekerMap above{{m->GetInstanceID(), m}};
    const Vector3 forward =
        Player().Model()->ExtraPos[CharacterModelControllerZuro::MuzzleOneHanded]->transform.Forward();
    EXPECT_LT(math::Distance(Player().GetBulletMoveVector(above), forward), 1e-4f);
}

TEST_F(Weapon, AGunFiresItsBulletsOneAShotAndIsPutAwayAfterTheLast) {
    std::vector<std::pair<int, int>> told;
    Player().OnBulletNumChange.Add(Player(), [&told](int left, int total) { told.emplace_back(left, total); });
    Player().SetGun(Gun(FoamBlaster));
    Player().SetGun(Gun(StunPistol));  // a second gun replaces the first, bullets do not add up
    ASSERT_TRUE(Player().HasGun());
    EXPECT_EQ(Player().BulletNum(), 3);
    EXPECT_TRUE(Zone().GetGameObject().ActiveSelf());
    for (int shot = 1; shot <= 3; ++shot) {
        Player().Shot();
        Player().Shot();  // still firing the first: ignored
        EXPECT_EQ(Player().BulletNum(), 3 - shot);
        Seconds(0.25);  // past the clip's "Attack" moment
        EXPECT_EQ(FreshBullets(0.25f), 1) << "one bullet a shot";
        EXPECT_EQ(Player().HasGun(), true);
        Seconds(0.5);  // past "EndAttack"
    }
    EXPECT_FALSE(Player().HasGun());
    EXPECT_FALSE(Zone().GetGameObject().ActiveSelf());
    Player().Shot();
    Seconds(0.25);
    EXPECT_EQ(FreshBullets(0.25f), 0) << "no gun, no bullet";
    const std::vector<std::pair<int, int>> expected{{5, 5}, {3, 3}, {2, 3}, {1, 3}, {0, 3}};
    EXPECT_EQ(told, expected);
}

TEST_F(Weapon, AMissFliesStraightOnForThirtySecondsThenGoesBack) {
    // High over the park, where nothing stops it.
    auto* bullet = pool->GetPoolObject<BulletControllerZuro>(BulletPoolStunPistol);
    ASSERT_NE(bullet, nullptr);
    bullet->GetTransform().SetPosition({0.f, 80.f, 0.f});
    const Vector3 east{1.f, 0.f, 0.f};
    bullet->Setup(30.f, east);
    EXPECT_LT(math::Distance(bullet->GetTransform().Forward(), east), 1e-4f) << "it faces the way it flies";
    Seconds(10.0);
    EXPECT_NEAR(bullet->GetTransform().Position().x, 300.f, 1.f);
    EXPECT_NEAR(bullet->GetTransform().Position().y, 80.f, 1e-3f);
    Seconds(BulletControllerZuro::MaxLifeSeconds - 10.0 - 0.5);
    EXPECT_FALSE(bullet->IsFree());
    Seconds(1.0);
    EXPECT_TRUE(bullet->IsFree());
}

TEST_F(Weapon, ANewMatchStartsWithoutAGun) {
    Player().SetGun(Gun(StunPistol));
    ASSERT_TRUE(Play(0));
    EXPECT_FALSE(Player().HasGun());
    EXPECT_EQ(Player().BulletNum(), 0);
    EXPECT_FALSE(Zone().GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace hideout::test
