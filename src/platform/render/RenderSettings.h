#pragma once
// Look of the whole scene: the sky behind everything, fog, ambient light. Owned by the
// RenderSystem (RenderSystem::Settings()); game code edits it freely, the next frame uses it.
#include "platform/core/MathTypes.h"

namespace hideout {

enum class SkyMode {
    SolidColor,         // SkyTop everywhere
    TwoColorGradient,   // SkyTop at the top of the screen to SkyBottom at the bottom
    ThreeColorGradient  // SkyTop, SkyHorizon at HorizonHeight, SkyBottom
};

struct RenderSettings {
    // --- sky (drawn in screen space, vertical only: it does not move with the camera's pitch) ---
    SkyMode Sky = SkyMode::SolidColor;
    Color SkyTop = Color::Hex(0x6EC6F0);
    Color SkyHorizon = Color::Hex(0xCDEBF7);
    Color SkyBottom = Color::Hex(0xF4F1E1);
    // Where SkyHorizon sits, 0 = bottom of the screen, 1 = top.
    float HorizonHeight = 0.5f;

    // --- fog: colour = mix(FogColor, surface, exp(-FogDensity * distance in metres)) ---
    bool FogEnabled = false;
    Color FogColor = Color::Hex(0xCDEBF7);
    float FogDensity = 0.02f;

    // --- ambient: added to every lit surface. The defaults keep a face lit head-on by a sun of
    // intensity 0.9 just under full brightness and the shaded sides around a third. ---
    Color AmbientColor{0.22f, 0.22f, 0.25f};
    // Hemisphere term: surfaces facing up get HemisphereSky, facing down HemisphereGround, mixed
    // by the normal's height, scaled by HemisphereIntensity. Keeps the sides of low-poly shapes apart.
    Color HemisphereSky{0.18f, 0.2f, 0.22f};
    Color HemisphereGround{0.06f, 0.05f, 0.04f};
    float HemisphereIntensity = 1.f;
};

}  // namespace hideout
