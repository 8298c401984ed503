#pragma once
// The Survival pieces of the main scene, built into the active scene: the object pool (the model
// templates and Survival's), the map scenes 1 to 5, the follow camera with its pivot, the two touch
// areas (joystick on the left half, camera drag on the right), the home screen's camera view, the
// floating hint, the player's collector and the match controller wired to them.
//
//   GameManagerSurvivorZuro* match = SurvivalMainScene::Build(world);
//   ... once the catalogues and the pool are ready (SurvivalMainScene::IsReady):
//   match->OnPlayButtonClick(0);
namespace hideout {

class GameManagerSurvivorZuro;
class World;

class SurvivalMainScene {
public:
    // The home screen's camera view: from behind the start pen, which every map puts at the origin.
    static constexpr float HomeViewFieldOfView = 50.f;

    static GameManagerSurvivorZuro* Build(World& world);
    // The object pool with the model templates and Survival's (the Hunt's pools stay empty).
    static void BuildPools(World& world);
    // The catalogues and the progress are loaded and every pool is built.
    static bool IsReady();
};

}  // namespace hideout
