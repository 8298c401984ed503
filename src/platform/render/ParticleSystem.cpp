/*
 * Emits, moves and draws the particles of one emitter. Play only resets the emission state;
 * LateUpdate then calls Simulate, which ages and moves the live particles before RunEmission works
 * out how many are due and EmitOne creates them. Collect reads the resulting list and submits one
 * quad for each visible particle. Whether a position is in emitter or world space depends on
 * Settings.Space, which EmitOne, Simulate, WorldPosition and Collect must all read alike.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderView.h"

namespace hideout {

namespace {

constexpr float kGravity = 9.81f;
// Each pass of the loop in Simulate uses up at least this much time, so a looping system with a
// Duration of 0 still ends its step.
constexpr float kMinDuration = 0.01f;

// Built on first use and then shared by all systems; the static pointer keeps the returned
// reference valid.
const Mesh& UnitQuad() {
    static const std::shared_ptr<Mesh> quad = MeshBuilder::Quad(1.f, 1.f);
    return *quad;
}

// A fixed value takes nothing from the generator. Turning a constant into a range therefore shifts
// every later draw of a seeded system.
float Draw(Random& rng, const FloatRange& r) { return r.Min == r.Max ? r.Min : rng.Range(r.Min, r.Max); }

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// Members not named here take their default initialisers, so a new field that clones should keep
// has to be added to this list.
ParticleSystem::ParticleSystem(const ParticleSystem& o) : DynamicRenderer(o), Settings(o.Settings) {}

// The callback runs once per system, so a return inside it skips that system and not the rest.
template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>()) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        // Checked for each system, so children that have finished start again even while the
        // parent is still emitting.
        if (ps.emitting) return;
        ps.emitting = true;
        ps.time = 0;
        ps.rateCarry = 0;
        ps.delay = std::max(0.f, ps.Settings.StartDelay);
        ps.burstCycles.assign(ps.Settings.Bursts.size(), 0);
        // A Seed of 0 takes one number from the world's generator per Play, so the order in which
        // effects are played affects a seeded run.
        const uint64_t seed = ps.Settings.Seed != 0 ? ps.Settings.Seed : ps.GetWorld().GetRandom().NextU64();
        ps.rng.SetSeed(seed);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& ps) {
        ps.emitting = false;
        if (clear) ps.particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A system still waiting out its StartDelay counts as alive, because Play sets emitting at
    // once.
    if (!withChildren) return emitting || !particles.empty();
    for (const ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>())
        if (ps->emitting || !ps->particles.empty()) return true;
    return false;
}

// The emitter's pose is read once for the whole batch. MaxParticles still applies: with 98 of 100
// alive, Emit(5) adds 2.
void ParticleSystem::Emit(int count) {
    const Transform& t = GetTransform();
    const Matrix4 toWorld = t.LocalToWorldMatrix();
    const Quaternion rotation = t.Rotation();
    for (int i = 0; i < count; ++i) EmitOne(toWorld, rotation);
}

void ParticleSystem::EmitOne(const Matrix4& toWorld, const Quaternion& worldRotation) {
    const ParticleSettings& s = Settings;
    // A particle over the cap is dropped, not postponed, and a negative cap counts as 0.
    if (static_cast<int>(particles.size()) >= std::max(0, s.MaxParticles)) return;
    Vector3 position{0.f}, direction = math::Up;
    switch (s.Shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            const Vector3 unit = rng.OnUnitSphere();
            // The cube root fills the ball evenly by volume: a draw of 0.125 gives half the
            // radius, and the inner half holds an eighth of the volume.
            const float r = s.FromEdge ? s.Radius : s.Radius * std::cbrt(rng.Value());
            direction = unit;
            // Mirrors the lower half upwards, which keeps the spread even without drawing again.
            if (s.Shape == ParticleShape::Hemisphere) direction.y = std::fabs(direction.y);
            position = direction * r;
            break;
        }
        case ParticleShape::Cone: {
            Vector2 disc = rng.InsideUnitCircle();
            // A point almost at the centre has no usable direction and normalising it could give
            // NaN, so +X stands in.
            if (s.FromEdge) disc = glm::length(disc) > 1e-6f ? glm::normalize(disc) : Vector2{1.f, 0.f};
            position = Vector3{disc.x, 0.f, disc.y} * s.Radius;
            // Particles from the rim lean out by the full angle, from the centre they go straight up.
            const float spread = std::tan(std::clamp(s.ConeAngle, 0.f, 89.f) * math::Deg2Rad);
            // With a ConeAngle of 30 the spread is 0.577, so a rim point on +X flies along (0.5,
            // 0.866, 0), exactly 30 degrees off the axis. The clamp at 89 keeps the tangent
            // finite.
            direction = glm::normalize(Vector3{disc.x * spread, 1.f, disc.y * spread});
            break;
        }
        case ParticleShape::Circle: {
            // The arc starts at +X and turns towards +Z, so 90 degrees covers the quarter between
            // them.
            const float angle = rng.Range(0.f, std::clamp(s.ArcDegrees, 0.f, 360.f)) * math::Deg2Rad;
            const Vector3 out{std::cos(angle), 0.f, std::sin(angle)};
            // The square root evens out the area: a draw of 0.25 gives half the radius.
            const float r = s.FromEdge ? s.Radius : s.Radius * std::sqrt(rng.Value());
            position = out * r;
            direction = out;
            break;
        }
    }
    Particle p;
    // Kept above zero because ColorOf and SizeOf divide the age by it.
    p.Lifetime = std::max(0.001f, Draw(rng, s.StartLifetime));
    p.Velocity = direction * Draw(rng, s.StartSpeed);
    p.StartSize = Draw(rng, s.StartSize);
    p.StartColor = Mix(s.StartColor.A, s.StartColor.B, rng.Value());
    p.Rotation = Draw(rng, s.StartRotation);
    p.AngularVelocity = Draw(rng, s.RotationSpeed);
    p.Position = position;
    // The position takes the emitter's full matrix, but the velocity only its rotation, so scaling
    // the emitter does not speed up World particles.
    if (s.Space == SimulationSpace::World) {
        p.Position = Vector3(toWorld * Vector4(position, 1.f));
        p.Velocity = worldRotation * p.Velocity;
    }
    particles.push_back(p);
}

void ParticleSystem::RunEmission(float from, float to) {
    const ParticleSettings& s = Settings;
    const Transform& t = GetTransform();
    const Matrix4 toWorld = t.LocalToWorldMatrix();
    const Quaternion rotation = t.Rotation();
    // The fraction is carried between calls, so low rates are not lost to rounding. At 10 a second
    // and steps of 0.25 s, the first call gets 2.5, emits 2 and keeps 0.5; the next gets 3.0 and
    // emits 3.
    rateCarry += std::max(0.f, s.RateOverTime) * std::max(0.f, to - from);
    const int fromRate = static_cast<int>(std::floor(rateCarry));
    rateCarry -= static_cast<float>(fromRate);
    for (int i = 0; i < fromRate; ++i) EmitOne(toWorld, rotation);
    // Settings is public, so the list of bursts may change during play; existing counters are kept
    // and new ones start at 0.
    if (burstCycles.size() != s.Bursts.size()) burstCycles.resize(s.Bursts.size(), 0);
    for (size_t b = 0; b < s.Bursts.size(); ++b) {
        const ParticleBurst& burst = s.Bursts[b];
        // The counter, not `from`, prevents a repeat, and a long step catches up. With Time 0.1,
        // Interval 0.1 and 3 Cycles, a call up to 0.25 fires two cycles and leaves the third for
        // later.
        while (burstCycles[b] < burst.Cycles &&
               burst.Time + static_cast<float>(burstCycles[b]) * std::max(0.f, burst.Interval) <= to) {
            const int n = rng.Range(burst.MinCount, std::max(burst.MinCount, burst.MaxCount) + 1);
            for (int i = 0; i < n; ++i) EmitOne(toWorld, rotation);
            ++burstCycles[b];
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(0.f, dt);
    const ParticleSettings& s = Settings;
    // Move what is alive first, so particles born this frame start exactly at the emitter.
    Vector3 gravity{0.f, -kGravity * s.GravityModifier, 0.f};
    // Local velocities are in the emitter's axes, so gravity is turned into them to keep pulling
    // down in the world when the emitter is tilted.
    if (s.Space == SimulationSpace::Local) gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    // The exponential makes braking independent of the frame rate: two half steps multiply to the
    // same factor as one full step.
    const float keep = s.Drag > 0 ? std::exp(-s.Drag * dt) : 1.f;
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The last particle fills the gap, and i stays put so that it gets its own update.
            // This changes the list's order, which Collect does not rely on.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.Velocity = (p.Velocity + gravity * dt) * keep;
        p.Position += p.Velocity * dt;
        p.Rotation += p.AngularVelocity * dt;
        ++i;
    }
    // Comes after the movement, so particles of a stopped system live out their time.
    if (!emitting) return;
    float remaining = dt;
    if (delay > 0) {
        // Only the rest of the step emits: a delay of 0.1 in a step of 0.25 leaves 0.15.
        const float used = std::min(delay, remaining);
        delay -= used;
        remaining -= used;
        if (delay > 0) return;
    }
    const float duration = std::max(kMinDuration, s.Duration);
    // Splits a step at the end of the loop. With Duration 1, time 0.9 and 0.25 left, it emits for
    // 0.9 to 1, then, if looping, for 0 to 0.15.
    for (;;) {
        const float end = time + remaining;
        if (end < duration) {
            RunEmission(time, end);
            time = end;
            return;
        }
        RunEmission(time, duration);
        remaining = end - duration;
        if (!s.Looping) {
            emitting = false;
            time = duration;
            return;
        }
        time = 0;
        // Lets the bursts fire again in the new loop; rateCarry is left alone so the rate runs on
        // evenly.
        std::fill(burstCycles.begin(), burstCycles.end(), 0);
        if (remaining <= 0) return;
    }
}

void ParticleSystem::OnEnable() {
    DynamicRenderer::OnEnable();
    // Starts this system alone, since each child follows its own PlayOnAwake.
    if (Settings.PlayOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    DynamicRenderer::OnDisable();
    // Also resets emitting; if it stayed true, Play would return early at the next enable.
    Stop(false, true);
}

void ParticleSystem::LateUpdate() {
    const FrameClock& clock = GetWorld().GetTime();
    Simulate(Settings.UnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return Settings.Space == SimulationSpace::World ? p.Position : GetTransform().TransformPoint(p.Position);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = p.Age / p.Lifetime;
    return Settings.ColorOverLifetime.Empty() ? p.StartColor
                                              : Times(p.StartColor, Settings.ColorOverLifetime.Evaluate(t));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // Has no check for an empty curve, so it relies on Evaluate giving 1 there.
    return p.StartSize * Settings.SizeOverLifetime.Evaluate(p.Age / p.Lifetime);
}

void ParticleSystem::Collect(const RenderView& view, RenderQueue& queue) {
    if (particles.empty()) return;
    const ParticleSettings& s = Settings;
    // Set again on every call, so changes to Settings show the next time the system is drawn.
    material.MainTexture = s.CustomTexture ? s.CustomTexture : ParticleTextures::Get(s.Sprite);
    material.Lit = false;
    material.DoubleSided = true;
    material.Transparent = true;
    material.Additive = s.Additive;
    const Transform& t = GetTransform();
    const Matrix4 model = t.LocalToWorldMatrix();
    const bool local = s.Space == SimulationSpace::Local;
    const Vector3 lossy = glm::abs(t.LossyScale());
    // Quads take one averaged scale, (1, 2, 3) giving 2, so they stay undistorted; Local positions
    // still use the full matrix.
    const float scale = (lossy.x + lossy.y + lossy.z) / 3.f;
    const int layer = GetGameObject().Layer();
    const Mesh& quad = UnitQuad();
    // Far to near within the effect; the effect as a whole sorts at its emitter's distance.
    drawOrder.clear();
    for (size_t i = 0; i < particles.size(); ++i) {
        const Vector3 pos = local ? Vector3(model * Vector4(particles[i].Position, 1.f)) : particles[i].Position;
        drawOrder.emplace_back(math::SqrMagnitude(pos - view.Position), static_cast<int>(i));
    }
    // Blended quads must be drawn back to front. Squared distances give the same order without
    // square roots.
    std::sort(drawOrder.begin(), drawOrder.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    SubmitOptions options;
    options.SortDistance = view.DistanceTo(t.Position());
    for (const auto& [distance2, index] : drawOrder) {
        const Particle& p = particles[static_cast<size_t>(index)];
        const Color c = ColorOf(p);
        const float size = SizeOf(p) * scale;
        if (c.a <= 0.002f || size <= 0.f) continue;
        const Vector3 pos = local ? Vector3(model * Vector4(p.Position, 1.f)) : p.Position;
        // The columns are the quad's width axis, height axis, facing and position.
        Matrix4 m(1.f);
        m[2] = Vector4(view.Forward, 0.f);
        m[3] = Vector4(pos, 1.f);
        const Vector3 velocity = local ? glm::mat3(model) * p.Velocity : p.Velocity;
        const Vector3 across = velocity - glm::dot(velocity, view.Forward) * view.Forward;
        // A particle flying straight along the view has no direction on screen, so it falls
        // through to the plain billboard.
        if (s.RenderMode == ParticleRenderMode::StretchedBillboard && math::SqrMagnitude(across) > 1e-8f) {
            const Vector3 up = glm::normalize(across);
            const float length = size + glm::length(velocity) * std::max(0.f, s.StretchSeconds);
            m[0] = Vector4(glm::cross(up, view.Forward) * size, 0.f);
            m[1] = Vector4(up * length, 0.f);
        } else {
            // Turns both axes together: at 90 degrees right becomes up, and up becomes minus
            // right.
            const float a = p.Rotation * math::Deg2Rad, ca = std::cos(a), sa = std::sin(a);
            Vector3 right = view.Right, up = view.Up;
            if (s.RenderMode == ParticleRenderMode::Horizontal) {
                right = math::Right;
                up = math::Forward;
                m[2] = Vector4(0.f, -1.f, 0.f, 0.f);  // the quad's front (-Z) looks up
            }
            m[0] = Vector4((right * ca + up * sa) * size, 0.f);
            m[1] = Vector4((up * ca - right * sa) * size, 0.f);
        }
        queue.Submit(quad, material, m, c, layer, options);
    }
}

}  // namespace hideout
