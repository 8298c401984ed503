#pragma once
// Ready-made world markers built from the marker components: names over heads, the booster arrow,
// rings on the ground and floating hints. Meshes and looks are shared per world.
//
//   WorldMarkers::NameLabel(world, bot->transform, "Mochi");
//   auto* arrow = WorldMarkers::BoosterArrow(world, bot->transform);   // hidden until shown
//   arrow->GetGameObject().SetActive(true);                             // bobs, hides after 6 s
//   WorldMarkers::Hint(world)->Setup("Collect this", {x, 3.583f, z});
#include <memory>
#include <string>

#include "platform/core/MathTypes.h"

namespace hideout {

class GameObject;
class Mesh;
class Transform;
class World;
class WorldMoveEffectControllerZuro;
class WorldText;
class WorldTutorialControllerZuro;

class WorldMarkers {
public:
    // The booster arrow's bob and display time.
    static constexpr float ArrowLow = 4.2f, ArrowHigh = 4.8f, ArrowBobSeconds = 0.4f, ArrowShowSeconds = 6.f;

    // A name `height` above the parent: white on a dark bubble, seen through walls, faded out far
    // away, turned to the camera.
    static WorldText* NameLabel(World& world, Transform& parent, const std::string& text, float height = 3.3f,
                                float size = 0.55f);
    // A red arrow bobbing above the parent that keeps its size on screen; inactive until shown,
    // then hides itself after `showTime` seconds (0: stays).
    static WorldMoveEffectControllerZuro* BoosterArrow(World& world, Transform& parent,
                                                       float showTime = ArrowShowSeconds,
                                                       const Color& color = Color::Hex(0xF0323C));
    // A flat ring of `radius` metres on the ground under the parent (a spot, a zone).
    static GameObject* GroundCircle(World& world, Transform& parent, float radius, const Color& color);
    // A floating hint: a text with a bobbing arrow under it, inactive until Setup shows it.
    static WorldTutorialControllerZuro* Hint(World& world, Transform* parent = nullptr, float textSize = 0.6f);
    // The arrow's mesh: 0.5 tall, pointing down (-Y), flat, its face towards -Z.
    static std::shared_ptr<Mesh> ArrowMesh(World& world);
};

}  // namespace hideout
