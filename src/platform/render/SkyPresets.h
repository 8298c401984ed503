#pragma once
// Named looks of the sky (gradient colours) with the fog colour and ambient light that go with
// them. Game code picks one by index when a map loads (RenderSystem::Skies()). Applying a look
// leaves the fog switch and density alone: the game sets those itself.
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/RenderSettings.h"

namespace hideout {

struct SkyPreset {
    std::string Name;
    SkyMode Sky = SkyMode::ThreeColorGradient;
    Color Top;
    Color Horizon;
    Color Bottom;
    float HorizonHeight = 0.5f;
    Color Fog;
    Color Ambient{0.22f, 0.22f, 0.25f};
    Color HemisphereSky{0.18f, 0.2f, 0.22f};
};

class SkyPresets {
public:
    // Starts with the built-in looks (Defaults()).
    SkyPresets();

    // Clear day, warm sunset, candy pastel, soft overcast, dusk, starry night.
    static std::vector<SkyPreset> Defaults();

    int Count() const { return static_cast<int>(presets.size()); }
    // Null (and an error line) for an index out of range.
    const SkyPreset* Get(int index) const;
    // Index of the look with that name, or -1.
    int IndexOf(const std::string& name) const;
    // Adds a look at the end; returns its index.
    int Add(SkyPreset preset);
    void Clear() { presets.clear(); }

    // Copies the look into the settings (sky, fog colour, ambient and hemisphere sky); the fog
    // switch and density stay. False (error line) for an index out of range.
    bool Apply(int index, RenderSettings& settings) const;
    static void Apply(const SkyPreset& preset, RenderSettings& settings);

private:
    std::vector<SkyPreset> presets;
};

}  // namespace hideout
