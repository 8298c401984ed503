#pragma once
// Numbered layers 0..31 with names. The built-in names are fixed; the game names the rest at
// start-up (for example layer 6 "Collector").
#include <array>
#include <initializer_list>
#include <string>

namespace hideout {

class LayerMask {
public:
    static constexpr int Count = 32;
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Bit mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<const char*> names);
    static constexpr int Bit(int layer) { return layer >= 0 && layer < Count ? 1 << layer : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }
    static constexpr int Everything = ~0;
};

}  // namespace hideout
