/*
 * Turns a map description into a navigation mesh and a tree of scene objects. Read gets the text
 * and hands it to MapReader; Build derives the navigation geometry from the description, builds
 * the mesh, checks the links against it and then creates the objects under one root. The
 * navigation input and the visible pieces are computed separately from the same numbers, so a
 * change to how a shape is placed has to be made in both Navigation and Build. Sky, fog and
 * ambient light go to the world's shared render settings, not to the root.
 */
#include "gameplay/common/MapLoader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "gameplay/common/LoadedMap.h"
#include "gameplay/common/MapReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

namespace {

constexpr int kCylinderSides = 12;
// A cylinder lower than it is wide gets a box collider of the same footprint area: side r * sqrt(pi)
// (in the unit cylinder's local space, whose radius is 0.5).
constexpr float kFlatCylinderBoxSide = 0.886227f;

std::string Metres(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

Quaternion Yaw(float degrees) { return math::AngleAxis(degrees, math::Up); }

// Heading of a ground-plan direction, measured from +Z towards +X: (0, 1) gives 0 and (1, 0) gives
// 90. The arguments to atan2 are x first for that reason.
float YawOf(float dx, float dz) { return std::atan2(dx, dz) * math::Rad2Deg; }

// A flat quad (four corners in order round it) as two triangles.
void AddQuadSurface(NavGeometry& g, const Vector3 (&corners)[4], int area) {
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    g.AddSurface(corners, kIndices, area);
}

// An upright prism round a cylinder: sides and top, and the bottom for a solid obstacle.
void CylinderPrism(const MapCylinder& c, std::vector<Vector3>& v, std::vector<int>& idx, bool bottom) {
    // Rim vertices go in pairs, bottom at 2i and top at 2i + 1. With 12 sides they take indices 0
    // to 23, the bottom centre is 24 and the top centre 25; the triangles below depend on this
    // layout.
    for (int i = 0; i < kCylinderSides; ++i) {
        const float a = static_cast<float>(i) * 2.f * 3.14159265f / kCylinderSides;
        const Vector3 rim{std::sin(a) * c.Radius, 0.f, std::cos(a) * c.Radius};
        v.push_back(c.Base + rim);
        v.push_back(c.Base + rim + Vector3{0, c.Height, 0});
    }
    const int bottomCentre = static_cast<int>(v.size());
    v.push_back(c.Base);
    v.push_back(c.Base + Vector3{0, c.Height, 0});
    for (int i = 0; i < kCylinderSides; ++i) {
        // The modulo closes the ring: for the last side, i = 11, a is 22 and b wraps to 0.
        const int a = 2 * i, b = 2 * ((i + 1) % kCylinderSides);
        idx.insert(idx.end(), {a, b, a + 1, b, b + 1, a + 1});    // side
        idx.insert(idx.end(), {bottomCentre + 1, a + 1, b + 1});  // top
        if (bottom) idx.insert(idx.end(), {bottomCentre, b, a});
    }
}

// Shared meshes and one material per colour, so a map draws in a few instanced batches.
class Looks {
public:
    std::shared_ptr<Mesh> Cube = MeshBuilder::Cube(1.f);
    std::shared_ptr<Mesh> Cylinder = MeshBuilder::Cylinder(0.5f, 1.f, 16);

    std::shared_ptr<Material> For(const Color& c) {
        uint32_t key[4];
        // The key is the bit pattern of the colour's first 16 bytes, so it needs no ordering or
        // tolerance on floats. Two colours that differ in a single bit get separate materials.
        std::memcpy(key, &c, sizeof key);
        const auto k = std::make_tuple(key[0], key[1], key[2], key[3]);
        auto& slot = materials[k];
        if (!slot) slot = Material::Create(c);
        return slot;
    }

private:
    std::map<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>, std::shared_ptr<Material>> materials;
};

// A child of the map root posed and scaled, with its renderer if visible; colliders are added by the caller.
GameObject* Piece(World& world, Transform& root, const MapObjectLook& look, const std::shared_ptr<Mesh>& mesh,
                  Looks& looks, const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    GameObject* go = world.CreateGameObject(look.Name, &root);
    go->SetLayer(look.Layer);
    go->transform.SetLocalPosition(position);
    go->transform.SetLocalRotation(rotation);
    go->transform.SetLocalScale(scale);
    if (look.Visible) go->AddComponent<MeshRenderer>(mesh, looks.For(look.Tint));
    return go;
}

void BuildSolid(GameObject* go, const MapObjectLook& look) {
    // The collider is a unit box in local space; the scale set by Piece gives it its real size,
    // which matches the unit cube mesh drawn for the same object.
    if (look.Collider) go->AddComponent<BoxCollider>(Vector3{0}, Vector3{1});
}

void ApplyLook(World& world, const MapDescription& m) {
    RenderSystem& render = world.Service<RenderSystem>();
    RenderSettings& s = render.Settings();
    if (m.Sky) {
        // A preset takes precedence over the colours. An unknown one is logged and leaves the sky
        // settings as they were, but the map is still built.
        if (!m.Sky->Preset.empty()) {
            const int index = render.Skies().IndexOf(m.Sky->Preset);
            if (index < 0)
                Log::Error("{}: sky.preset: no sky look named '{}'", m.Source, m.Sky->Preset);
            else
                render.ApplySky(index);
        } else {
            s.Sky = m.Sky->Mode;
            s.SkyTop = m.Sky->Top;
            s.SkyHorizon = m.Sky->Horizon;
            s.SkyBottom = m.Sky->Bottom;
            s.HorizonHeight = m.Sky->HorizonHeight;
        }
    }
    // Fog and ambient are written just when the map gives them; otherwise the values already in
    // the shared settings stay in force.
    if (m.Fog) {
        s.FogEnabled = m.Fog->Enabled;
        s.FogColor = m.Fog->FogColor;
        s.FogDensity = m.Fog->Density;
    }
    if (m.Ambient) s.AmbientColor = *m.Ambient;
}

void CheckLinks(NavWorld& nav, const MapDescription& m) {
    for (size_t i = 0; i < m.Links.size(); ++i) {
        const NavOffMeshLink& link = m.Links[i];
        // An end may lie off the mesh by the link's radius plus one climb step: radius 0.5 and
        // MaxClimb 0.4 search within 0.9 m.
        const float reach = link.Radius + m.Navigation.MaxClimb;
        NavMeshHit hit;
        for (const auto& [end, field] : {std::pair{link.Start, "start"}, std::pair{link.End, "end"}})
            if (!nav.SamplePosition(end, reach, NavArea::AllAreas, hit))
                Log::Error("{}: links[{}].{}: no walkable mesh within {} m, the link is never used", m.Source, i, field,
                           Metres(reach));
    }
}

}  // namespace

std::optional<MapDescription> MapLoader::Read(World& world, const std::string& mapName, const MapSections* sections) {
    const std::string name = ResourceName(mapName);
    const auto text = world.GetResources().LoadText(name);
    if (!text) {
        Log::Error("{}.json: no such map in {}", name, world.GetResources().Root().string());
        return std::nullopt;
    }
    // No error list is passed on, so a caller learns of a bad map from the empty result and reads
    // the reasons in the log.
    return MapReader::Parse(*text, name + ".json", nullptr, sections);
}

NavGeometry MapLoader::Navigation(const MapDescription& m) {
    NavGeometry g;
    for (const MapFloor& f : m.Floors) {
        const Quaternion q = Yaw(f.Yaw);
        const float hx = f.Size.x * 0.5f, hz = f.Size.y * 0.5f;
        // The corners run (-x, -z), (-x, +z), (+x, +z), (+x, -z), which makes both triangles face
        // up. The ramp corners below keep the same order; reversing it would turn the surface
        // over. Size.y is the extent along z.
        const Vector3 corners[4] = {f.Center + q * Vector3{-hx, 0, -hz}, f.Center + q * Vector3{-hx, 0, hz},
                                    f.Center + q * Vector3{hx, 0, hz}, f.Center + q * Vector3{hx, 0, -hz}};
        AddQuadSurface(g, corners, f.Area);
    }
    for (const MapRamp& r : m.Ramps) {
        const Vector3 d = r.To - r.From;
        // Half the width, level and square to the climb. A ramp of width 2 going from (0, 0, 0) to
        // (0, 1, 4) has yaw 0, so its corners lie at x = -1 and x = 1.
        const Vector3 right = Yaw(YawOf(d.x, d.z)) * math::Right * (r.Width * 0.5f);
        const Vector3 corners[4] = {r.From - right, r.To - right, r.To + right, r.From + right};
        AddQuadSurface(g, corners, r.Area);
    }
    for (const MapWall& w : m.Walls) {
        const Vector2 mid = (w.From + w.To) * 0.5f;
        const Vector2 d = w.To - w.From;
        // The extra thickness is split between the two ends: a 10 m wall 0.3 thick becomes 10.3
        // long, 0.15 past each end point.
        g.AddObstacleBox({mid.x, w.BaseY + w.Height * 0.5f, mid.y},
                         {w.Thickness, w.Height, glm::length(d) + w.Thickness}, YawOf(d.x, d.y));
    }
    // A cut stands as tall as an agent in the navigation input: lower solids are stepped over.
    const float cutHeight = m.Navigation.AgentHeight;
    // MapNav::None matches none of the three tests, so such a box adds nothing to the mesh input
    // though Build still creates its object.
    for (const MapBox& b : m.Boxes) {
        const Vector3 centre = b.Base + Vector3{0, b.Size.y * 0.5f, 0};
        if (b.Nav == MapNav::Obstacle) g.AddObstacleBox(centre, b.Size, b.Yaw);
        if (b.Nav == MapNav::Walkable) g.AddSurfaceBox(centre, b.Size, b.Yaw, b.Area);
        if (b.Nav == MapNav::Cut)
            g.AddObstacleBox(b.Base + Vector3{0, cutHeight * 0.5f, 0}, {b.Size.x, cutHeight, b.Size.z}, b.Yaw);
    }
    // Taken by value because a cut overwrites the height, which must not reach the caller's
    // description or the drawn cylinder.
    for (MapCylinder c : m.Cylinders) {
        if (c.Nav == MapNav::None) continue;
        if (c.Nav == MapNav::Cut) c.Height = cutHeight;
        std::vector<Vector3> v;
        std::vector<int> idx;
        // An obstacle gets a closed solid; a walkable cylinder goes without its bottom face, as it
        // is handed over as a surface.
        CylinderPrism(c, v, idx, c.Nav != MapNav::Walkable);
        if (c.Nav == MapNav::Walkable)
            g.AddSurface(v, idx, c.Area);
        else
            g.AddObstacle(v, idx);
    }
    for (const NavOffMeshLink& link : m.Links) g.AddOffMeshLink(link);
    return g;
}

GameObject* MapLoader::Build(World& world, const MapDescription& m) {
    NavWorld& nav = NavWorld::Of(world);
    // The mesh comes first so that a failure returns before any object exists, leaving no
    // half-built map in the scene.
    if (!nav.Build(Navigation(m), m.Navigation)) {
        Log::Error(m.Source + ": no navigation mesh could be built for the map");
        return nullptr;
    }
    CheckLinks(nav, m);

    Looks looks;
    GameObject* root = world.CreateGameObject("Map " + m.Name);
    Transform& r = root->transform;
    for (const MapFloor& f : m.Floors) {
        // Center is the middle of the top face while the cube is placed by its middle, hence the
        // shift down: a floor at y = 0 that is 0.2 thick sits at -0.1.
        GameObject* go = Piece(world, r, f.Look, looks.Cube, looks, f.Center - Vector3{0, f.Thickness * 0.5f, 0},
                               Yaw(f.Yaw), {f.Size.x, f.Thickness, f.Size.y});
        BuildSolid(go, f.Look);
    }
    for (const MapRamp& ramp : m.Ramps) {
        const Vector3 d = ramp.To - ramp.From;
        // For a ramp from (0, 0, 0) to (0, 3, 4) the run is 4, the slope about 36.9 degrees and
        // the slab 5 long. The pitch is negated below because a positive turn about X tips the
        // forward axis down.
        const float slope = std::atan2(d.y, std::hypot(d.x, d.z)) * math::Rad2Deg;
        const Quaternion q = math::Euler(-slope, YawOf(d.x, d.z), 0.f);
        // The slab is sunk by half its thickness along its own tilted up axis, not straight down,
        // so that its top face passes through From and To.
        const Vector3 centre = (ramp.From + ramp.To) * 0.5f - q * math::Up * (ramp.Thickness * 0.5f);
        GameObject* go =
            Piece(world, r, ramp.Look, looks.Cube, looks, centre, q, {ramp.Width, ramp.Thickness, glm::length(d)});
        BuildSolid(go, ramp.Look);
    }
    for (const MapWall& w : m.Walls) {
        const Vector2 mid = (w.From + w.To) * 0.5f;
        const Vector2 d = w.To - w.From;
        GameObject* go = Piece(world, r, w.Look, looks.Cube, looks, {mid.x, w.BaseY + w.Height * 0.5f, mid.y},
                               Yaw(YawOf(d.x, d.y)), {w.Thickness, w.Height, glm::length(d) + w.Thickness});
        BuildSolid(go, w.Look);
    }
    for (const MapBox& b : m.Boxes) {
        GameObject* go =
            Piece(world, r, b.Look, looks.Cube, looks, b.Base + Vector3{0, b.Size.y * 0.5f, 0}, Yaw(b.Yaw), b.Size);
        BuildSolid(go, b.Look);
    }
    for (const MapCylinder& c : m.Cylinders) {
        GameObject* go = Piece(world, r, c.Look, looks.Cylinder, looks, c.Base + Vector3{0, c.Height * 0.5f, 0},
                               math::Identity, {c.Radius * 2.f, c.Height, c.Radius * 2.f});
        if (!c.Look.Collider) continue;
        // A capsule needs a height of at least its diameter. Radius 0.5 with height 1 just
        // qualifies; radius 1 with height 0.5 gets a box about 1.77 wide and 0.5 tall, whose
        // footprint of 3.14 equals the circle's.
        if (c.Height >= c.Radius * 2.f)
            go->AddComponent<CapsuleCollider>(Vector3{0}, 0.5f, 1.f);
        else
            go->AddComponent<BoxCollider>(Vector3{0}, Vector3{kFlatCylinderBoxSide, 1.f, kFlatCylinderBoxSide});
    }
    for (size_t i = 0; i < m.Lights.size(); ++i) {
        // The first light in the file is named "Sun", the next "Light 1".
        GameObject* go = world.CreateGameObject(i == 0 ? "Sun" : "Light " + std::to_string(i), &r);
        go->transform.SetLocalEulerAngles(m.Lights[i].Rotation);
        go->AddComponent<Light>(m.Lights[i].LightColor, m.Lights[i].Intensity);
    }
    ApplyLook(world, m);
    // The component takes its own copy of the description, so the caller's may be destroyed after
    // Build.
    root->AddComponent<LoadedMap>(m);
    Log::Info("Map '{}' built from {}: {} objects", m.Name, m.Source, r.ChildCount());
    return root;
}

GameObject* MapLoader::Load(World& world, const std::string& mapName) {
    const auto map = Read(world, mapName);
    return map ? Build(world, *map) : nullptr;
}

SceneBuilder MapLoader::SceneBuilderFor(std::string mapName) {
    // The name is moved into the closure because the builder runs later, when the scene loads. The
    // root Load returns is dropped, so a map that fails leaves the scene without it and the log
    // holds the reason.
    return [mapName = std::move(mapName)](World& world, Scene&) { Load(world, mapName); };
}

void MapLoader::RegisterScene(World& world, int buildIndex, const std::string& mapName) {
    world.GetScenes().Register(buildIndex, mapName, SceneBuilderFor(mapName));
}

}  // namespace hideout
