/*
 * Builds a model's joint tree in a World and hangs meshes and attachment points on it. The
 * constructor makes the root, the body renderer and the joints, and fills the name map that Part
 * reads. AddBody goes through AddObject, which goes through AddPoint, each adding one thing: an
 * entry in the body renderer, a mesh renderer, a placed child.
 */
#include "gameplay/models/ModelRig.h"

#include "platform/anim/ClipLibrary.h"
#include "platform/anim/Rig.h"
#include "platform/anim/StandardControllers.h"

namespace hideout {

ModelRig::ModelRig(World& w, const std::string& name, const Joints& j) : world(w) {
    root = world.CreateTemplate(name);
    body = root->AddComponent<SkinnedBodyRenderer>();
    auto joint = [&](const char* n, GameObject& parent, const Vector3& at) -> GameObject& {
        GameObject* g = world.CreateGameObject(n, &parent.transform);
        g->transform.SetLocalPosition(at);
        parts[n] = g;
        return *g;
    };
    GameObject* base = root;
    // The scale sits on an extra node below the root, so the root's own scale is left alone. With
    // Scale 0.5 and HipHeight 1.1 the hips stand 0.55 above the root.
    if (j.Scale != 1.f) {
        base = world.CreateGameObject("Scale", &root->transform);
        base->transform.SetLocalScale(Vector3{j.Scale});
    }
    GameObject& hips = joint(Rig::Body, *base, {0.f, j.HipHeight, 0.f});
    joint(Rig::Head, hips, {0.f, j.TorsoHeight, 0.f});
    joint(Rig::ArmL, hips, {-j.ShoulderX, j.ShoulderY, 0.f});
    GameObject& armR = joint(Rig::ArmR, hips, {j.ShoulderX, j.ShoulderY, 0.f});
    joint(Rig::Weapon, armR, j.Hand);
    joint(Rig::LegL, hips, {-j.LegSpacing, 0.f, 0.f});
    joint(Rig::LegR, hips, {j.LegSpacing, 0.f, 0.f});
}

GameObject& ModelRig::Part(const std::string& name) const {
    auto it = parts.find(name);
    // A misspelt joint name raises no error: the mesh lands on the root and does not move with a
    // joint.
    return it == parts.end() ? *root : *it->second;
}

MeshRenderer& ModelRig::AddBody(const std::string& joint, std::shared_ptr<Mesh> mesh, int slot,
                                std::shared_ptr<Material> material, const Vector3& offset, const Vector3& euler) {
    // The counter runs over the whole rig, not per joint, so two meshes on the same joint still
    // get different names.
    GameObject& g = AddObject(Part(joint), joint + "Mesh" + std::to_string(bodyParts++), std::move(mesh),
                              std::move(material), offset, euler);
    auto* r = g.GetComponent<MeshRenderer>();
    body->AddPart(*r, slot);
    return *r;
}

GameObject& ModelRig::AddObject(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                                std::shared_ptr<Material> material, const Vector3& offset, const Vector3& euler) {
    GameObject& g = AddPoint(parent, name, offset, euler);
    g.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return g;
}

GameObject& ModelRig::AddPoint(GameObject& parent, const std::string& name, const Vector3& offset,
                               const Vector3& euler) {
    GameObject* g = world.CreateGameObject(name, &parent.transform);
    g->transform.SetLocalPosition(offset);
    g->transform.SetLocalEulerAngles(euler);
    return *g;
}

std::shared_ptr<const AnimatorController> ModelRig::CharacterController(const std::string& style) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    // operator[] adds an empty entry for a new style. Because c is a reference, the assignment
    // below fills that entry, and later calls with the same style get the same controller.
    auto& c = cache[style];
    if (!c) c = StandardControllers::Character(ClipLibrary::Standard(), style);
    return c;
}

std::shared_ptr<const AnimatorController> ModelRig::MonsterController() {
    static const std::shared_ptr<const AnimatorController> c = StandardControllers::Monster(ClipLibrary::Standard());
    return c;
}

}  // namespace hideout
