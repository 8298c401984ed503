// The steady state of a busy frame allocates nothing: moving triggers among static boxes, their
// enters and exits, and a query fan, once the buffers have grown.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace hideout;
using namespace hideout::test;

namespace {

// Circles its object around where it started, one turn every two seconds.
struct Circler : Component {
    Vector3 Centre{0};
    float Phase = 0;
    void Start() override { Centre = GetTransform().Position(); }
    void Update() override {
        Phase += GetWorld().GetTime().DeltaTime() * 3.14159265f;
        GetTransform().SetPosition(Centre + Vector3{std::cos(Phase) * 3.f, 0, std::sin(Phase) * 3.f});
    }
};

// Counts contact calls without keeping anything.
struct Counter : Component {
    int Calls = 0;
    void OnTriggerEnter(Collider&) override { ++Calls; }
    void OnTriggerExit(Collider&) override { ++Calls; }
};

long AllocationsOver(World& world, int frames) {
    allocations = 0;
    counting = true;
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    counting = false;
    return allocations.load();
}

TEST_F(PhysicsFixture, BusyFramesAllocateNothingOnceWarm) {
    for (int i = 0; i < 300; ++i)
        Box("box", {static_cast<float>(i % 20) * 4.f, 0, static_cast<float>(i / 20) * 4.f}, {1.5f, 2, 1.5f});
    Counter* counter = nullptr;
    for (int i = 0; i < 30; ++i) {
        SphereCollider* s =
            Sphere("sensor", {static_cast<float>(i % 6) * 12.f + 4, 0, (i / 6) * 12.f + 4}, 1.f, 0, true);
        s->GetGameObject().AddComponent<Circler>();
        counter = s->GetGameObject().AddComponent<Counter>();
    }
    Seconds(4.0);  // two turns: every buffer has seen the largest frame
    const int callsBefore = counter->Calls;
    EXPECT_EQ(AllocationsOver(world, 120), 0);
    EXPECT_GT(counter->Calls, callsBefore);  // the frames counted did raise events

    std::vector<RaycastHit> hits;
    hits.reserve(16);
    RaycastHit hit;
    allocations = 0;
    counting = true;
    for (int i = 0; i < 19; ++i) {
        const Vector3 dir = math::AngleAxis(15.f * static_cast<float>(i - 9), math::Up) * math::Forward;
        physics.Raycast({2, 0, 2}, dir, 30.f, LayerMask::Everything, hit);
        physics.RaycastAll({2, 0, 2}, dir, 30.f, LayerMask::Everything, hits);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
