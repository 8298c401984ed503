#pragma once
// Everything that decides how a ParticleSystem looks and moves. Sizes are metres, speeds metres
// a second, times seconds, angles degrees. Ranges are drawn uniformly per particle.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/FloatCurve.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleTextures.h"

namespace hideout {

class Texture;

struct FloatRange {
    float Min = 0, Max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : Min(v), Max(v) {}
    constexpr FloatRange(float lo, float hi) : Min(lo), Max(hi) {}
};

// A start colour between two colours (each channel mixed by one random amount).
struct ColorRange {
    Color A = Color::White();
    Color B = Color::White();
    constexpr ColorRange() = default;
    constexpr ColorRange(const Color& c) : A(c), B(c) {}
    constexpr ColorRange(const Color& a, const Color& b) : A(a), B(b) {}
};

// Where particles start and which way they fly, in the emitter's space.
enum class ParticleShape {
    Sphere,      // inside a ball of Radius (on its surface with FromEdge), flying outwards
    Hemisphere,  // the upper half of that ball (y >= 0)
    Cone,        // from a disc of Radius in the XZ plane, up (+Y) within ConeAngle of the axis
    Circle,      // on a ring of Radius in the XZ plane (inside it unless FromEdge), flying outwards, flat
};

enum class SimulationSpace {
    Local,  // particles move with the emitter (a glow that follows a hand)
    World,  // particles stay where they were emitted (smoke left behind)
};

enum class ParticleRenderMode {
    Billboard,           // square facing the camera, turned by the particle's rotation
    StretchedBillboard,  // long along the direction of flight (sparks); the sprite's height is the long side
    Horizontal,          // flat on the XZ plane facing up (shock rings on the ground)
};

// Count particles at Time after the start of each loop, repeated Cycles times every Interval.
struct ParticleBurst {
    float Time = 0;
    int MinCount = 10;
    int MaxCount = 10;
    int Cycles = 1;
    float Interval = 0.1f;
};

struct ParticleSettings {
    // --- main -----------------------------------------------------------------------------
    float Duration = 1.f;  // one loop of emission
    bool Looping = false;
    bool PlayOnAwake = true;  // plays every time the object is enabled (pooled effects)
    float StartDelay = 0.f;
    int MaxParticles = 100;  // emission pauses while this many are alive
    FloatRange StartLifetime{1.f};
    FloatRange StartSpeed{2.f};
    FloatRange StartSize{0.3f};
    ColorRange StartColor;
    FloatRange StartRotation{0.f};  // degrees, in the screen plane
    FloatRange RotationSpeed{0.f};  // degrees a second
    float GravityModifier = 0.f;    // times 9.81 m/s² downwards (negative floats up)
    float Drag = 0.f;               // speed lost per second, as a fraction (velocity *= exp(-Drag t))
    SimulationSpace Space = SimulationSpace::Local;
    bool UnscaledTime = false;  // runs on real time (effects on a paused screen)
    // Seed of the system's own generator; 0 draws one from the world's Random at every Play, so
    // a seeded run repeats exactly and two effects never look the same.
    uint64_t Seed = 0;

    // --- emission -------------------------------------------------------------------------
    float RateOverTime = 10.f;  // particles a second while emitting
    std::vector<ParticleBurst> Bursts;

    // --- shape ----------------------------------------------------------------------------
    ParticleShape Shape = ParticleShape::Cone;
    float Radius = 0.25f;
    float ConeAngle = 25.f;
    float ArcDegrees = 360.f;  // Circle: the part of the ring used
    bool FromEdge = false;

    // --- over the particle's life (t = age / lifetime) ------------------------------------
    Gradient ColorOverLifetime;   // multiplies the start colour; empty is white
    FloatCurve SizeOverLifetime;  // multiplies the start size; empty is 1

    // --- drawing --------------------------------------------------------------------------
    ParticleSprite Sprite = ParticleSprite::SoftCircle;
    std::shared_ptr<Texture> CustomTexture;  // replaces the sprite when set
    bool Additive = false;
    ParticleRenderMode RenderMode = ParticleRenderMode::Billboard;
    float StretchSeconds = 0.06f;  // StretchedBillboard: the streak is as long as this much travel, plus its size
};

}  // namespace hideout
