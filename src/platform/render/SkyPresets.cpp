/*
 * Keeps a growable list of sky looks and copies a chosen one into the render settings. The list
 * starts as a copy of the built-in looks, and an index is simply a position in it, so indices stay
 * valid while looks are added at the end but not after Clear(). Applying by index goes through
 * Get(), which does the range check and the logging, then hands over to the static Apply(), which
 * works on any look, listed or not.
 */
#include "platform/render/SkyPresets.h"

#include "platform/core/Log.h"

namespace hideout {

SkyPresets::SkyPresets() : presets(Defaults()) {}

std::vector<SkyPreset> SkyPresets::Defaults() {
    auto hex = [](uint32_t rgb) { return Color::Hex(rgb); };
    std::vector<SkyPreset> out;
    // The values are matched to SkyPreset's fields by position: name, mode, top, horizon, bottom,
    // horizon height, fog, ambient, hemisphere sky. Reordering the colours in the struct would
    // still compile and mix them up here.
    out.push_back({"ClearDay",
                   SkyMode::ThreeColorGradient,
                   hex(0x4FA8E8),
                   hex(0xBFE3F7),
                   hex(0xEAF4F0),
                   0.45f,
                   hex(0xCDEBF7),
                   {0.22f, 0.22f, 0.25f},
                   {0.18f, 0.2f, 0.22f}});
    out.push_back({"Sunset",
                   SkyMode::ThreeColorGradient,
                   hex(0x4B5EA8),
                   hex(0xF7A66B),
                   hex(0xFCD9A8),
                   0.4f,
                   hex(0xF2B98A),
                   {0.26f, 0.2f, 0.2f},
                   {0.22f, 0.16f, 0.18f}});
    out.push_back({"Candy",
                   SkyMode::ThreeColorGradient,
                   hex(0x9C8CF0),
                   hex(0xF6B8D8),
                   hex(0xFDE7EF),
                   0.5f,
                   hex(0xF3CDE3),
                   {0.25f, 0.22f, 0.26f},
                   {0.2f, 0.18f, 0.22f}});
    // In the two-colour mode the software backend ignores the horizon colour and height: it blends
    // top and bottom evenly around the middle of the screen.
    out.push_back({"Overcast",
                   SkyMode::TwoColorGradient,
                   hex(0x9DAAB6),
                   hex(0xC9D1D8),
                   hex(0xDDE2E6),
                   0.5f,
                   hex(0xC9D1D8),
                   {0.26f, 0.26f, 0.28f},
                   {0.16f, 0.17f, 0.18f}});
    out.push_back({"Dusk",
                   SkyMode::ThreeColorGradient,
                   hex(0x1E2A5A),
                   hex(0x7A5C9E),
                   hex(0xE59A8C),
                   0.35f,
                   hex(0x6E5A8A),
                   {0.2f, 0.19f, 0.26f},
                   {0.14f, 0.13f, 0.22f}});
    out.push_back({"Night",
                   SkyMode::TwoColorGradient,
                   hex(0x0B1230),
                   hex(0x1D2B57),
                   hex(0x33457A),
                   0.5f,
                   hex(0x1D2B57),
                   {0.14f, 0.15f, 0.24f},
                   {0.08f, 0.1f, 0.18f}});
    return out;
}

// The pointer leads into the vector's storage, so a later Add() or Clear() can leave it dangling;
// use it at once or copy the look.
const SkyPreset* SkyPresets::Get(int index) const {
    if (index < 0 || index >= Count()) {
        Log::Error("SkyPresets: no look at index " + std::to_string(index) + " (" + std::to_string(Count()) +
                   " known)");
        return nullptr;
    }
    return &presets[static_cast<size_t>(index)];
}

// Compares whole names, case included. Add() accepts a name already in the list, and the earliest
// one is then the one found.
int SkyPresets::IndexOf(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (presets[static_cast<size_t>(i)].Name == name) return i;
    return -1;
}

int SkyPresets::Add(SkyPreset preset) {
    presets.push_back(std::move(preset));
    return Count() - 1;
}

bool SkyPresets::Apply(int index, RenderSettings& settings) const {
    const SkyPreset* p = Get(index);
    // Get() has already logged the error; the settings are left untouched.
    if (!p) return false;
    Apply(*p, settings);
    return true;
}

// Besides the fog switch and density, the hemisphere's ground colour and intensity also keep their
// values, so they carry over from one look to the next.
void SkyPresets::Apply(const SkyPreset& p, RenderSettings& s) {
    s.Sky = p.Sky;
    s.SkyTop = p.Top;
    s.SkyHorizon = p.Horizon;
    s.SkyBottom = p.Bottom;
    s.HorizonHeight = p.HorizonHeight;
    s.FogColor = p.Fog;
    s.AmbientColor = p.Ambient;
    s.HemisphereSky = p.HemisphereSky;
}

}  // namespace hideout
