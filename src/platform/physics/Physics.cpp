/*
 * Keeps one PhysicsBody for each collider in the Bullet world, steps the simulated ones and turns
 * overlaps into enter and exit calls. Components report changes through Add, Remove and the change
 * methods. Each frame Pass reads transforms, simulates, gathers overlaps and sweeps, then delivers
 * events; EndOfFrame later closes the pairs of colliders destroyed since. The bodies list, the
 * simulated list and the back pointers on Collider and Rigidbody have to change together, so
 * joining and leaving go through Insert and Extract. Queries check their arguments here before
 * SceneQuery answers them from the same Bullet world.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactCalls.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SceneQuery.h"
#include "platform/physics/TriggerTracker.h"

namespace hideout {

namespace {
// Shortest ray direction accepted before normalising.
constexpr float kMinDirection = 1e-8f;
// A destroyed collider's pairs are ended within the frame; handlers that keep destroying more
// get this many rounds, then the rest end silently.
constexpr int kEndOfFrameRounds = 8;

// Writes unit and distance only on success. The negated comparisons also refuse NaN, and an
// infinite maxDistance is cut to MaxQueryDistance. A missing direction is logged, while a distance
// of zero or less is just a miss.
bool PrepareRay(const Vector3& direction, float maxDistance, Vector3& unit, float& distance) {
    const float length = glm::length(direction);
    if (!(length > kMinDirection)) {
        Log::Error("Physics: a ray or sweep needs a direction");
        return false;
    }
    if (!(maxDistance > 0)) return false;
    unit = direction / length;
    distance = std::min(maxDistance, Physics::MaxQueryDistance);
    return true;
}
}  // namespace

// Members are initialised in the order the class declares them, so matrix and bullet must stay
// declared before queries and triggers, which take references to them here.
Physics::Physics(World& w)
    : world(w),
      bullet(std::make_unique<BulletWorld>(matrix)),
      queries(std::make_unique<SceneQuery>(bullet->World(), matrix)),
      triggers(std::make_unique<TriggerTracker>(bullet->World(), matrix)) {
    passHook = world.AddPhaseHook(Phase::Physics, [this] { Pass(); });
    // Last thing in the frame, after every render hook: end the pairs of colliders destroyed
    // after the pass, while their memory is still there.
    endHook = world.AddPhaseHook(
        Phase::Render, [this] { EndOfFrame(); }, std::numeric_limits<int>::max());
}

Physics::~Physics() {
    // Both hooks capture this, so they must be gone before the members they use.
    world.RemovePhaseHook(passHook);
    world.RemovePhaseHook(endHook);
    triggers->Clear();
    // Objects go before services, so normally nothing is left; be safe if some are.
    while (!bodies.empty()) Remove(bodies.back()->Owner());
}

// --- layers ------------------------------------------------------------------------------------------

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    matrix.Ignore(a, b, ignore);
    // Pairs are filtered when they form: let every body form its pairs again.
    for (auto& body : bodies) bullet->World().refreshBroadphaseProxy(&body->Object());
}

void Physics::SetLayerCollisionMask(int layer, int mask) {
    // The cast keeps the bit pattern, so a mask of -1 means all 32 layers.
    matrix.SetMask(layer, static_cast<uint32_t>(mask));
    for (auto& body : bodies) bullet->World().refreshBroadphaseProxy(&body->Object());
}

void Physics::SetGravity(const Vector3& g) {
    gravity = g;
    bullet->World().setGravity(ToBt(g));
    // Each simulated body holds its own gravity, and ApplyRigidbodySettings also wakes it, so an
    // item at rest reacts to the change.
    for (PhysicsBody* b : simulated) b->ApplyRigidbodySettings(ToBt(g));
}

// --- membership --------------------------------------------------------------------------------------

Rigidbody* Physics::SimulatorFor(const Collider& c) const {
    // A character controller is never simulated, even with a Rigidbody on the same object.
    if (dynamic_cast<const CharacterController*>(&c)) return nullptr;
    Rigidbody* rb = c.GetGameObject().GetComponent<Rigidbody>();
    // A Rigidbody drives one body at a time. With two colliders on its object, the first one added
    // gets it; the second finds rb->body set and is built as an unsimulated object.
    if (!rb || !rb->IsActiveAndEnabled() || rb->IsKinematic() || rb->body) return nullptr;
    return rb;
}

void Physics::Insert(PhysicsBody& body) {
    auto& w = bullet->World();
    if (btRigidBody* rb = body.RigidBody()) {
        // All bodies share group 1 and a full mask, so Bullet's group bits tell none of them
        // apart; layers are kept in the matrix.
        w.addRigidBody(rb, 1, -1);
        // Must follow addRigidBody, which hands the body the world's gravity: the settings take it
        // away again when UseGravity is off.
        body.ApplyRigidbodySettings(ToBt(gravity));
        simulated.push_back(&body);
    } else {
        w.addCollisionObject(&body.Object(), 1, -1);
    }
}

// Reads the btRigidBody and its Rigidbody, so it has to run before Build replaces the object or
// changes that link.
void Physics::Extract(PhysicsBody& body) {
    auto& w = bullet->World();
    if (btRigidBody* rb = body.RigidBody()) {
        // Keep the motion on the component, so a body switched back on goes on moving.
        body.SimulatedBy()->velocity = FromBt(rb->getLinearVelocity());
        body.SimulatedBy()->angularVelocity = FromBt(rb->getAngularVelocity());
        w.removeRigidBody(rb);
        std::erase(simulated, &body);
    } else {
        w.removeCollisionObject(&body.Object());
    }
}

void Physics::Add(Collider& c) {
    if (c.body) return;
    // Every join takes a new serial, so a collider that leaves and comes back has a different
    // number; Reinsert keeps the old one.
    auto body = std::make_unique<PhysicsBody>(c, nextSerial++);
    Rigidbody* rb = SimulatorFor(c);
    body->Build(rb);
    if (rb) rb->body = body.get();
    c.body = body.get();
    // Slot is the index push_back is about to fill; Remove relies on it to find the body without a
    // search.
    body->Slot = bodies.size();
    Insert(*body);
    bodies.push_back(std::move(body));
}

void Physics::Remove(Collider& c) {
    PhysicsBody* b = c.body;
    if (!b) return;
    Extract(*b);
    // Whatever rested on this body may be asleep and would stay hanging in the air. This needs the
    // shape, so it comes before pop_back destroys the body.
    WakeBodiesNear(*b);
    if (Rigidbody* rb = b->SimulatedBy()) rb->body = nullptr;
    c.body = nullptr;
    const size_t slot = b->Slot;
    // Fills the gap with the last body instead of shifting the rest: with five bodies and slot 1
    // leaving, the body in slot 4 moves to slot 1 and its Slot is corrected. The order of bodies
    // is therefore not kept.
    if (slot + 1 != bodies.size()) {
        std::swap(bodies[slot], bodies.back());
        bodies[slot]->Slot = slot;
    }
    bodies.pop_back();
}

void Physics::Rebuild(Collider& c) {
    // A collider outside the world has its state read when Add builds it, so nothing needs doing
    // now.
    if (!c.body) return;
    Remove(c);
    Add(c);
}

// Takes the body out of Bullet and puts it back while its slot and serial stay the same. With
// rebuild the object is made anew and may change between simulated and unsimulated; without it
// only the shape is replaced.
void Physics::Reinsert(PhysicsBody& body, bool rebuild) {
    Extract(body);
    if (rebuild) {
        // Has to come before SimulatorFor, which refuses a Rigidbody that still has a body:
        // otherwise this body could not get its own Rigidbody back.
        if (Rigidbody* old = body.SimulatedBy()) old->body = nullptr;
        Rigidbody* rb = SimulatorFor(body.Owner());
        body.Build(rb);
        if (rb) rb->body = &body;
    } else {
        body.RebuildShape();
    }
    Insert(body);
}

void Physics::ShapeChanged(Collider& c) {
    if (c.body) Reinsert(*c.body, false);
}

void Physics::ContinuousChanged(Collider& c) {
    if (c.body) c.body->SetContinuous(c.IsContinuous());
}

void Physics::RigidbodyChanged(Rigidbody& rb) {
    // Its own colliders may start or stop being simulated; those below it change group.
    for (Collider* c : rb.GetGameObject().GetComponentsInChildren<Collider>(true))
        if (c->body) Reinsert(*c->body, true);
}

void Physics::RigidbodySettingsChanged(Rigidbody& rb) {
    if (rb.body) rb.body->ApplyRigidbodySettings(ToBt(gravity));
}

// Wakes the simulated bodies whose bounding boxes touch this one's. The boxes are worked out from
// shape and pose, not taken from the broadphase, because Remove calls this after the body has left
// the world.
void Physics::WakeBodiesNear(const PhysicsBody& body) {
    if (simulated.empty()) return;
    btVector3 lo, hi;
    body.Shape().getAabb(body.Object().getWorldTransform(), lo, hi);
    for (PhysicsBody* b : simulated) {
        if (b == &body) continue;
        btVector3 blo, bhi;
        b->Shape().getAabb(b->Object().getWorldTransform(), blo, bhi);
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->Object().activate(true);
    }
}

// --- the pass ----------------------------------------------------------------------------------------

void Physics::SyncBody(PhysicsBody& body) {
    // The widest change is handled first and covers the others: putting the body back in also
    // picks up a new layer and pose, and refreshing the proxy also takes the box at the new pose.
    const unsigned changes = body.ReadTransform();
    if (changes & PhysicsBody::ScaleChanged)
        Reinsert(body, false);
    else if (changes & PhysicsBody::LayerChanged)
        bullet->World().refreshBroadphaseProxy(&body.Object());
    else if (changes & PhysicsBody::PoseChanged)
        bullet->World().updateSingleAabb(&body.Object());
}

void Physics::SyncTransforms() {
    // Reinsert keeps the order of the list, so indices stay valid.
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
}

void Physics::Simulate() {
    if (simulated.empty()) {
        // Drops leftover time, so a body added later does not start with part of an old step.
        accumulator = 0;
        return;
    }
    accumulator += world.GetTime().DeltaTimeD();
    const double h = FrameClock::FixedDeltaTime;
    int n = 0;
    // The small allowance lets a step run when rounding leaves the sum a hair below h. A frame of
    // 2.5 h from an empty accumulator runs two steps and carries 0.5 h over.
    while (accumulator + 1e-9 >= h && n < MaxStepsPerFrame) {
        // Zero substeps makes Bullet advance once by exactly h, leaving the division into steps to
        // this loop.
        bullet->World().stepSimulation(static_cast<btScalar>(h), 0);
        accumulator -= h;
        ++n;
    }
    // At the limit at most one step is carried over: 10.5 h runs eight steps, and the 2.5 h left
    // are cut to h. Otherwise a slow frame would load the following ones with its backlog.
    if (n == MaxStepsPerFrame) accumulator = std::min(accumulator, h);
    steps += n;
    if (n > 0)
        for (PhysicsBody* b : simulated) b->WriteTransform();
}

void Physics::Pass() {
    SyncTransforms();
    Simulate();
    // Simulate may have run no step at all, so pairs are refreshed here for objects that were
    // moved by their transforms.
    bullet->World().computeOverlappingPairs();
    triggers->CollectOverlaps();
    for (auto& body : bodies) {
        if (!body->IsContinuous()) continue;
        const btTransform& now = body->Object().getWorldTransform();
        // A body just built has no start yet, and one that only turned on the spot is not swept.
        if (body->HasSweepStart() && !(body->SweepStart().getOrigin() == now.getOrigin())) triggers->Sweep(*body, now);
        body->SetSweepStart(now);
    }
    // Lowered before delivery, so a collider destroyed by a handler raises it again and EndOfFrame
    // picks it up.
    destroyedSincePass = false;
    triggers->Resolve(events);
    Deliver();
}

void Physics::EndOfFrame() {
    // The flag goes down before each delivery; a handler that destroys another collider raises it
    // and so causes the next round.
    for (int round = 0; destroyedSincePass && round < kEndOfFrameRounds; ++round) {
        destroyedSincePass = false;
        if (triggers->EndDestroyed(events)) Deliver();
    }
    if (destroyedSincePass) {
        destroyedSincePass = false;
        // The tracker must still let go of these pairs while the colliders' memory exists; only
        // their events are thrown away.
        triggers->EndDestroyed(events);
        events.clear();
    }
}

void Physics::Deliver() {
    if (events.empty()) return;
    // The loop walks delivering while events stands empty for the next collection; the two buffers
    // trade places and keep their capacity.
    delivering.swap(events);
    for (const TriggerEvent& e : delivering) {
        // Checked for each event in turn, because an earlier handler may have destroyed either
        // side. An exit is still sent when Other is destroyed, so OnTriggerExit can receive a
        // destroyed collider.
        if (e.Self->IsDestroyed()) continue;
        if (e.Enter && e.Other->IsDestroyed()) continue;  // gone before it could be met
        Collider& other = *e.Other;
        if (e.Enter)
            CallComponents(e.Self->GetGameObject(), [&other](Component& c) { c.OnTriggerEnter(other); });
        else
            CallComponents(e.Self->GetGameObject(), [&other](Component& c) { c.OnTriggerExit(other); });
    }
    delivering.clear();
}

// --- queries -----------------------------------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggers triggerChoice) const {
    Vector3 unit;
    float distance;
    if (!PrepareRay(direction, maxDistance, unit, distance)) return false;
    return queries->Ray(origin, unit, distance, layerMask, triggerChoice, &hit, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggerChoice) const {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit, triggerChoice);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        std::vector<RaycastHit>& hits, QueryTriggers triggerChoice) const {
    // Cleared before the checks, so a refused ray leaves no old hits behind.
    hits.clear();
    Vector3 unit;
    float distance;
    if (!PrepareRay(direction, maxDistance, unit, distance)) return 0;
    queries->Ray(origin, unit, distance, layerMask, triggerChoice, nullptr, &hits);
    // Few hits, nearly in order already: an insertion sort is stable and needs no buffer.
    for (size_t i = 1; i < hits.size(); ++i)
        for (size_t j = i; j > 0 && hits[j].Distance < hits[j - 1].Distance; --j) std::swap(hits[j], hits[j - 1]);
    return static_cast<int>(hits.size());
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggers triggerChoice) const {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, layerMask, hits, triggerChoice);
    return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                         int layerMask, RaycastHit& hit, QueryTriggers triggerChoice) const {
    if (!(radius > 0)) {
        Log::Error("Physics: a sphere cast needs a radius above zero");
        return false;
    }
    Vector3 unit;
    float distance;
    if (!PrepareRay(direction, maxDistance, unit, distance)) return false;
    return queries->SphereSweep(origin, radius, unit, distance, layerMask, triggerChoice, hit);
}

bool Physics::SweepSphere(const Vector3& from, const Vector3& to, float radius, int layerMask, RaycastHit& hit,
                          QueryTriggers triggerChoice) const {
    const float length = glm::length(to - from);
    // Tested here as well as in PrepareRay, so a sphere standing still is a quiet miss instead of
    // a logged error.
    if (!(length > kMinDirection)) return false;  // not moving: nothing met on the way
    return SphereCast(from, radius, to - from, length, layerMask, hit, triggerChoice);
}

int Physics::OverlapSphere(const Vector3& centre, float radius, int layerMask, std::vector<Collider*>& out,
                           QueryTriggers triggerChoice) const {
    out.clear();
    // Refuses negative and NaN radii; zero is allowed and raised to MinimumSize below, which makes
    // it nearly a point test.
    if (!(radius >= 0)) {
        Log::Error("Physics: an overlap sphere needs a radius of zero or more");
        return 0;
    }
    queries->OverlapSphere(centre, std::max(radius, ColliderShape::MinimumSize), layerMask, triggerChoice, out);
    return static_cast<int>(out.size());
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                              QueryTriggers triggerChoice) const {
    std::vector<Collider*> out;
    OverlapSphere(centre, radius, layerMask, out, triggerChoice);
    return out;
}

PhysicsStats Physics::Stats() const {
    PhysicsStats s;
    for (const auto& b : bodies) {
        ++s.Colliders;
        if (b->IsTrigger()) ++s.Triggers;
        if (dynamic_cast<const CharacterController*>(&b->Owner())) ++s.Controllers;
        // Only simulated bodies are counted as sleeping: the others are put to sleep when built
        // and would swell the number.
        if (b->IsSimulated()) {
            ++s.SimulatedBodies;
            if (!b->Object().isActive()) ++s.SleepingBodies;
        }
    }
    s.TriggerPairs = static_cast<int>(triggers->PairCount());
    s.BroadphasePairs = bullet->World().getPairCache()->getNumOverlappingPairs();
    s.Steps = steps;
    return s;
}

}  // namespace hideout
