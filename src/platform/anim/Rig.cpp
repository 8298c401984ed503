/*
 * Builds box models as a tree of named joints under a root object. Build and BuildTemplate differ
 * only in how the root is made; both pass it to AddParts, which takes the sizes from ProportionsOf
 * and the meshes from a cache per style. Each joint carries its visible box on a separate child,
 * so moving or turning the joint swings the box about the joint's position. Body hangs from the
 * root, head, arms and legs from the body, and the weapon from the right arm.
 */
#include "platform/anim/Rig.h"

#include <map>
#include <memory>

#include "platform/core/World.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace hideout {

namespace {

struct StyleMeshes {
    std::shared_ptr<Mesh> Torso, Head, Arm, Leg, Weapon;
};

// One set of meshes per style for the whole process.
const StyleMeshes& MeshesFor(const std::string& style, const RigProportions& p) {
    // The sizes in p count only on the first call for a style; later calls return the cached
    // meshes. The returned reference stays valid as styles are added, because std::map does not
    // move its elements.
    static std::map<std::string, StyleMeshes> cache;
    auto it = cache.find(style);
    if (it != cache.end()) return it->second;
    StyleMeshes m;
    m.Torso = MeshBuilder::Box({p.TorsoWidth, p.TorsoHeight, p.TorsoWidth * 0.6f});
    m.Head = MeshBuilder::Box(Vector3{p.HeadSize});
    m.Arm = MeshBuilder::Box({p.ArmThickness, p.ArmLength, p.ArmThickness});
    m.Leg = MeshBuilder::Box({p.LegThickness, p.HipHeight, p.LegThickness});
    m.Weapon = MeshBuilder::Box({0.12f, 0.18f, 0.7f});
    return cache.emplace(style, std::move(m)).first->second;
}

GameObject* Joint(World& w, const char* name, Transform& parent, const Vector3& at) {
    GameObject* g = w.CreateGameObject(name, &parent);
    g->transform.SetLocalPosition(at);
    return g;
}

// The colour goes into the material, since the mesh is shared by all models of the style. The
// child's name differs from the joint's, so a search for the part's name finds the joint.
void Shape(World& w, GameObject& joint, const std::shared_ptr<Mesh>& mesh, const Color& c, const Vector3& centre) {
    GameObject* g = w.CreateGameObject(joint.Name() + "Mesh", &joint.transform);
    g->transform.SetLocalPosition(centre);
    g->AddComponent<MeshRenderer>(mesh, Material::Create(c));
}

}  // namespace

// A style not named here keeps the defaults of RigProportions, as does a field that a branch
// leaves alone, such as ShoulderDrop for Stout.
RigProportions Rig::ProportionsOf(const std::string& style) {
    RigProportions p;
    if (style == "Stout") {
        p.HipHeight = 0.8f;
        p.TorsoHeight = 0.9f;
        p.TorsoWidth = 1.f;
        p.HeadSize = 1.1f;
        p.ArmLength = 0.65f;
        p.ArmThickness = 0.28f;
        p.LegSpacing = 0.26f;
        p.LegThickness = 0.36f;
    } else if (style == "Monster") {
        p.HipHeight = 1.f;
        p.TorsoHeight = 1.1f;
        p.TorsoWidth = 1.3f;
        p.HeadSize = 0.8f;
        p.ShoulderDrop = 0.15f;
        p.ArmLength = 1.15f;
        p.ArmThickness = 0.36f;
        p.LegSpacing = 0.32f;
        p.LegThickness = 0.42f;
    }
    return p;
}

void Rig::AddParts(World& w, GameObject& root, const RigLook& look) {
    const RigProportions p = ProportionsOf(look.Style);
    const StyleMeshes& m = MeshesFor(look.Style, p);
    GameObject* body = Joint(w, Body, root.transform, {0.f, p.HipHeight, 0.f});
    Shape(w, *body, m.Torso, look.Top, {0.f, p.TorsoHeight * 0.5f, 0.f});
    GameObject* head = Joint(w, Head, body->transform, {0.f, p.TorsoHeight, 0.f});
    Shape(w, *head, m.Head, look.Skin, {0.f, p.HeadSize * 0.5f, 0.f});
    // Half of each width puts the arm's inner side flush with the torso. For Monster, 0.65 + 0.18
    // = 0.83, and 0.83 - 0.18 is the torso's half width, 0.65.
    const float shoulderX = p.TorsoWidth * 0.5f + p.ArmThickness * 0.5f;
    const float shoulderY = p.TorsoHeight - p.ShoulderDrop;
    for (int right = 0; right < 2; ++right) {
        const float side = right ? 1.f : -1.f;
        GameObject* a = Joint(w, right ? ArmR : ArmL, body->transform, {side * shoulderX, shoulderY, 0.f});
        // Centred half an arm length down, so the arm hangs from its shoulder joint.
        Shape(w, *a, m.Arm, look.Skin, {0.f, -p.ArmLength * 0.5f, 0.f});
        if (right && look.WithWeapon) {
            // Sits at the lower end of the arm and is its child, so it follows the arm's swing.
            GameObject* weapon = Joint(w, Weapon, a->transform, {0.f, -p.ArmLength, 0.1f});
            Shape(w, *weapon, m.Weapon, look.Accent, {0.f, 0.f, 0.25f});
        }
    }
    for (int right = 0; right < 2; ++right) {
        const float side = right ? 1.f : -1.f;
        // Legs start at the body joint, HipHeight above the root, and are HipHeight long, so they
        // end at the root's level. For Stout the joint is at 0.8 and the box centre at 0.4.
        GameObject* l = Joint(w, right ? LegR : LegL, body->transform, {side * p.LegSpacing, 0.f, 0.f});
        Shape(w, *l, m.Leg, look.Bottom, {0.f, -p.HipHeight * 0.5f, 0.f});
    }
}

GameObject* Rig::Build(World& world, const RigLook& look, Transform* parent) {
    GameObject* root = world.CreateGameObject("Model" + look.Style, parent);
    AddParts(world, *root, look);
    return root;
}

GameObject* Rig::BuildTemplate(World& world, const RigLook& look) {
    GameObject* root = world.CreateTemplate("Model" + look.Style);
    AddParts(world, *root, look);
    return root;
}

}  // namespace hideout
