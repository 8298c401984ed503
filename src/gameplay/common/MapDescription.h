#pragma once
// A map as read from assets/maps/<name>.json, before anything is built (see docs/movement.md for
// the file format). Lengths are metres, angles degrees, colours linear 0..1.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/render/RenderSettings.h"

namespace hideout {

// What an object means to the navigation mesh.
enum class MapNav {
    Obstacle,  // blocks agents, not even its top is walkable
    Walkable,  // its top is walkable, its sides block
    Cut,       // cut out of the mesh however low it is (water, a hole): a solid as tall as an agent
    None       // not in the navigation input (decoration, or a collider agents never meet)
};

// What every built object shares.
struct MapObjectLook {
    std::string Name;
    Color Tint = Color::White();
    int Layer = 0;
    bool Collider = true;
    bool Visible = true;
};

// A flat slab whose top is at Center.y (walkable), Size across x and z before the yaw.
struct MapFloor {
    MapObjectLook Look;
    Vector3 Center{0};
    Vector2 Size{1};
    float Yaw = 0.f;
    float Thickness = 0.2f;
    int Area = NavArea::Walkable;
};

// A sloped slab whose top surface runs from the middle of its low edge (From) to the middle of its
// high edge (To).
struct MapRamp {
    MapObjectLook Look;
    Vector3 From{0};
    Vector3 To{0};
    float Width = 2.f;
    float Thickness = 0.2f;
    int Area = NavArea::Walkable;
};

// A straight wall on the ground plan from (x, z) to (x, z), standing on BaseY; it reaches half its
// thickness past both ends so walls meeting at a corner close it.
struct MapWall {
    MapObjectLook Look;
    Vector2 From{0};
    Vector2 To{0};
    float BaseY = 0.f;
    float Height = 4.5f;
    float Thickness = 0.3f;
};

// A box standing on Base (the middle of its bottom face), turned Yaw about Y.
struct MapBox {
    MapObjectLook Look;
    Vector3 Base{0};
    Vector3 Size{1};
    float Yaw = 0.f;
    MapNav Nav = MapNav::Obstacle;
    int Area = NavArea::Walkable;
};

// An upright cylinder standing on Base.
struct MapCylinder {
    MapObjectLook Look;
    Vector3 Base{0};
    float Radius = 0.5f;
    float Height = 1.f;
    MapNav Nav = MapNav::Obstacle;
    int Area = NavArea::Walkable;
};

// One entry of a named point list.
struct MapPoint {
    Vector3 Position{0};
    Quaternion Rotation = math::Identity;
};

struct MapLight {
    Vector3 Rotation{50.f, -30.f, 0.f};  // Euler degrees; the light travels along its forward
    Color LightColor = Color::White();
    float Intensity = 1.f;
};

struct MapSky {
    std::string Preset;  // a name from the render module's sky list, or empty for the colours below
    SkyMode Mode = SkyMode::ThreeColorGradient;
    Color Top = Color::Hex(0x6EC6F0);
    Color Horizon = Color::Hex(0xCDEBF7);
    Color Bottom = Color::Hex(0xF4F1E1);
    float HorizonHeight = 0.5f;
};

// Defaults only: the game switches fog itself.
struct MapFog {
    bool Enabled = false;
    Color FogColor = Color::Hex(0xCDEBF7);
    float Density = 0.02f;
};

struct MapDescription {
    std::string Name;
    std::string Source;  // the file, for messages ("maps/sandbox.json")
    std::vector<MapFloor> Floors;
    std::vector<MapRamp> Ramps;
    std::vector<MapWall> Walls;
    std::vector<MapBox> Boxes;
    std::vector<MapCylinder> Cylinders;
    std::vector<NavOffMeshLink> Links;
    // Named point lists in file order.
    std::vector<std::pair<std::string, std::vector<MapPoint>>> Points;
    std::vector<MapLight> Lights;
    std::optional<MapSky> Sky;
    std::optional<MapFog> Fog;
    std::optional<Color> Ambient;
    NavBuildSettings Navigation;
};

}  // namespace hideout
