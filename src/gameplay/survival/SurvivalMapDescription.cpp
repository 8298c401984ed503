/*
 * Gives the map description's enums their text names and finds a map's point lists by name, with a
 * fallback value where nothing matches.
 */
#include "gameplay/survival/SurvivalMapDescription.h"

namespace hideout {

std::string_view EnumName(GateOpenTypeZuro v) { return v == GateOpenTypeZuro::Rotate ? "Rotate" : "Move"; }

std::string_view EnumName(GateStyle v) {
    switch (v) {
        case GateStyle::Picket:
            return "Picket";
        case GateStyle::Planks:
            return "Planks";
        case GateStyle::Shutter:
            return "Shutter";
        case GateStyle::Slab:
            return "Slab";
        case GateStyle::Portcullis:
            return "Portcullis";
        case GateStyle::Bars:
            return "Bars";
    }
    // Reached only by a value outside the cases above, which then gets a valid style name.
    return "Planks";
}

std::string_view EnumName(DropOffStyle v) {
    switch (v) {
        case DropOffStyle::Pole:
            return "Pole";
        case DropOffStyle::Silo:
            return "Silo";
        case DropOffStyle::Cauldron:
            return "Cauldron";
        case DropOffStyle::Candy:
            return "Candy";
        case DropOffStyle::Shelf:
            return "Shelf";
        case DropOffStyle::Stall:
            return "Stall";
    }
    return "Pole";
}

// The first list with the name wins. An unknown name yields a shared empty list, so callers can
// loop without a check. The reference points into Map, so it must not outlive the description.
const std::vector<MapPoint>& SurvivalMapDescription::Points(const char* list) const {
    static const std::vector<MapPoint> none;
    for (const auto& [name, points] : Map.Points)
        if (name == list) return points;
    return none;
}

}  // namespace hideout
