#pragma once
// hideout --sandbox: the movement test ground instead of the demo scene. The test map
// (assets/maps/sandbox.json) with a capsule figure to walk (joystick on the left half of the
// screen, WASD or arrows, a pad's left stick; Space or the pad's South button hops), the follow
// camera to orbit (drag the right half, right mouse button, right stick), and 20 bots that wander
// and jump the ledge's link. Runs headless too, so scripts can drive it ("stick", "touch") and
// check it through the state tree's "sandbox" entry.
namespace hideout {

class World;

class Sandbox {
public:
    // The scene the sandbox builds into (outside the game's scene numbers).
    static constexpr int SceneIndex = 90;
    static constexpr int BotCount = 20;

    // Registers the sandbox scene and starts loading it; it is there from the next frame.
    static void Build(World& world);
};

}  // namespace hideout
