#pragma once
// Builds a model template that follows the rig convention of the animation module: a root
// (World::CreateTemplate, feet at y = 0, facing +Z) carrying the SkinnedBodyRenderer, with the
// joints Body, Head, ArmL, ArmR, Weapon (under ArmR), LegL, LegR placed as `Joints` says.
// Meshes go on children of the joints, so the joints stay where the clips expect them.
//
//   ModelRig rig(world, "CharacterBlocky", joints);
//   rig.AddBody(Rig::Head, headMesh, 0, skinWhite, {0, 0.38f, 0});
//   GameObject& cap = rig.AddObject(rig.Part(Rig::Head), "Cap", capMesh, accessoryLook, {0, 0.8f, 0});
#include <map>
#include <memory>
#include <string>

#include "gameplay/models/SkinnedBodyRenderer.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hideout {

class ModelRig {
public:
    // Joint placement, metres: Body above the feet, Head above Body, the shoulders and hips
    // relative to Body, the hand (Weapon) relative to ArmR.
    struct Joints {
        float HipHeight = 1.1f;
        float TorsoHeight = 0.95f;
        float ShoulderX = 0.56f;
        float ShoulderY = 0.85f;
        float LegSpacing = 0.22f;
        Vector3 Hand{0.f, -0.8f, 0.05f};
        // Uniform scale of the whole rig below the root (the small baby body); the clips' offsets
        // shrink with it.
        float Scale = 1.f;
    };

    ModelRig(World& world, const std::string& name, const Joints& joints);

    GameObject& Root() const { return *root; }
    // A joint by its rig name (Rig::Body...); the root for an unknown name.
    GameObject& Part(const std::string& name) const;
    SkinnedBodyRenderer& Body() const { return *body; }
    World& GetWorld() const { return world; }

    // A body mesh on a joint, in a material slot (SkinnedBodyRenderer::FixedSlot keeps `material`).
    MeshRenderer& AddBody(const std::string& joint, std::shared_ptr<Mesh> mesh, int slot,
                          std::shared_ptr<Material> material, const Vector3& offset = Vector3{0.f},
                          const Vector3& euler = Vector3{0.f});
    // A child object with a renderer that is not part of the body (accessories, weapons).
    GameObject& AddObject(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                          std::shared_ptr<Material> material, const Vector3& offset = Vector3{0.f},
                          const Vector3& euler = Vector3{0.f});
    // An empty child object (attachment points, groups).
    GameObject& AddPoint(GameObject& parent, const std::string& name, const Vector3& offset,
                         const Vector3& euler = Vector3{0.f});

    // The shared animator set-ups, one per clip style for the process.
    static std::shared_ptr<const AnimatorController> CharacterController(const std::string& style);
    static std::shared_ptr<const AnimatorController> MonsterController();

private:
    World& world;
    GameObject* root;
    SkinnedBodyRenderer* body;
    std::map<std::string, GameObject*> parts;
    int bodyParts = 0;
};

}  // namespace hideout
