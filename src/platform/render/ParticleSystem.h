#pragma once
// A small CPU particle system: emits over time and in bursts from a shape, moves particles with
// gravity and drag, colours and sizes them over their life, and draws them as camera-facing
// quads (instanced, one draw for neighbours of the same look). Simulated in LateUpdate on game
// time (time scale 0 freezes it) or on real time (Settings.UnscaledTime).
//
// Life cycle: Play starts emission (after StartDelay); a one-shot system stops emitting at the
// end of Duration and is alive until its last particle dies; a looping one emits until Stop.
// With PlayOnAwake it plays each time its object is enabled, and disabling the object stops and
// clears it, so pooled effects start fresh when taken again.
//
// Play, Stop, Clear and IsAlive act on the systems of the children too unless told otherwise,
// so an effect made of several systems is handled as one.
#include <vector>

#include "platform/core/Random.h"
#include "platform/render/DynamicRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSettings.h"

namespace hideout {

struct Particle {
    Vector3 Position{0.f};  // emitter space (Local) or world space (World)
    Vector3 Velocity{0.f};
    float Age = 0;
    float Lifetime = 1;
    float StartSize = 1;
    Color StartColor;
    float Rotation = 0;  // degrees
    float AngularVelocity = 0;
};

class ParticleSystem : public DynamicRenderer {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : Settings(std::move(settings)) {}
    // Copies the settings; the copy starts with no particles, not playing.
    ParticleSystem(const ParticleSystem& other);

    ParticleSettings Settings;

    // Starts (or restarts, if it had stopped emitting) from the beginning of the loop. Playing
    // again while emitting changes nothing. Particles still alive stay.
    void Play(bool withChildren = true);
    // Stops emitting; with `clear` the live particles go too, otherwise they live out their life.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle; emission goes on if it was running.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances by `seconds` (LateUpdate calls this with the frame's time).
    void Simulate(float seconds);

    bool IsEmitting() const { return emitting; }
    // Emitting or still showing particles.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Seconds into the current loop of emission (after the delay).
    float PlaybackTime() const { return time; }
    // World position of a particle (its Position moved by the emitter in Local space).
    Vector3 WorldPosition(const Particle& p) const;
    // A particle's colour and size at its age, as drawn (size before the emitter's scale).
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Collect(const RenderView& view, RenderQueue& queue) override;

private:
    void EmitOne(const Matrix4& toWorld, const Quaternion& worldRotation);
    void RunEmission(float from, float to);
    template <class Fn>
    void ForEachSystem(bool withChildren, Fn&& fn);

    std::vector<Particle> particles;
    std::vector<std::pair<float, int>> drawOrder;  // (distance, particle), far to near
    std::vector<int> burstCycles;                  // cycles fired this loop, per burst
    Random rng;
    Material material;
    float time = 0;
    float delay = 0;
    float rateCarry = 0;
    bool emitting = false;
};

}  // namespace hideout
