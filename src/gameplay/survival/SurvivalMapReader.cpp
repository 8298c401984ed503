/*
 * Map text becomes a SurvivalMapDescription in one pass: Read fetches the text, and Parse hands it
 * to the shared MapReader together with a callback that fills in the gates and drop-off points.
 * Problems are recorded on the JSON reader while reading goes on with fallback values, so one run
 * can report several mistakes. Those fallbacks never reach a match, because a map with any problem
 * is refused as a whole. The description and the section table live on Parse's stack, so they
 * serve only during that call.
 */
#include "gameplay/survival/SurvivalMapReader.h"

#include <array>
#include <utility>

#include "gameplay/common/MapChecks.h"
#include "gameplay/common/MapLoader.h"
#include "gameplay/common/MapReader.h"
#include "platform/core/World.h"
#include "platform/storage/JsonReader.h"

namespace hideout {

namespace {

// ReadName accepts only the values listed here, so a new gate style has to be added to this array
// as well as to the enumeration.
constexpr std::array kGateStyles = {GateStyle::Picket, GateStyle::Planks,     GateStyle::Shutter,
                                    GateStyle::Slab,   GateStyle::Portcullis, GateStyle::Bars};
// Holds the styles of both kinds; whether a style suits the point's kind is tested in
// ReadDropOffs.
constexpr std::array kDropOffStyles = {DropOffStyle::Pole,  DropOffStyle::Silo,  DropOffStyle::Cauldron,
                                       DropOffStyle::Candy, DropOffStyle::Shelf, DropOffStyle::Stall};

// An enumeration value by its name; `fallback` (and a problem listing the names) otherwise.
template <class E, size_t N>
E ReadName(const JsonReader& r, std::string_view key, const std::array<E, N>& values, E fallback) {
    // A missing key is not a problem here. Callers that insist on the field call Require first.
    if (!r.Has(key)) return fallback;
    const std::string text = r.GetString(key);
    // Collected while searching, for use only when nothing matches: a wrong openType has by then
    // passed both values and is answered with the two names, quoted and separated by a comma.
    std::string names;
    for (E v : values) {
        if (EnumName(v) == text) return v;
        names += (names.empty() ? "\"" : ", \"") + std::string(EnumName(v)) + "\"";
    }
    r.Fail("expected one of " + names, key);
    return fallback;
}

// Written as !(v > 0) so that NaN is refused along with zero and negative numbers. An absent key
// yields the fallback, which passes as long as it is itself above zero.
float Positive(const JsonReader& r, std::string_view key, float fallback) {
    const float v = r.GetFloat(key, fallback);
    if (!(v > 0.f)) r.Fail("must be above zero", key);
    return v > 0.f ? v : fallback;
}

// Unlike the drop-off points, the "gates" key is not required.
void ReadGates(const JsonReader& root, SurvivalMapDescription& m) {
    int i = 0;
    for (const JsonReader& g : root.Array("gates")) {
        // The number goes up before any entry can be skipped, so a default name such as "Gate 2"
        // still matches gates[2] when gates[1] was dropped.
        const std::string name = "Gate " + std::to_string(i++);
        // An entry that fails this check is skipped whole, so its remaining fields are not
        // examined in this run.
        if (!MapReader::CheckFields(g, {"name", "openType", "position", "yaw", "startPos", "endPos", "startRotate",
                                        "endRotate", "isTurnOff", "style", "width", "height", "color", "accent"}))
            continue;
        SurvivalGateDescription gate;
        gate.Name = g.GetString("name", name);
        // If the field is missing or misspelt the gate is treated as Move, and the checks below
        // follow that choice.
        if (g.Require("openType"))
            gate.OpenType = ReadName(g, "openType", std::array{GateOpenTypeZuro::Move, GateOpenTypeZuro::Rotate},
                                     GateOpenTypeZuro::Move);
        if (g.Require("position")) gate.Position = g.GetVector3("position");
        gate.Yaw = g.GetFloat("yaw", 0.f);
        // The fields of the other way of opening are refused: they would be ignored.
        const bool move = gate.OpenType == GateOpenTypeZuro::Move;
        for (const char* key : {"startPos", "endPos"})
            if (!move && g.Has(key)) g.Fail("a Rotate gate turns: give startRotate and endRotate", key);
        for (const char* key : {"startRotate", "endRotate"})
            if (move && g.Has(key)) g.Fail("a Move gate slides: give startPos and endPos", key);
        // Only the end is required; the start may be left out.
        if (move) {
            gate.StartPos = g.GetVector3("startPos");
            if (g.Require("endPos")) gate.EndPos = g.GetVector3("endPos");
            // Less than 1 cm of travel counts as none, for instance from (0, 0, 0) to (0, 0,
            // 0.005). Ok() is asked first because a missing endPos leaves EndPos at zero, which
            // could equal startPos and add a misleading second problem.
            if (g.Ok() && math::Distance(gate.StartPos, gate.EndPos) < 0.01f)
                g.Fail("the gate would not move: endPos equals startPos", "endPos");
        } else {
            gate.StartRotate = g.GetVector3("startRotate");
            if (g.Require("endRotate")) gate.EndRotate = g.GetVector3("endRotate");
        }
        gate.IsTurnOff = g.GetBool("isTurnOff", false);
        gate.Style = ReadName(g, "style", kGateStyles, gate.Style);
        gate.Width = Positive(g, "width", gate.Width);
        gate.Height = Positive(g, "height", gate.Height);
        gate.Tint = g.GetColor("color", gate.Tint);
        gate.Accent = g.GetColor("accent", gate.Accent);
        // Added even after a failure, which does no harm because the map is then refused.
        m.Gates.push_back(gate);
    }
}

void ReadDropOffs(const JsonReader& root, SurvivalMapDescription& m) {
    if (!root.Require("dropOffs")) return;
    int i = 0;
    for (const JsonReader& d : root.Array("dropOffs")) {
        const std::string name = "Drop-off " + std::to_string(i++);
        if (!MapReader::CheckFields(d, {"name", "kind", "style", "position", "yaw", "color", "accent"})) continue;
        SurvivalDropOffDescription drop;
        drop.Name = d.GetString("name", name);
        if (d.Require("kind"))
            drop.Kind = ReadName(d, "kind", std::array{DropOffType::Tower, DropOffType::Rack}, DropOffType::Tower);
        // The default look depends on the kind, so the kind has to be read first. A rack without a
        // style becomes a Shelf and a tower a Pole, and both pass the test below.
        drop.Style = drop.Kind == DropOffType::Rack ? DropOffStyle::Shelf : DropOffStyle::Pole;
        drop.Style = ReadName(d, "style", kDropOffStyles, drop.Style);
        // Shelf and Stall belong to racks, the other four styles to towers. A Rack with style Silo
        // gives false against true and is reported.
        const bool rackStyle = drop.Style == DropOffStyle::Shelf || drop.Style == DropOffStyle::Stall;
        // Ok() prevents a follow-on message: a misspelt kind has fallen back to Tower, and a
        // correct Shelf would otherwise be blamed for not fitting it.
        if (d.Has("style") && d.Ok() && rackStyle != (drop.Kind == DropOffType::Rack))
            d.Fail("style '" + std::string(EnumName(drop.Style)) + "' is not a " + std::string(EnumName(drop.Kind)),
                   "style");
        if (d.Require("position")) drop.Position = d.GetVector3("position");
        drop.Yaw = d.GetFloat("yaw", 0.f);
        drop.Tint = d.GetColor("color", drop.Tint);
        drop.Accent = d.GetColor("accent", drop.Accent);
        m.DropOffs.push_back(drop);
    }
}

}  // namespace

// Null means refused. `errors` may be left out when the caller does not need the lines.
std::optional<SurvivalMapDescription> SurvivalMapReader::Parse(std::string_view text, const std::string& source,
                                                               std::vector<std::string>* errors) {
    SurvivalMapDescription survival;
    MapSections sections;
    // Names the extra top-level keys for the shared reader, and has to agree with the keys the
    // callback reads.
    sections.Keys = {"gates", "dropOffs"};
    // Captures `survival` by reference, so the gates and drop-off points are written straight into
    // the result.
    sections.Read = [&survival](const JsonReader& root) {
        ReadGates(root, survival);
        ReadDropOffs(root, survival);
    };
    auto map = MapReader::Parse(text, source, errors, &sections);
    if (!map) return std::nullopt;
    // The callback has already filled Gates and DropOffs; the shared part is moved in last and
    // leaves them untouched.
    survival.Map = std::move(*map);
    return survival;
}

std::optional<SurvivalMapDescription> SurvivalMapReader::Read(World& world, const std::string& mapName,
                                                              std::vector<std::string>* errors) {
    const auto text = LoadMapText(world, mapName, errors);
    if (!text) return std::nullopt;
    // The resource name with its extension becomes the source that opens each problem line, such
    // as maps/3.json.
    return Parse(*text, MapLoader::ResourceName(mapName) + ".json", errors);
}

}  // namespace hideout
