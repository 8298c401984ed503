#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the world once per frame after
// Update. A routine is written as a member function returning `Routine` that uses co_await:
//
//     Routine Countdown() {
//         for (int i = 3; i > 0; --i) { OnTick.Raise(i); co_await WaitForSeconds(1.f); }
//     }
//     StartCoroutine(Countdown());
//
// Rules the game relies on:
//  - StartCoroutine runs the first step synchronously, inside the call.
//  - Every wait resumes on a later frame, never the frame it was entered (a condition that
//    already holds does not wait at all).
//  - Deactivating or destroying the owner's object stops its routines; disabling only the
//    component does not.
//  - Do not write routines as capturing lambdas: the lambda object dies before the routine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace hideout {

class RoutineRunner;

enum class WaitKind { None, GameSeconds, RealSeconds, Frames, Condition, Child };

// What a suspended routine is waiting for. Deadlines are absolute times, not countdowns.
struct WaitState {
    WaitKind Kind = WaitKind::None;
    double Deadline = 0;      // game or real time, by Kind
    int64_t ResumeFrame = 0;  // the earliest frame the routine may resume
    std::function<bool()> Condition;
    uint64_t ChildId = 0;
};

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitState Wait;
        RoutineRunner* Runner = nullptr;
        uint64_t Id = 0;
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoHandle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a child owned by the same component; the parent resumes in
    // the same pass in which the child finishes.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;
    bool Valid() const { return static_cast<bool>(handle); }

    CoHandle Release() { return std::exchange(handle, {}); }

private:
    CoHandle handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(CoHandle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Identifies one running routine; reads as finished once it ends or is stopped.
struct RoutineHandle {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// --- awaitables -------------------------------------------------------------------------

// Game seconds: stops while the time scale is 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : Seconds(s) {}
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

// Unscaled seconds: go on while the game is paused. Simulated in headless runs.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : Seconds(s) {}
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

// One frame (`yield return null`).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

// Until the condition holds; checked at once, then once per frame after Update.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : Condition(std::move(c)) {}
    std::function<bool()> Condition;
    bool await_ready() const { return Condition(); }
    void await_suspend(Routine::CoHandle h);
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c) : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

}  // namespace hideout
