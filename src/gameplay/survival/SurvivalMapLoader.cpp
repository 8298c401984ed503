/*
 * Building runs through a fixed sequence: a registered scene callback calls Load, which reads the
 * file, and Build then checks the layout, builds the shared map and tests walking on its
 * navigation mesh. Only a map that passes all of that gets its controller, gates and drop-off
 * points. The walking test has to come before the gates, because their leaves carve the mesh and
 * would shut off the start pen. A caller gets either a complete map or null, with a half-built
 * root destroyed on the way out.
 */
#include "gameplay/survival/SurvivalMapLoader.h"

#include <cmath>

#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/MapChecks.h"
#include "gameplay/common/MapLoader.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/MapControllerZuro.h"
#include "gameplay/survival/SurvivalMapReader.h"
#include "gameplay/survival/SurvivalMapValidator.h"
#include "gameplay/survival/SurvivalMeshes.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace hideout {

namespace {

// Obstacles at least this tall block sight and bullets ("MapCollider"); lower ones only walkers.
constexpr float kTallObstacle = 1.8f;

// Keeps the file's order. A list the map lacks gives an empty vector, since Points returns an
// empty list for it.
std::vector<Pose> Poses(const SurvivalMapDescription& m, const char* list) {
    std::vector<Pose> out;
    for (const MapPoint& p : m.Points(list)) out.push_back({p.Position, p.Rotation});
    return out;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// `at` is the foot of the cylinder in the parent's local space, so a cut hung under a gate leaf
// travels with it as it opens.
void AddCut(World& world, Transform& parent, const Vector3& at, float radius, float height, bool moving) {
    GameObject* go = world.CreateGameObject("Cut", &parent);
    go->transform.SetLocalPosition(at);
    auto* cut = go->AddComponent<NavMeshObstacle>();
    cut->Radius = radius;
    cut->Height = height;
    // Raised by half the height so that the cylinder stands on `at` instead of being sunk halfway
    // below it.
    cut->Center = {0.f, height * 0.5f, 0.f};
    // A gate is cut out where it stands at once, also right after the set-up closed it.
    cut->CarveOnlyStationary = !moving;
}

// Two objects are needed: the frame keeps the map position and yaw, while the leaf below it is
// what gets animated. StartPos, EndPos and the rotations therefore stay local to the frame,
// whichever way the gate faces.
GateDataZuro BuildGate(World& world, Transform& root, const SurvivalGateDescription& g) {
    const bool rotating = g.OpenType == GateOpenTypeZuro::Rotate;
    GameObject* frame = world.CreateGameObject("Gate " + g.Name, &root);
    frame->transform.SetLocalPosition(g.Position);
    frame->transform.SetLocalRotation(math::AngleAxis(g.Yaw, math::Up));
    GameObject* leaf = world.CreateGameObject("Leaf", &frame->transform);
    // A gate of the default height, 1.4, stays below kTallObstacle and goes on the Default layer;
    // one of 1.8 or more goes on MapCollider.
    leaf->SetLayer(g.Height >= kTallObstacle ? GameLayers::MapCollider : GameLayers::Default);
    leaf->AddComponent<MeshRenderer>(SurvivalMeshes::Gate(g, rotating),
                                     MaterialTable::Of(world).Get("mat_survival_piece"));
    // Left end of the leaf along local x. A leaf 2.5 wide starts at 0 when it swings, putting the
    // collider's centre at 1.25, and at -1.25 when it slides, putting the centre at 0.
    const float x0 = rotating ? 0.f : -g.Width * 0.5f;
    leaf->AddComponent<BoxCollider>(Vector3{x0 + g.Width * 0.5f, g.Height * 0.5f, 0.f},
                                    Vector3{g.Width, g.Height, 0.3f});
    // Rounding up keeps neighbouring cuts no further apart than GateCutSpacing, which is twice
    // GateCutRadius, so no gap opens between them. Width 2.5 gives 2.5 / 0.9 = 2.78, hence 3 cuts
    // about 0.83 apart.
    const int cuts = std::max(1, static_cast<int>(std::ceil(g.Width / SurvivalMapLoader::GateCutSpacing)));
    for (int k = 0; k < cuts; ++k) {
        // Each cut sits in the middle of its equal share of the width. For a swinging leaf 2.5
        // wide with 3 cuts, x is about 0.42, 1.25 and 2.08.
        const float x = x0 + g.Width * (static_cast<float>(k) + 0.5f) / static_cast<float>(cuts);
        // Even a low gate carves 2 m high; only a taller one uses its own height.
        AddCut(world, leaf->transform, {x, 0.f, 0.f}, SurvivalMapLoader::GateCutRadius, std::max(g.Height, 2.f), true);
    }
    // GateObject is the leaf and not the frame, because the stored start and end values are local
    // to the frame.
    GateDataZuro data;
    data.GateObject = leaf;
    data.OpenType = g.OpenType;
    data.StartPos = g.StartPos;
    data.EndPos = g.EndPos;
    data.StartRotate = g.StartRotate;
    data.EndRotate = g.EndRotate;
    data.IsTurnOff = g.IsTurnOff;
    // The leaf is put in its start pose, which is the closed one. Only the property that matches
    // OpenType is set; the other keeps its default.
    if (rotating)
        leaf->transform.SetLocalEulerAngles(g.StartRotate);
    else
        leaf->transform.SetLocalPosition(g.StartPos);
    return data;
}

// The root object carries the trigger and the controller on the DropOff layer. The solid core
// needs a child of its own because it sits on a different layer, MapCollider.
DropOffPosControllerZuro* BuildDropOff(World& world, Transform& root, const SurvivalDropOffDescription& d) {
    const DropOffShape& shape = DropOffShape::Of(d.Kind);
    GameObject* go = world.CreateGameObject(std::string(EnumName(d.Kind)) + " " + d.Name, &root);
    go->SetLayer(GameLayers::DropOff);
    go->transform.SetLocalPosition(d.Position);
    go->transform.SetLocalRotation(math::AngleAxis(d.Yaw, math::Up));
    // The trigger comes from the same DropOffShape that the validator tests item points against,
    // so a changed shape affects both the built volume and the check.
    if (shape.Box)
        go->AddComponent<BoxCollider>(shape.Center, shape.BoxSize)->SetTrigger(true);
    else
        go->AddComponent<SphereCollider>(shape.Center, shape.Radius)->SetTrigger(true);
    GameObject* look = world.CreateGameObject("Look", &go->transform);
    look->AddComponent<MeshRenderer>(SurvivalMeshes::DropOff(d), MaterialTable::Of(world).Get("mat_survival_piece"));
    GameObject* core = world.CreateGameObject("Core", &go->transform);
    core->SetLayer(GameLayers::MapCollider);
    core->AddComponent<BoxCollider>(shape.SolidCenter, shape.SolidSize);
    // These cuts belong to a point that stays put, so they carve only while stationary, unlike
    // those of a gate.
    for (const Vector3& c : shape.Cuts) AddCut(world, go->transform, c, shape.CutRadius, 3.f, false);
    auto* point = go->AddComponent<DropOffPosControllerZuro>();
    point->Configure(d.Kind, d.Name, shape.Slots, shape.Extras);
    return point;
}

}  // namespace

// Registering builds nothing yet; a map is read and built when its callback runs. The callback
// holds copies of the number and name, as both loop variables are gone by then. Scene 3 loads the
// map named "3".
void SurvivalMapLoader::RegisterScenes(World& world) {
    for (int scene = FirstScene; scene <= LastScene; ++scene) {
        const std::string name = std::to_string(scene);
        world.GetScenes().Register(scene, name, [scene, name](World& w, Scene&) { Load(w, scene, name); });
    }
}

// Null means the quit has already been requested, so a caller has only to stop using the map.
MapControllerZuro* SurvivalMapLoader::Load(World& world, int sceneId, const std::string& mapName) {
    std::vector<std::string> problems;
    auto map = SurvivalMapReader::Read(world, mapName, &problems);
    if (!map) {
        // The reader has logged each problem already.
        world.Service<Application>().RequestQuit(StaticDataManagerZuro::BadDataExitCode,
                                                 "the Survival map " + MapLoader::ResourceName(mapName) +
                                                     ".json cannot be read (the log names each problem)");
        return nullptr;
    }
    // No problem list is passed on, so a rule broken from here on goes to RefuseMap.
    return Build(world, *map, sceneId);
}

MapControllerZuro* SurvivalMapLoader::Build(World& world, const SurvivalMapDescription& map, int sceneId,
                                            std::vector<std::string>* problemsOut) {
    GameLayers::Name();
    // The layout check needs only the description, so a map that fails it is turned down before
    // any object or mesh is built.
    std::vector<std::string> problems = SurvivalMapValidator::CheckLayout(map);
    // Root is null either because the layout failed or because the shared build did. The next test
    // tells the two apart, so that the second case also leaves a problem line instead of a silent
    // null.
    GameObject* root = problems.empty() ? MapLoader::Build(world, map.Map) : nullptr;
    if (problems.empty() && !root)
        problems.push_back(map.Map.Source + ": floors: no navigation mesh could be built for the map");
    // Runs while the root has no gates or drop-off points yet, so the mesh still leads out of the
    // start pen. Moving this below the gate loop would let closed gates block the walks.
    if (root) Append(problems, SurvivalMapValidator::CheckBuilt(map, NavWorld::Of(world)));
    if (!problems.empty()) {
        // The shared map is already in the world at this point and has to be taken out again.
        if (root) world.Destroy(root);
        if (problemsOut)
            Append(*problemsOut, problems);
        else
            RefuseMap(world, "the Survival map " + map.Map.Source, problems);
        return nullptr;
    }

    auto* controller = root->AddComponent<MapControllerZuro>();
    controller->Configure(sceneId, map.Map.Name, map.Map.Source);
    // Only the first point is used; CheckLayout has already refused a list with more than one.
    if (const auto players = Poses(map, SurvivalMapDescription::PlayerList); !players.empty())
        controller->PlayerPos = players.front();
    controller->SpawnCollectorPos = Poses(map, SurvivalMapDescription::CollectorList);
    controller->SpawnItemPos = Poses(map, SurvivalMapDescription::ItemList);
    controller->TutorialSpawnItemPos = Poses(map, SurvivalMapDescription::TutorialItemList);
    controller->SpawnMonsterPos = Poses(map, SurvivalMapDescription::MonsterList);
    // gateDatas keeps the order of the file. A map without gates is accepted and leaves it empty.
    for (const SurvivalGateDescription& g : map.Gates)
        controller->gateDatas.push_back(BuildGate(world, root->transform, g));
    // Whatever is not a Rack goes to the tower list, the same split that
    // SurvivalMapValidator::Counts makes.
    for (const SurvivalDropOffDescription& d : map.DropOffs) {
        DropOffPosControllerZuro* point = BuildDropOff(world, root->transform, d);
        (d.Kind == DropOffType::Rack ? controller->rackDropOffPos : controller->towerDropOffPos).emplace_back(point);
    }
    Log::Info("Survival map '" + map.Map.Name + "' (scene " + std::to_string(sceneId) + "): " +
              std::to_string(map.Gates.size()) + " gates, " + std::to_string(controller->towerDropOffPos.size()) +
              " towers, " + std::to_string(controller->rackDropOffPos.size()) + " racks, " +
              std::to_string(controller->SpawnItemPos.size()) + " item points");
    return controller;
}

}  // namespace hideout
