// The player's character in a match: walking with the stick seen from the camera, and a jump
// that comes down where there is no walkable mesh.
#include "MatchFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"

using namespace hideout;
using namespace hideout::test;

namespace {

class Player : public MatchFixture {
public:
    void SetUp() override {
        MatchFixture::SetUp();
        PlayUntilTheHunt(TeamZuro::Seeker);
        StillSeekers();
    }
    void Stick(std::optional<Vector2> v) { world.Service<InputSystem>().SetStickOverride(v); }
};

struct Walk {
    const char* Name;
    Vector2 Stick;
    float Yaw;  // of the walk, degrees clockwise from the camera's forward
};
class PlayerWalk : public Player, public ::testing::WithParamInterface<Walk> {};

TEST_P(PlayerWalk, TheStickWalksThePlayerAsSeenFromTheCamera) {
    const Walk& w = GetParam();
    player->TeleportToStartPos({0.f, 0.f, 0.f});
    Frames(2);
    const Vector3 from = player->GetTransform().Position();
    Stick(glm::normalize(w.Stick));
    Seconds(0.3);
    Stick(std::nullopt);
    const Vector3 moved = player->GetTransform().Position() - from;
    Vector3 forward = parts.MainCamera->GetTransform().Forward();
    forward = math::Normalized(Vector3{forward.x, 0.f, forward.z});
    const Vector3 expected = math::AngleAxis(w.Yaw, math::Up) * forward;
    EXPECT_GT(glm::length(moved), 2.f);
    EXPECT_GT(glm::dot(math::Normalized(Vector3{moved.x, 0.f, moved.z}), expected), 0.995f);
    Seconds(0.5);
    EXPECT_LT(math::Angle(player->Facing(), expected), 3.f) << "the model turned to the walk";
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerWalk,
                         ::testing::Values(Walk{"Up", {0, 1}, 0}, Walk{"Right", {1, 0}, 90},
                                           Walk{"DiagonallyUpRight", {1, 1}, 45}, Walk{"Left", {-1, 0}, -90}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Mended: a jump onto the hall's shoe cabinet (1.2 m high, no walkable mesh on it) does not
// strand the player: it slides off and is put back on the mesh.
TEST_F(Player, AJumpOntoFurnitureEndsBackOnTheMesh) {
    player->TeleportToStartPos({-5.5f, 0.f, -4.3f});
    Frames(2);
    Stick(Vector2{0.f, -1.f});  // towards the cabinet at z -5.95
    Frames(3);
    gm->OnUserJump();
    ASSERT_TRUE(player->IsJumping());
    Seconds(0.25);
    Stick(std::nullopt);
    float highest = 0.f;
    ASSERT_TRUE(Until(
        [&] {
            highest = std::max(highest, player->GetTransform().Position().y);
            return !player->IsJumping();
        },
        PlayerControllerHuntZuro::MaxAirSeconds - 0.5f))
        << "down before the last resort";
    EXPECT_GT(highest, 1.2f) << "it was up on the cabinet";
    const NavMeshAgent* agent = player->navMeshAgent.Get();
    EXPECT_TRUE(agent->IsActiveAndEnabled() && agent->IsOnNavMesh());
    EXPECT_LT(player->GetTransform().Position().y, 0.3f) << "down on the floor";
}

}  // namespace
