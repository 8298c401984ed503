/*
 * Turns a house description into world objects, or refuses it as a whole. Load reads the file and
 * passes the result to Build, which makes the shared map, checks the layout, navigation and
 * clearance, and adds the rooms, overview camera and controller only when no problem was found.
 * Problems from the different checks are gathered before the decision, so one run reports them
 * together. What is built hangs under one root object, which is destroyed on refusal.
 */
#include "gameplay/hunt/HuntMapLoader.h"

#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/MapChecks.h"
#include "gameplay/common/MapLoader.h"
#include "gameplay/hunt/HuntMapReader.h"
#include "gameplay/hunt/HuntMapValidator.h"
#include "gameplay/hunt/MapControllerHuntZuro.h"
#include "gameplay/hunt/MapViewCameraZuro.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace hideout {

namespace {

// Drops the points' rotations and keeps their order; a list the map lacks gives an empty result.
std::vector<Vector3> Positions(const MapDescription& m, const char* list) {
    std::vector<Vector3> out;
    for (const auto& [name, points] : m.Points)
        if (name == list)
            for (const MapPoint& p : points) out.push_back(p.Position);
    return out;
}

void AddVolume(GameObject& go, const Vector3& centre, const Vector3& size) {
    go.AddComponent<BoxCollider>(centre, size)->SetTrigger(true);
}

RoomControllerZuro* BuildRoom(World& world, Transform& root, const HuntRoomDescription& d) {
    GameObject* go = world.CreateGameObject("Room " + d.Name, &root);
    go->SetLayer(GameLayers::Room);
    go->transform.SetPosition(d.Position);
    // The first volume on the room's own object (its Volume()), turned ones and the rest below it.
    for (size_t i = 0; i < d.Volumes.size(); ++i) {
        const HuntRoomVolume& v = d.Volumes[i];
        // The collider is given a centre and a size but no turn, so a volume with a yaw needs an
        // object of its own to carry it.
        if (i == 0 && v.Yaw == 0.f) {
            // The map gives world positions, while the collider's centre is local to the room: a
            // room at (10, 0, 5) with a volume centred at (12, 1.5, 5) gets (2, 1.5, 0).
            AddVolume(*go, v.Center - d.Position, v.Size);
            continue;
        }
        GameObject* part = world.CreateGameObject("Volume " + std::to_string(i), &go->transform);
        part->SetLayer(GameLayers::Room);
        part->transform.SetPositionAndRotation(v.Center, math::AngleAxis(v.Yaw, math::Up));
        AddVolume(*part, Vector3{0.f}, v.Size);
    }
    std::vector<RoomSpot> spots;
    // File order is kept, since a spot's id is its index.
    for (const MapPoint& p : d.Spots) spots.push_back({p.Position, p.Rotation});
    auto* room = go->AddComponent<RoomControllerZuro>();
    room->Configure(d.RoomId, d.RoomType, d.Name, std::move(spots));
    return room;
}

GameObject* BuildOverview(World& world, Transform& root, const HuntOverview& o) {
    GameObject* go = world.CreateGameObject("MapViewCam", &root);
    go->SetActive(false);  // shown from the match's set-up until the role is chosen
    auto* cam = go->AddComponent<Camera>();
    cam->FieldOfView = o.FieldOfView;
    cam->Depth = HuntMapLoader::OverviewDepth;
    cam->FarClip = 600.f;
    auto* fit = go->AddComponent<MapViewCameraZuro>();
    fit->LookAt = o.LookAt;
    // Unit vector from the target back to the camera: (0, 60, -30) seen from the origin gives
    // about (0, 0.89, -0.45). The two points must differ, or there is no direction to take; the
    // reader demands a distance of at least 1.
    fit->Direction = glm::normalize(o.Position - o.LookAt);
    fit->BoundsMin = o.BoundsMin;
    fit->BoundsMax = o.BoundsMax;
    go->transform.SetPosition(o.Position);
    go->transform.LookAt(o.LookAt);
    return go;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

void HuntMapLoader::RegisterScene(World& world, int buildIndex, const std::string& mapName) {
    // The name is captured by value because the callback runs later, when the caller's string may
    // be gone.
    world.GetScenes().Register(buildIndex, mapName, [mapName](World& w, Scene&) { Load(w, mapName); });
}

MapControllerHuntZuro* HuntMapLoader::Load(World& world, const std::string& mapName) {
    std::vector<std::string> problems;
    auto map = HuntMapReader::Read(world, mapName, &problems);
    if (!map) {
        // The reader has logged each problem already.
        world.Service<Application>().RequestQuit(
            StaticDataManagerZuro::BadDataExitCode,
            "the Hunt map " + MapLoader::ResourceName(mapName) + ".json cannot be read (the log names each problem)");
        return nullptr;
    }
    return Build(world, *map);
}

MapControllerHuntZuro* HuntMapLoader::Build(World& world, const HuntMapDescription& map,
                                            std::vector<std::string>* problemsOut) {
    GameLayers::Name();
    std::vector<std::string> problems = HuntMapValidator::CheckLayout(map);
    GameObject* root = MapLoader::Build(world, map.Map);
    if (!root) {
        problems.push_back(map.Map.Source + ": floors: no navigation mesh could be built for the house");
    } else {
        // These two need the navigation mesh and the colliders just built, so they run only with a
        // root. The room triggers do not exist yet and cannot count as obstacles.
        Append(problems, HuntMapValidator::CheckNavigation(map, NavWorld::Of(world)));
        Append(problems, HuntMapValidator::CheckClearance(map, Physics::Of(world)));
    }
    // Without loaded data tables the room rows go unchecked, so a map can still be built on its
    // own.
    if (const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins; data && data->IsDataLoaded)
        Append(problems, HuntMapValidator::CheckRoomRows(map, data->RoomData.get()));
    if (!problems.empty()) {
        if (root) world.Destroy(root);
        if (problemsOut)
            Append(*problemsOut, problems);
        else
            RefuseMap(world, "the Hunt map " + map.Map.Source, problems);
        return nullptr;
    }

    std::vector<RoomControllerZuro*> rooms;
    for (const HuntRoomDescription& d : map.Rooms) rooms.push_back(BuildRoom(world, root->transform, d));
    // Start rooms are given by id, not by index into the list; an unknown id gives null.
    auto roomWithId = [&rooms](int id) -> RoomControllerZuro* {
        for (RoomControllerZuro* r : rooms)
            if (r->RoomId() == id) return r;
        return nullptr;
    };
    GameObject* overview = BuildOverview(world, root->transform, map.Overview);
    auto* controller = root->AddComponent<MapControllerHuntZuro>();
    controller->SpawnSeekerPos = Positions(map.Map, HuntMapDescription::SpawnSeekerList);
    controller->SpawnHiderPos = Positions(map.Map, HuntMapDescription::SpawnHiderList);
    controller->StartSeekerPos = Positions(map.Map, HuntMapDescription::StartSeekerList);
    controller->ItemSpawnPos = Positions(map.Map, HuntMapDescription::ItemSpawnList);
    // Comes after the point lists, so they are already filled when Configure runs.
    controller->Configure(rooms, roomWithId(map.StartRoom), roomWithId(map.PlayerStartRoom), overview, map.Map.Source);
    Log::Info("Hunt house '" + map.Map.Name + "': " + std::to_string(rooms.size()) + " rooms");
    return controller;
}

}  // namespace hideout
