/*
 * Fills in ParticleSettings by hand and hangs them on template objects as particle systems. One
 * settings block goes on the root and any others become child objects, so ParticleSystem calls
 * that include children drive the whole effect. The blocks are plain values, and several are made
 * by copying or adjusting another, so a change to SmokePuff, HitSparks or StarPop also reaches the
 * effects that use it. A one-shot system is over once its last particle reaches the end of its
 * lifetime, so Duration and StartLifetime together set how long it is seen.
 */
#include "platform/render/ParticlePresets.h"

#include <string>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace hideout {

namespace {

// The rate is zeroed because ParticleSettings defaults to 10 particles a second; a block made here
// emits nothing until Bursts or a rate is set. PlayOnAwake keeps its default of true, so clones
// start by themselves when enabled.
ParticleSettings OneShot(float duration) {
    ParticleSettings s;
    s.Duration = duration;
    s.Looping = false;
    s.RateOverTime = 0.f;
    return s;
}

// Both counts are inclusive: Burst(18, 24) can give 24. Cycles stays at 1, so the burst fires once
// per loop.
ParticleBurst Burst(int lo, int hi, float time = 0.f) {
    ParticleBurst b;
    b.Time = time;
    b.MinCount = lo;
    b.MaxCount = hi;
    return b;
}

// A fade to nothing over the particle's life, after a short full-strength start.
Gradient FadeOut(float holdUntil = 0.2f) { return Gradient({}, {{0.f, 1.f}, {holdUntil, 1.f}, {1.f, 0.f}}); }

// The main system sits on the template object itself, so Play or Stop on the root's component
// reaches it and, through the hierarchy, the systems added with Child.
GameObject* Root(World& world, const char* name, ParticleSettings main) {
    GameObject* root = world.CreateTemplate(name);
    root->AddComponent<ParticleSystem>(std::move(main));
    return root;
}

// The settings are taken by value, so the caller's block stays whole and can be copied again, as
// Strike does with its flash. Being parented to the root puts the system within reach of the
// root's calls, and `at` is in the root's space.
void Child(World& world, GameObject* root, const char* name, ParticleSettings s, const Vector3& at = Vector3{0.f}) {
    GameObject* go = world.CreateGameObject(name, &root->transform);
    go->transform.SetLocalPosition(at);
    go->AddComponent<ParticleSystem>(std::move(s));
}

}  // namespace

ParticleSettings ParticlePresets::SmokePuff() {
    ParticleSettings s = OneShot(0.2f);
    s.Bursts = {Burst(18, 24)};
    // Kept above the burst's maximum of 24, because EmitOne drops whatever would go over the cap.
    s.MaxParticles = 40;
    s.Shape = ParticleShape::Sphere;
    s.Radius = 0.6f;
    s.StartLifetime = {0.6f, 1.f};
    s.StartSpeed = {0.8f, 2.2f};
    s.StartSize = {0.9f, 1.5f};
    s.StartRotation = {0.f, 360.f};
    s.RotationSpeed = {-90.f, 90.f};
    s.StartColor = {Color{1.f, 1.f, 1.f, 0.95f}, Color{0.82f, 0.84f, 0.9f, 0.9f}};
    s.ColorOverLifetime = FadeOut(0.3f);
    // Multiplies StartSize: the largest particle, 1.5 m, is born 0.9 m wide and ends at 2.1 m as
    // it fades.
    s.SizeOverLifetime = FloatCurve({{0.f, 0.6f}, {0.4f, 1.15f}, {1.f, 1.4f}});
    // Leaves exp(-2.5), about 8 percent, of the starting speed after one second, so the puff opens
    // fast and then hangs.
    s.Drag = 2.5f;
    // Gives 0.08 * 9.81, about 0.78 m/s² upwards, which the drag holds to a slow rise of at most
    // roughly 0.3 m/s.
    s.GravityModifier = -0.08f;
    s.Space = SimulationSpace::World;
    s.Sprite = ParticleSprite::Smoke;
    return s;
}

// Speed, drag and lifetime set the reach together: a spark at 11 m/s that lives 0.4 s travels 11 /
// 3 * (1 - exp(-1.2)), about 2.6 m, leaving gravity aside.
ParticleSettings ParticlePresets::HitSparks() {
    ParticleSettings s = OneShot(0.1f);
    s.Bursts = {Burst(14, 20)};
    s.MaxParticles = 32;
    s.Shape = ParticleShape::Sphere;
    s.Radius = 0.1f;
    s.StartLifetime = {0.2f, 0.4f};
    s.StartSpeed = {6.f, 11.f};
    s.StartSize = {0.08f, 0.14f};
    s.StartColor = {Color{1.f, 1.f, 0.85f}, Color{1.f, 0.75f, 0.3f}};
    // Multiplies the start colour, so each spark cools from its own shade: a green of 0.75 ends at
    // 0.75 * 0.45, about 0.34.
    s.ColorOverLifetime = Gradient({{0.f, Color::White()}, {1.f, Color{1.f, 0.45f, 0.15f}}}, {{0.f, 1.f}, {1.f, 0.f}});
    s.SizeOverLifetime = FloatCurve::Linear(1.f, 0.3f);
    s.GravityModifier = 1.f;
    s.Drag = 3.f;
    s.Space = SimulationSpace::World;
    s.Sprite = ParticleSprite::Spark;
    s.RenderMode = ParticleRenderMode::StretchedBillboard;
    // At 11 m/s this adds 0.55 m to the spark's size, and the streak shortens as drag slows it.
    s.StretchSeconds = 0.05f;
    s.Additive = true;
    return s;
}

// The half ball sends the stars upwards or level at birth, and gravity then bends them down. Space
// is left at Local, so they move with the emitter, unlike the smoke and the sparks.
ParticleSettings ParticlePresets::StarPop() {
    ParticleSettings s = OneShot(0.1f);
    s.Bursts = {Burst(12, 16)};
    s.MaxParticles = 24;
    s.Shape = ParticleShape::Hemisphere;
    s.Radius = 0.2f;
    s.StartLifetime = {0.5f, 0.8f};
    s.StartSpeed = {2.5f, 4.f};
    s.StartSize = {0.22f, 0.36f};
    s.StartRotation = {0.f, 72.f};
    s.RotationSpeed = {-200.f, 200.f};
    s.StartColor = {Color::Hex(0xFFD54A), Color::Hex(0xFFF3B0)};
    s.ColorOverLifetime = FadeOut(0.5f);
    // The pop: a star reaches full size in the first 15 percent of its life, then shrinks to
    // nothing while its alpha fades too.
    s.SizeOverLifetime = FloatCurve({{0.f, 0.4f}, {0.15f, 1.f}, {1.f, 0.f}});
    s.GravityModifier = 0.35f;
    s.Drag = 2.5f;
    s.Sprite = ParticleSprite::Star;
    // Alpha blended: added light would wash the gold out to white over bright ground.
    return s;
}

// The sparkles are the root system, with ring and dust as children. None of the three sets Space,
// so the whole effect follows the root if it moves.
GameObject* ParticlePresets::Spawn(World& world) {
    ParticleSettings sparkles = OneShot(0.3f);
    sparkles.Bursts = {Burst(16, 22)};
    // Adds about 20 * 0.3 = 6 sparkles to the burst, so some 28 at most, under the cap of 40.
    sparkles.RateOverTime = 20.f;
    sparkles.MaxParticles = 40;
    sparkles.Shape = ParticleShape::Cone;
    sparkles.Radius = 0.8f;
    sparkles.ConeAngle = 15.f;
    sparkles.StartLifetime = {0.6f, 1.1f};
    sparkles.StartSpeed = {2.f, 4.5f};
    sparkles.StartSize = {0.15f, 0.35f};
    sparkles.StartRotation = {0.f, 72.f};
    sparkles.RotationSpeed = {-180.f, 180.f};
    sparkles.StartColor = {Color::Hex(0xE58CFF), Color::Hex(0x8CE8FF)};
    sparkles.ColorOverLifetime = FadeOut(0.4f);
    sparkles.SizeOverLifetime = FloatCurve::Linear(1.f, 0.2f);
    sparkles.GravityModifier = -0.1f;
    sparkles.Drag = 1.f;
    sparkles.Sprite = ParticleSprite::Star;
    GameObject* root = Root(world, "SpawnEffect", sparkles);

    ParticleSettings ring = OneShot(0.1f);
    ring.Bursts = {Burst(1, 1), Burst(1, 1, 0.12f)};
    ring.MaxParticles = 2;
    ring.Shape = ParticleShape::Sphere;
    ring.Radius = 0.f;
    // With no radius and no speed the particle stays at the emitter; only the size curve makes the
    // ring spread, from 4 * 0.15 = 0.6 m to 4 m.
    ring.StartSpeed = 0.f;
    ring.StartLifetime = 0.6f;
    ring.StartSize = 4.f;
    ring.StartColor = Color{0.62f, 0.32f, 1.f, 1.f};
    ring.SizeOverLifetime = FloatCurve({{0.f, 0.15f}, {1.f, 1.f}});
    ring.ColorOverLifetime = FadeOut(0.25f);
    ring.Sprite = ParticleSprite::Ring;
    ring.RenderMode = ParticleRenderMode::Horizontal;
    // Just above the ground, so the ring does not fight the floor for depth.
    Child(world, root, "Ring", ring, {0.f, 0.05f, 0.f});

    ParticleSettings dust = OneShot(0.1f);
    dust.Bursts = {Burst(10, 14)};
    dust.MaxParticles = 16;
    // Circle directions have no vertical part and gravity stays 0, so the dust spreads flat at the
    // child's height.
    dust.Shape = ParticleShape::Circle;
    dust.Radius = 0.5f;
    dust.StartLifetime = {0.7f, 1.f};
    dust.StartSpeed = {1.5f, 2.5f};
    dust.StartSize = {0.6f, 1.f};
    dust.StartRotation = {0.f, 360.f};
    dust.StartColor = Color{0.85f, 0.8f, 0.92f, 0.5f};
    dust.ColorOverLifetime = FadeOut(0.2f);
    dust.SizeOverLifetime = FloatCurve::Linear(1.f, 1.8f);
    dust.Drag = 2.f;
    dust.Sprite = ParticleSprite::Smoke;
    Child(world, root, "Dust", dust, {0.f, 0.25f, 0.f});
    return root;
}

GameObject* ParticlePresets::PickUp(World& world) {
    ParticleSettings flash = OneShot(0.1f);
    flash.Bursts = {Burst(1, 1)};
    flash.MaxParticles = 1;
    flash.Shape = ParticleShape::Sphere;
    flash.Radius = 0.f;
    flash.StartSpeed = 0.f;
    flash.StartLifetime = 0.25f;
    flash.StartSize = 1.6f;
    flash.StartColor = Color{1.f, 0.9f, 0.55f, 0.9f};
    // The flash swells from 1.6 * 0.5 = 0.8 m to 1.6 * 1.2 = 1.92 m.
    flash.SizeOverLifetime = FloatCurve::Linear(0.5f, 1.2f);
    flash.ColorOverLifetime = FadeOut(0.1f);
    flash.Additive = true;
    GameObject* root = Root(world, "PickUpEffect", flash);
    Child(world, root, "Stars", StarPop());
    return root;
}

GameObject* ParticlePresets::Strike(World& world) {
    GameObject* root = Root(world, "StrikeEffect", HitSparks());

    ParticleSettings flash = OneShot(0.1f);
    flash.Bursts = {Burst(1, 1)};
    flash.MaxParticles = 1;
    flash.Shape = ParticleShape::Sphere;
    flash.Radius = 0.f;
    flash.StartSpeed = 0.f;
    flash.StartLifetime = 0.12f;
    flash.StartSize = 1.2f;
    flash.StartColor = Color{1.f, 0.97f, 0.85f, 1.f};
    // A hold of 0 leaves no full-strength start, so the flash fades from the moment it is born.
    flash.ColorOverLifetime = FadeOut(0.f);
    flash.Additive = true;
    Child(world, root, "Flash", flash);

    // Copied after flash is complete, so the ring inherits its single burst, zero radius and
    // speed, fade and additive blending. RenderMode also stays Billboard, so this ring faces the
    // camera, where the one in Spawn lies flat.
    ParticleSettings ring = flash;
    ring.StartLifetime = 0.25f;
    ring.StartSize = 1.6f;
    ring.StartColor = Color{1.f, 1.f, 1.f, 0.8f};
    ring.SizeOverLifetime = FloatCurve::Linear(0.2f, 1.f);
    ring.Sprite = ParticleSprite::Ring;
    Child(world, root, "Ring", ring);
    return root;
}

GameObject* ParticlePresets::ChangeForm(World& world) {
    // A low ring of dust at the feet, the puff around the body, twinkles in it.
    ParticleSettings ground = OneShot(0.1f);
    ground.Bursts = {Burst(8, 10)};
    ground.MaxParticles = 12;
    ground.Shape = ParticleShape::Circle;
    ground.Radius = 0.6f;
    // Starts the dust exactly 0.6 m out instead of anywhere inside the circle, which leaves the
    // middle open.
    ground.FromEdge = true;
    ground.StartLifetime = {0.5f, 0.8f};
    ground.StartSpeed = {1.5f, 2.5f};
    ground.StartSize = {0.6f, 0.9f};
    ground.StartRotation = {0.f, 360.f};
    ground.StartColor = Color{0.95f, 0.95f, 1.f, 0.7f};
    ground.ColorOverLifetime = FadeOut(0.2f);
    ground.SizeOverLifetime = FloatCurve::Linear(0.8f, 1.5f);
    ground.Drag = 3.f;
    ground.Space = SimulationSpace::World;
    ground.Sprite = ParticleSprite::Smoke;
    GameObject* root = Root(world, "ChangeFormEffect", ground);
    Child(world, root, "Puff", SmokePuff(), {0.f, 1.2f, 0.f});

    // Keeps the lifetime, drag, size curve, fade and sprite of StarPop; only what is set below
    // differs.
    ParticleSettings twinkles = StarPop();
    // The time equals the Duration of 0.1 and still fires, because RunEmission counts a burst due
    // exactly at the end of its span.
    twinkles.Bursts = {Burst(6, 8, 0.1f)};
    twinkles.Shape = ParticleShape::Sphere;
    twinkles.Radius = 0.9f;
    twinkles.StartSpeed = {0.5f, 1.5f};
    twinkles.StartSize = {0.15f, 0.25f};
    twinkles.StartColor = {Color::Hex(0xFFFFFF), Color::Hex(0xBDE6FF)};
    twinkles.GravityModifier = -0.05f;
    Child(world, root, "Twinkles", twinkles, {0.f, 1.2f, 0.f});
    return root;
}

GameObject* ParticlePresets::Attack(World& world) {
    ParticleSettings embers;
    embers.Duration = 1.f;
    embers.Looping = true;
    // Enabling a clone shows nothing until Play is called. The glow is copied from this block, so
    // it waits and loops in the same way.
    embers.PlayOnAwake = false;
    embers.RateOverTime = 40.f;
    // At 40 a second and at most 0.7 s of life about 28 embers are alive, so the cap does not thin
    // the stream.
    embers.MaxParticles = 60;
    embers.Shape = ParticleShape::Cone;
    embers.Radius = 0.7f;
    embers.ConeAngle = 30.f;
    embers.StartLifetime = {0.4f, 0.7f};
    embers.StartSpeed = {1.5f, 3.f};
    embers.StartSize = {0.18f, 0.3f};
    embers.StartColor = {Color::Hex(0xFF6A2B), Color::Hex(0xFFC24A)};
    embers.ColorOverLifetime = FadeOut(0.3f);
    embers.GravityModifier = -0.3f;
    embers.Space = SimulationSpace::World;
    embers.Sprite = ParticleSprite::Spark;
    embers.RenderMode = ParticleRenderMode::StretchedBillboard;
    GameObject* root = Root(world, "AttackEffect", embers);

    ParticleSettings glow = embers;
    glow.RateOverTime = 8.f;
    glow.MaxParticles = 8;
    glow.Shape = ParticleShape::Sphere;
    glow.Radius = 0.3f;
    glow.StartLifetime = 0.4f;
    glow.StartSpeed = 0.2f;
    glow.StartSize = {0.9f, 1.3f};
    glow.StartColor = Color{1.f, 0.25f, 0.15f, 0.35f};
    glow.ColorOverLifetime = Gradient::FadeInOut(0.3f, 0.6f);
    glow.GravityModifier = 0.f;
    // The glow stays on the attacker as it moves, while the embers, in World space, trail behind.
    glow.Space = SimulationSpace::Local;
    glow.Sprite = ParticleSprite::SoftCircle;
    glow.RenderMode = ParticleRenderMode::Billboard;
    glow.Additive = true;
    Child(world, root, "Glow", glow, {0.f, 1.2f, 0.f});
    return root;
}

GameObject* ParticlePresets::Confetti(World& world) {
    ParticleSettings s = OneShot(0.2f);
    // The second burst falls inside the 0.2 s Duration, and both together give at most 90 pieces,
    // under the cap of 100.
    s.Bursts = {Burst(50, 60), Burst(20, 30, 0.15f)};
    s.MaxParticles = 100;
    s.Shape = ParticleShape::Cone;
    s.Radius = 0.5f;
    s.ConeAngle = 35.f;
    s.StartLifetime = {2.f, 3.f};
    s.StartSpeed = {6.f, 9.f};
    s.StartSize = {0.12f, 0.2f};
    s.StartRotation = {0.f, 360.f};
    s.RotationSpeed = {-360.f, 360.f};
    s.StartColor = {Color::Hex(0xFF4D6D), Color::Hex(0x4DA6FF)};
    s.ColorOverLifetime = Gradient({}, {{0.f, 1.f}, {0.8f, 1.f}, {1.f, 0.f}});
    // Pulls at about 4.9 m/s²; against a drag of 1.2 the fall levels off near 4.1 m/s, so the
    // pieces flutter down.
    s.GravityModifier = 0.5f;
    s.Drag = 1.2f;
    s.Space = SimulationSpace::World;
    s.Sprite = ParticleSprite::Square;
    GameObject* root = Root(world, "ConfettiEffect", s);
    // A second system is needed for more colours, since a ColorRange only mixes between two. It
    // has its own cap of 100 and its own random draws.
    ParticleSettings gold = s;
    gold.Bursts = {Burst(25, 30, 0.05f)};
    gold.StartColor = {Color::Hex(0xFFD54A), Color::Hex(0x7CFFB2)};
    Child(world, root, "Gold", gold);
    return root;
}

}  // namespace hideout
