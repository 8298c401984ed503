#pragma once
// One animation as the manager and sequences drive it: timing (delay, duration, loops), ease,
// callbacks, target and state. Game code never holds a Tween: it holds a TweenHandle.
//
// Time model. A tween has a playhead, `position`, in seconds from the moment it was created (the
// delay included). The playhead only moves through Goto(); everything else (values, loops,
// callbacks) is worked out from where it lands:
//   - before the end of the delay nothing is touched;
//   - on the first Goto past the delay the start values are read (Startup) and OnStart runs;
//   - each loop boundary passed runs OnStepComplete, reaching the end of the last loop runs
//     OnComplete, every forward move runs OnUpdate.
// Callbacks run only when the playhead moves forward; a backward move (a yoyo sequence playing
// back, Restart) sets values and nothing else.
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/tween/Easing.h"

namespace hideout {

struct Anchor;
class GameObject;
class Object;
class Sequence;
class Tween;
class TweenManager;

enum class LoopType {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every other loop plays backwards
    Incremental  // each loop goes on from where the previous one ended
};

enum class TweenEvent { Start, Update, StepComplete, Complete, Kill, Count };

// Shared by a tween and its handles; cleared the moment the tween is killed.
struct TweenLink {
    Tween* Target = nullptr;
};

class Tween {
public:
    // Fixed steps of 1/60 s do not add up exactly in binary; this close to an end counts as there.
    static constexpr double TimeEpsilon = 1e-6;

    explicit Tween(float duration);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- options (each returns false, after an error line, when it is too late for it) -----
    void SetEase(Ease ease);
    void SetEase(EaseCurve curve);
    bool SetDelay(float seconds);
    bool SetLoops(int count, LoopType type);
    void SetIgnoreTimeScale(bool on) { ignoreTimeScale = on; }
    bool SetRelative(bool on);
    bool SetFrom();
    void SetAutoKill(bool on) { autoKill = on; }
    void SetId(int id);
    void SetId(std::string id);
    void SetTarget(const Object& target);
    void SetCallback(TweenEvent event, std::function<void()> fn);

    bool IgnoresTimeScale() const { return ignoreTimeScale; }
    bool HasId(int id) const { return hasIntId && intId == id; }
    bool HasId(const std::string& id) const { return !stringId.empty() && stringId == id; }
    // True while there is no target or the target is alive.
    bool TargetAlive() const;
    // The object the target is or belongs to (null when there is none or it is gone).
    const GameObject* TargetObject() const;

    // --- state ------------------------------------------------------------------------------
    bool IsKilled() const { return killed; }
    bool IsPlaying() const { return playing && !completed && !killed; }
    bool IsComplete() const { return completed; }
    bool IsStarted() const { return started; }
    bool IsNested() const { return parent != nullptr; }
    const std::shared_ptr<TweenLink>& Link() const { return link; }
    // Seconds played after the delay, loops included.
    double Elapsed() const;
    float Duration() const { return duration; }
    // All loops, delay excluded; infinite for infinite loops.
    double FullDuration() const;
    // Delay plus all loops: the room the tween takes in a sequence.
    double Span() const { return delay + FullDuration(); }
    int CompletedLoops() const { return completedLoops; }

    // --- driving (the manager, sequences and handles) ---------------------------------------
    // Moves the playhead of a top-level tween on by `seconds` if it is playing.
    void Advance(double seconds);
    // Moves the playhead to `position` seconds (delay included) and renders there.
    void Goto(double position);
    // Jumps to the end (the end of the current loop when loops are infinite) and completes.
    void ForceComplete();
    // Back to the beginning, playing, showing the start values (which are not read again).
    void Rewind();
    void SetPlaying(bool on);
    // Kills, first completing when asked and the target is alive. OnKill runs.
    void Kill(bool complete);
    // Kills without completing; `callbacks` = false on world teardown.
    void MarkKilled(bool callbacks);
    // A finished top-level tween with auto-kill on is killed here.
    void AutoKillIfDone();

    TweenManager* Manager() const { return manager; }
    Sequence* Parent() const { return parent; }

protected:
    // Reads the start value(s); called once, when the delay ends.
    virtual void Startup() = 0;
    // Renders loop `loop` at normalised time `t` of it (0 = its start, 1 = its end, before any
    // yoyo reversal). A zero-length tween is rendered at 1 when it plays and at 0 when rewound.
    virtual void Apply(int loop, double t) = 0;
    // Loop `nextLoop` is about to begin (sequences rewind their children).
    virtual void OnLoopBoundary(int /*nextLoop*/) {}
    // The playhead went back to the beginning (sequences rewind their children).
    virtual void OnRewound() {}
    virtual void OnKilled(bool /*callbacks*/) {}
    // Whether From() means anything for this kind of tween.
    virtual bool SupportsFrom() const { return true; }

    // Normalised time `t` of loop `loop`, with yoyo legs reversed.
    double Directed(int loop, double t) const { return loopType == LoopType::Yoyo && (loop & 1) ? 1.0 - t : t; }
    float Eased(float t) const { return curve ? curve(t) : easeFn(t); }
    // The share of the change already done by the loops before `loop` (Incremental only).
    float LoopBase(int loop) const { return loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f; }

    void Fire(TweenEvent event);
    void SetDurationInternal(float seconds) { duration = seconds; }
    bool Locked(const char* what) const;

    float duration;
    float delay = 0;
    int loops = 1;  // -1 = infinite
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool fromMode = false;

private:
    friend class TweenManager;
    friend class Sequence;

    std::shared_ptr<TweenLink> link;
    std::array<std::function<void()>, static_cast<size_t>(TweenEvent::Count)> callbacks;
    Easing::Function easeFn;
    EaseCurve curve;
    std::shared_ptr<Anchor> targetAnchor;
    const GameObject* targetObject = nullptr;
    std::string stringId;
    int intId = 0;
    bool hasIntId = false;

    double position = 0;
    int completedLoops = 0;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool playing = true;
    bool started = false;
    bool completed = false;
    bool killed = false;

    TweenManager* manager = nullptr;
    Sequence* parent = nullptr;
    size_t slot = 0;  // index in the manager's list while top-level
};

}  // namespace hideout
