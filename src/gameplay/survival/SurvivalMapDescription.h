#pragma once
// A Survival map as read from its file (assets/maps/1.json ... 5.json): the shared map (floors,
// walls, obstacles, point lists, lights, sky) plus what Survival adds, the gates of the start pen
// and the drop-off points. The format is in docs/survival.md.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "gameplay/common/MapDescription.h"

namespace hideout {

// How a gate opens: slides (its local position) or swings (its local rotation).
enum class GateOpenTypeZuro : int32_t { Move = 0, Rotate = 1 };

std::string_view EnumName(GateOpenTypeZuro v);

// What a gate looks like; the mesh is made in code from the style, its size and colours.
enum class GateStyle { Picket, Planks, Shutter, Slab, Portcullis, Bars };

std::string_view EnumName(GateStyle v);

// One gate. Its root object stands at Position turned by Yaw; the moving part is a child whose
// local position (Move: StartPos closed, EndPos open) or local Euler rotation (Rotate: StartRotate
// closed, EndRotate open) is animated. A Rotate leaf reaches from its hinge (the root) along its
// local +x for Width; a Move gate is centred on its local origin. Height is from its foot.
struct SurvivalGateDescription {
    std::string Name;
    GateOpenTypeZuro OpenType = GateOpenTypeZuro::Move;
    Vector3 Position{0.f};
    float Yaw = 0.f;
    Vector3 StartPos{0.f};
    Vector3 EndPos{0.f};
    Vector3 StartRotate{0.f};
    Vector3 EndRotate{0.f};
    bool IsTurnOff = false;
    GateStyle Style = GateStyle::Planks;
    float Width = 2.5f;
    float Height = 1.4f;
    Color Tint = Color::Hex(0xB07A4A);
    Color Accent = Color::Hex(0x6B4A34);
};

// What a drop-off point looks like (the kind fixes its shape, slots and trigger volume).
enum class DropOffStyle { Pole, Silo, Cauldron, Candy, Shelf, Stall };

std::string_view EnumName(DropOffStyle v);

// One drop-off point: a tower or a rack, standing at Position turned by Yaw (a rack's open front
// faces its local +z).
struct SurvivalDropOffDescription {
    std::string Name;
    hideout::DropOffType Kind = hideout::DropOffType::Tower;
    DropOffStyle Style = DropOffStyle::Pole;
    Vector3 Position{0.f};
    float Yaw = 0.f;
    Color Tint = Color::Hex(0xF2C14E);
    Color Accent = Color::Hex(0xE0493B);
};

struct SurvivalMapDescription {
    // The names of the point lists the match reads.
    static constexpr const char* PlayerList = "PlayerPos";
    static constexpr const char* CollectorList = "SpawnCollectorPos";
    static constexpr const char* ItemList = "SpawnItemPos";
    static constexpr const char* TutorialItemList = "TutorialSpawnItemPos";
    static constexpr const char* MonsterList = "SpawnMonsterPos";

    MapDescription Map;
    std::vector<SurvivalGateDescription> Gates;
    std::vector<SurvivalDropOffDescription> DropOffs;

    // The named list, or empty when the map has none.
    const std::vector<MapPoint>& Points(const char* list) const;
};

}  // namespace hideout
