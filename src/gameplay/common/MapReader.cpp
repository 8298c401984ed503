/*
 * Parses a map's JSON text into a MapDescription and checks it on the way. Parse makes one root
 * JsonReader and passes it to a reader function for each section, which appends to the description
 * and reports problems through Fail, carrying on with a fallback value so that a single run can
 * list many mistakes. Whether the result is used is decided at the very end: Parse asks the root
 * reader if anything failed and, if so, returns nothing. It therefore counts on problems found by
 * child readers being recorded where the root sees them. The navigation settings have to be read
 * before the ramps, whose slope is checked against them.
 */
#include "gameplay/common/MapReader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/physics/GameLayers.h"
#include "platform/storage/Json.h"
#include "platform/storage/JsonReader.h"

namespace hideout {

namespace {

using Keys = std::initializer_list<std::string_view>;

// The fields every built object may have (see ReadLook).
constexpr std::string_view kLookKeys[] = {"name", "color", "layer", "collider", "visible"};

// Refuses members that are not in `allowed` (nor look fields when `look`, nor `extra`); "note" is
// always allowed.
bool CheckObject(const JsonReader& r, Keys allowed, bool look = false,
                 const std::vector<std::string>* extra = nullptr) {
    // False means there are no members to read, and the section readers then skip the entry. An
    // unknown field is reported but still gives true, so the remaining fields are checked as well.
    if (!r.Node().is_object()) {
        r.Fail("expected an object");
        return false;
    }
    for (const auto& [key, child] : r.Members()) {
        // "note" lets a map author leave remarks, JSON having no comments of its own.
        if (key == "note") continue;
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        if (look && std::find(std::begin(kLookKeys), std::end(kLookKeys), key) != std::end(kLookKeys)) continue;
        if (extra && std::find(extra->begin(), extra->end(), key) != extra->end()) continue;
        r.Fail("unknown field", key);
    }
    return true;
}

float Positive(const JsonReader& r, std::string_view key, float fallback) {
    const float v = r.GetFloat(key, fallback);
    // Written as a negated comparison so that a NaN would fail too. The fallback keeps later
    // arithmetic usable; the recorded problem is what refuses the map.
    if (!(v > 0.f)) {
        r.Fail("must be above zero", key);
        return fallback;
    }
    return v;
}

Vector3 PositiveSize(const JsonReader& r, std::string_view key) {
    if (!r.Require(key)) return Vector3{1};
    const Vector3 v = r.GetVector3(key, Vector3{1});
    // One bad side replaces the whole size with the unit cube, not just that side.
    if (!(v.x > 0.f && v.y > 0.f && v.z > 0.f)) {
        r.Fail("every side must be above zero", key);
        return Vector3{1};
    }
    return v;
}

Vector3 RequiredPoint(const JsonReader& r, std::string_view key) {
    return r.Require(key) ? r.GetVector3(key) : Vector3{0};
}

Vector2 RequiredPlanPoint(const JsonReader& r, std::string_view key) {
    if (!r.Require(key)) return Vector2{0};
    const OrderedJson& v = r.Node()[std::string(key)];
    // The array and size tests must stand before the element accesses, which they guard by short
    // circuit. The result's y component holds the map's z: [3, 7] means x = 3, z = 7.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        r.Fail("expected [x, z]", key);
        return Vector2{0};
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

int ReadLayer(const JsonReader& r, int fallback) {
    if (!r.Has("layer")) return fallback;
    const OrderedJson& v = r.Node()["layer"];
    // Names are looked up in LayerMask, which answers below zero for one it does not know; Parse
    // makes sure the game's names are registered before this runs.
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        const int layer = LayerMask::NameToLayer(name);
        if (layer < 0) r.Fail("unknown layer '" + name + "'", "layer");
        return layer < 0 ? fallback : layer;
    }
    // A fractional number such as 2.5 is not an integer to the JSON library and falls through to
    // the type error at the end.
    if (v.is_number_integer()) {
        const int layer = r.GetInt("layer", fallback);
        if (layer < 0 || layer >= LayerMask::Count) {
            r.Fail("a layer number is 0 to 31", "layer");
            return fallback;
        }
        return layer;
    }
    r.Fail("expected a layer name or number", "layer");
    return fallback;
}

int ReadArea(const JsonReader& r, int fallback) {
    const int area = r.GetInt("area", fallback);
    // NotWalkable is refused here since a surface marked with it would contradict being walkable;
    // "nav" is how a map says that something blocks.
    if (area < 0 || area >= NavArea::Count || area == NavArea::NotWalkable) {
        r.Fail("an area is 0 or 2 to 14 (1 is reserved for 'not walkable')", "area");
        return fallback;
    }
    return area;
}

MapNav ReadNav(const JsonReader& r, MapNav fallback) {
    // An absent "nav" takes the fallback silently, while a misspelt one is reported before the
    // fallback is returned.
    if (!r.Has("nav")) return fallback;
    const std::string v = r.GetString("nav");
    if (v == "obstacle") return MapNav::Obstacle;
    if (v == "walkable") return MapNav::Walkable;
    if (v == "cut") return MapNav::Cut;
    if (v == "none") return MapNav::None;
    r.Fail("expected \"obstacle\", \"walkable\", \"cut\" or \"none\"", "nav");
    return fallback;
}

// The caller passes what differs by kind of object: the numbered name, the layer and the tint.
// Collider and visible default to true for them all.
MapObjectLook ReadLook(const JsonReader& r, const std::string& defaultName, int defaultLayer, const Color& tint) {
    MapObjectLook look;
    look.Name = r.GetString("name", defaultName);
    look.Tint = r.GetColor("color", tint);
    look.Layer = ReadLayer(r, defaultLayer);
    look.Collider = r.GetBool("collider", true);
    look.Visible = r.GetBool("visible", true);
    return look;
}

void ReadNavigation(const JsonReader& r, NavBuildSettings& s) {
    if (!CheckObject(r, {"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize", "cellHeight", "tileSize"}))
        return;
    // `s` arrives holding the default settings, so each current value doubles as the fallback and
    // a map need give just the fields it changes.
    s.AgentRadius = Positive(r, "agentRadius", s.AgentRadius);
    s.AgentHeight = Positive(r, "agentHeight", s.AgentHeight);
    s.MaxClimb = Positive(r, "maxClimb", s.MaxClimb);
    s.MaxSlope = Positive(r, "maxSlope", s.MaxSlope);
    s.CellSize = Positive(r, "cellSize", s.CellSize);
    s.CellHeight = Positive(r, "cellHeight", s.CellHeight);
    s.TileSize = r.GetInt("tileSize", s.TileSize);
    // A bad size is put back to the default of a fresh NavBuildSettings, as `s` already holds the
    // value read.
    if (s.TileSize < 8 || s.TileSize > 256) {
        r.Fail("tiles are 8 to 256 cells", "tileSize");
        s.TileSize = NavBuildSettings{}.TileSize;
    }
    if (s.MaxSlope >= 90.f) r.Fail("must be below 90", "maxSlope");
}

void ReadFloors(const JsonReader& root, MapDescription& m) {
    int i = 0;
    for (const JsonReader& r : root.Array("floors")) {
        // The index advances before the entry is checked, so a default name matches the position
        // in the file: if the first floor is skipped, the second is still "Floor 1". The other
        // numbered sections count the same way.
        const std::string name = "Floor " + std::to_string(i++);
        if (!CheckObject(r, {"center", "size", "yaw", "thickness", "area"}, true)) continue;
        MapFloor f;
        f.Look = ReadLook(r, name, GameLayers::Default, Color::Hex(0x8CCB6E));
        f.Center = RequiredPoint(r, "center");
        // With no "size" the default 1 x 1 stays, so a missing field does not also trigger the
        // complaint about sides below.
        if (r.Require("size")) f.Size = RequiredPlanPoint(r, "size");
        if (!(f.Size.x > 0.f && f.Size.y > 0.f)) r.Fail("every side must be above zero", "size");
        f.Yaw = r.GetFloat("yaw", 0.f);
        f.Thickness = Positive(r, "thickness", f.Thickness);
        f.Area = ReadArea(r, f.Area);
        m.Floors.push_back(f);
    }
}

void ReadRamps(const JsonReader& root, MapDescription& m) {
    int i = 0;
    for (const JsonReader& r : root.Array("ramps")) {
        const std::string name = "Ramp " + std::to_string(i++);
        if (!CheckObject(r, {"from", "to", "width", "thickness", "area"}, true)) continue;
        MapRamp ramp;
        ramp.Look = ReadLook(r, name, GameLayers::Default, Color::Hex(0xC9A36B));
        ramp.From = RequiredPoint(r, "from");
        ramp.To = RequiredPoint(r, "to");
        ramp.Width = Positive(r, "width", ramp.Width);
        ramp.Thickness = Positive(r, "thickness", ramp.Thickness);
        ramp.Area = ReadArea(r, ramp.Area);
        const Vector3 d = ramp.To - ramp.From;
        // Horizontal length only, since a vertical ramp has no heading from which to derive its
        // yaw. Anything under a millimetre counts as none.
        const float run = std::hypot(d.x, d.z);
        if (run < 1e-3f) {
            r.Fail("from and to must be apart on the ground plan", "to");
        } else {
            // The absolute rise makes a ramp written from high to low judged like one written
            // upwards. From (0, 0, 0) to (0, 3, 4) is a rise of 3 over a run of 4, reported as 37
            // degrees when MaxSlope is lower.
            const float slope = std::atan2(std::fabs(d.y), run) * math::Rad2Deg;
            if (slope > m.Navigation.MaxSlope)
                r.Fail("rises " + std::to_string(static_cast<int>(std::lround(slope))) +
                           " degrees, steeper than the walkable " +
                           std::to_string(static_cast<int>(std::lround(m.Navigation.MaxSlope))),
                       "to");
        }
        m.Ramps.push_back(ramp);
    }
}

void ReadWalls(const JsonReader& root, MapDescription& m) {
    int i = 0;
    for (const JsonReader& r : root.Array("walls")) {
        const std::string name = "Wall " + std::to_string(i++);
        if (!CheckObject(r, {"from", "to", "y", "height", "thickness"}, true)) continue;
        MapWall w;
        // Walls default to the MapCollider layer, unlike floors, ramps, boxes and cylinders, which
        // default to Default.
        w.Look = ReadLook(r, name, GameLayers::MapCollider, Color::Hex(0xF2E6CF));
        w.From = RequiredPlanPoint(r, "from");
        w.To = RequiredPlanPoint(r, "to");
        // Coinciding ends leave no direction to turn the wall by; a length under a millimetre is
        // treated as that.
        if (glm::length(w.To - w.From) < 1e-3f) r.Fail("from and to are the same point", "to");
        w.BaseY = r.GetFloat("y", 0.f);
        w.Height = Positive(r, "height", w.Height);
        w.Thickness = Positive(r, "thickness", w.Thickness);
        m.Walls.push_back(w);
    }
}

void ReadBoxes(const JsonReader& root, MapDescription& m) {
    int i = 0;
    for (const JsonReader& r : root.Array("boxes")) {
        const std::string name = "Box " + std::to_string(i++);
        if (!CheckObject(r, {"base", "size", "yaw", "nav", "area"}, true)) continue;
        MapBox b;
        b.Look = ReadLook(r, name, GameLayers::Default, Color::Hex(0xC9853F));
        b.Base = RequiredPoint(r, "base");
        b.Size = PositiveSize(r, "size");
        b.Yaw = r.GetFloat("yaw", 0.f);
        // A box blocks agents unless the file says otherwise; its area matters just for a walkable
        // one, but is validated in either case.
        b.Nav = ReadNav(r, MapNav::Obstacle);
        b.Area = ReadArea(r, b.Area);
        m.Boxes.push_back(b);
    }
}

void ReadCylinders(const JsonReader& root, MapDescription& m) {
    int i = 0;
    for (const JsonReader& r : root.Array("cylinders")) {
        const std::string name = "Cylinder " + std::to_string(i++);
        if (!CheckObject(r, {"base", "radius", "height", "nav", "area"}, true)) continue;
        MapCylinder c;
        c.Look = ReadLook(r, name, GameLayers::Default, Color::Hex(0x9C8B7A));
        c.Base = RequiredPoint(r, "base");
        // Require makes the field compulsory; the default radius merely stands in when it is
        // absent, so that reading can go on.
        c.Radius = r.Require("radius") ? Positive(r, "radius", c.Radius) : c.Radius;
        c.Height = r.Require("height") ? Positive(r, "height", c.Height) : c.Height;
        c.Nav = ReadNav(r, MapNav::Obstacle);
        c.Area = ReadArea(r, c.Area);
        m.Cylinders.push_back(c);
    }
}

void ReadLinks(const JsonReader& root, MapDescription& m) {
    for (const JsonReader& r : root.Array("links")) {
        // Links build no scene object, so name, color, layer and the other look fields count as
        // unknown here.
        if (!CheckObject(r, {"start", "end", "radius", "bidirectional", "area"})) continue;
        NavOffMeshLink link;
        link.Start = RequiredPoint(r, "start");
        link.End = RequiredPoint(r, "end");
        link.Radius = Positive(r, "radius", link.Radius);
        link.Bidirectional = r.GetBool("bidirectional", true);
        // Without an "area" a link belongs to Jump, not to the Walkable area that surfaces default
        // to.
        link.Area = ReadArea(r, NavArea::Jump);
        if (math::Distance(link.Start, link.End) < 1e-3f) r.Fail("start and end are the same point", "end");
        m.Links.push_back(link);
    }
}

}  // namespace

bool MapReader::CheckFields(const JsonReader& r, std::initializer_list<std::string_view> allowed) {
    // Look fields and extra keys are not accepted through this entry point. The result tells
    // whether the node is an object, not whether its fields were all known.
    return CheckObject(r, allowed);
}

MapPoint MapReader::ReadPoint(const JsonReader& r) {
    MapPoint p;
    std::string error;
    // The short form, a bare [x, y, z], leaves the rotation at identity.
    if (r.Node().is_array()) {
        if (const auto v = Vector3FromJson(r.Node(), &error))
            p.Position = *v;
        else
            r.Fail(error);
        return p;
    }
    if (!r.Node().is_object()) {
        r.Fail("expected [x, y, z] or {\"position\": [x, y, z], \"yaw\": degrees}");
        return p;
    }
    if (!CheckObject(r, {"position", "rotation", "yaw"})) return p;
    p.Position = RequiredPoint(r, "position");
    // Giving both is an error. The yaw would overwrite the rotation below, but the recorded
    // problem already rules the point out.
    if (r.Has("rotation") && r.Has("yaw")) r.Fail("give rotation or yaw, not both", "yaw");
    if (r.Has("rotation")) p.Rotation = math::Euler(r.GetVector3("rotation"));
    // Yaw is shorthand for a turn about the vertical axis: "yaw": 90 equals "rotation": [0, 90,
    // 0].
    if (r.Has("yaw")) p.Rotation = math::Euler(0.f, r.GetFloat("yaw"), 0.f);
    return p;
}

namespace {

void ReadPoints(const JsonReader& root, MapDescription& m) {
    if (!root.Has("points")) return;
    const JsonReader points = root.Child("points");
    // List names are free, so none is refused here. One that is not an array is reported and
    // skipped while the others are still read; an empty array keeps its name with no points.
    for (const auto& [name, list] : points.Members()) {
        if (!list.Node().is_array()) {
            list.Fail("expected an array of points");
            continue;
        }
        std::vector<MapPoint> entries;
        for (const JsonReader& e : list.Items()) entries.push_back(MapReader::ReadPoint(e));
        m.Points.emplace_back(name, std::move(entries));
    }
}

void ReadLights(const JsonReader& root, MapDescription& m) {
    for (const JsonReader& r : root.Array("lights")) {
        if (!CheckObject(r, {"rotation", "color", "intensity"})) continue;
        MapLight light;
        light.Rotation = r.GetVector3("rotation", light.Rotation);
        light.LightColor = r.GetColor("color", light.LightColor);
        light.Intensity = r.GetFloat("intensity", light.Intensity);
        // Zero is allowed and gives a light without effect; the rotation and colour fall back to
        // the defaults of MapLight.
        if (light.Intensity < 0.f) r.Fail("must not be below zero", "intensity");
        m.Lights.push_back(light);
    }
}

void ReadSky(const JsonReader& root, MapDescription& m) {
    if (!root.Has("sky")) return;
    const JsonReader r = root.Child("sky");
    if (!CheckObject(r, {"preset", "mode", "top", "horizon", "bottom", "horizonHeight"})) return;
    MapSky sky;
    sky.Preset = r.GetString("preset");
    // MapLoader ignores the mode and colours once a preset is named, so the combination is refused
    // instead of dropping them silently.
    if (!sky.Preset.empty() && (r.Has("mode") || r.Has("top") || r.Has("horizon") || r.Has("bottom")))
        r.Fail("give a preset or colours, not both", "preset");
    // A sky that gives just colours is a three-colour gradient, the same as the default in MapSky.
    const std::string mode = r.GetString("mode", "ThreeColorGradient");
    if (mode == "SolidColor")
        sky.Mode = SkyMode::SolidColor;
    else if (mode == "TwoColorGradient")
        sky.Mode = SkyMode::TwoColorGradient;
    else if (mode == "ThreeColorGradient")
        sky.Mode = SkyMode::ThreeColorGradient;
    else
        r.Fail("expected \"SolidColor\", \"TwoColorGradient\" or \"ThreeColorGradient\"", "mode");
    sky.Top = r.GetColor("top", sky.Top);
    sky.Horizon = r.GetColor("horizon", sky.Horizon);
    sky.Bottom = r.GetColor("bottom", sky.Bottom);
    sky.HorizonHeight = r.GetFloat("horizonHeight", sky.HorizonHeight);
    if (sky.HorizonHeight < 0.f || sky.HorizonHeight > 1.f) r.Fail("must be 0 to 1", "horizonHeight");
    m.Sky = sky;
}

void ReadFog(const JsonReader& root, MapDescription& m) {
    if (!root.Has("fog")) return;
    const JsonReader r = root.Child("fog");
    if (!CheckObject(r, {"enabled", "color", "density"})) return;
    MapFog fog;
    fog.Enabled = r.GetBool("enabled", fog.Enabled);
    fog.FogColor = r.GetColor("color", fog.FogColor);
    fog.Density = r.GetFloat("density", fog.Density);
    if (fog.Density < 0.f) r.Fail("must not be below zero", "density");
    // The mere presence of "fog" matters: an empty object stores the defaults, and building the
    // map then switches fog off and sets density 0.02, whereas leaving the section out touches
    // nothing.
    m.Fog = fog;
}

}  // namespace

std::optional<MapDescription> MapReader::Parse(std::string_view text, const std::string& source,
                                               std::vector<std::string>* errors, const MapSections* sections) {
    GameLayers::Name();  // layer names such as "MapCollider" must be known
    // Text that is not valid JSON ends here, before there is a root reader; `errors` goes in
    // directly because the collecting step at the end is not reached.
    const auto doc = ParseJsonOrLog(text, source, {}, JsonShape::Any, errors);
    if (!doc) return std::nullopt;
    const JsonReader root(*doc, source);
    MapDescription m;
    m.Source = source;
    // The mode's own keys are let through at the top level only. Without `sections` they would be
    // reported as unknown fields.
    if (CheckObject(root,
                    {"name", "navigation", "floors", "ramps", "walls", "boxes", "cylinders", "links", "points",
                     "lights", "sky", "fog", "ambient"},
                    false, sections ? &sections->Keys : nullptr)) {
        if (root.Require("name")) m.Name = root.GetString("name");
        // Must stay ahead of ReadRamps, which compares slopes with m.Navigation.MaxSlope; read
        // later, a map's own limit would be ignored in favour of the default.
        if (root.Has("navigation")) ReadNavigation(root.Child("navigation"), m.Navigation);
        ReadFloors(root, m);
        ReadRamps(root, m);
        ReadWalls(root, m);
        ReadBoxes(root, m);
        ReadCylinders(root, m);
        ReadLinks(root, m);
        ReadPoints(root, m);
        ReadLights(root, m);
        ReadSky(root, m);
        ReadFog(root, m);
        if (root.Has("ambient")) m.Ambient = root.GetColor("ambient");
        const bool walkableBox =
            std::any_of(m.Boxes.begin(), m.Boxes.end(), [](const MapBox& b) { return b.Nav == MapNav::Walkable; });
        // Asked only while nothing has failed, as a floor skipped for an earlier mistake would
        // otherwise add a misleading complaint that there is none.
        if (root.Ok() && m.Floors.empty() && m.Ramps.empty() && !walkableBox)
            root.Fail("nothing to walk on: give at least one floor", "floors");
        // The mode's reader runs even when the map's own sections had problems, so both sets are
        // reported together. It has to come before the Ok test below for its failures to refuse
        // the map.
        if (sections && sections->Read) sections->Read(root);
    }
    // Appended, not assigned, so a caller can gather the problems of several steps in one list.
    if (errors) errors->insert(errors->end(), root.Errors().begin(), root.Errors().end());
    if (!root.Ok()) return std::nullopt;
    return m;
}

}  // namespace hideout
