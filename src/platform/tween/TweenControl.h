#pragma once
// What every tween handle can do: read the state, set the options, hang callbacks and control
// playback. Handles are weak: once the tween is killed (by Kill, by finishing with auto-kill on,
// by its target being destroyed, or with its world) the handle reads as inactive and every call on
// it does nothing. Setters return the handle for chaining:
//
//     tweens.Move(tr, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//
// A tween inside a sequence is played by the sequence: its options may be set until the sequence
// starts, but Pause, Play, Restart, Complete and Kill are refused (control the sequence).
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace hideout {

class Object;

template <class Self>
class TweenControl {
public:
    TweenControl() = default;
    explicit TweenControl(std::shared_ptr<TweenLink> l) : link(std::move(l)) {}

    // --- state (an inactive handle reads as not playing, not complete, zero) ----------------
    bool IsActive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    // Playing, its delay included; false once paused or complete.
    bool IsPlaying() const;
    // True once all loops have ended (a finished tween is only still active with auto-kill off).
    bool IsComplete() const;
    // Seconds played after the delay, loops included.
    float Elapsed() const;
    // One loop, or all of them (infinite for infinite loops); the delay is not included.
    float Duration(bool includeLoops = false) const;
    int CompletedLoops() const;

    // --- options (delay, loops, relative and From only before it starts) --------------------
    Self& SetEase(Ease ease);
    Self& SetEase(EaseCurve curve);
    Self& SetDelay(float seconds);
    // `count` loops (1 by default, -1 for infinite) of the given type.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: real (unscaled) time, goes on while the game is paused; false: game time (default).
    Self& SetUpdate(bool ignoreTimeScale);
    // Off: a finished tween stays (complete, not playing) for Restart, until killed.
    Self& SetAutoKill(bool on = true);
    // The end value is added to the start value read when the tween starts.
    Self& SetRelative(bool on = true);
    Self& SetId(int id);
    Self& SetId(std::string id);
    // A GameObject or Component: once it is destroyed the tween is killed without touching it.
    Self& SetTarget(const Object& target);

    // --- callbacks --------------------------------------------------------------------------
    Self& OnStart(std::function<void()> fn);         // once, when the delay ends
    Self& OnUpdate(std::function<void()> fn);        // every update, after the values are set
    Self& OnStepComplete(std::function<void()> fn);  // at the end of each loop
    Self& OnComplete(std::function<void()> fn);      // once, when all loops have ended
    Self& OnKill(std::function<void()> fn);          // when killed, however that happens

    // --- control ----------------------------------------------------------------------------
    Self& Pause();
    Self& Play();
    // From the beginning (delay included); start values already read are kept.
    Self& Restart();
    // Jumps to the end (infinite loops: the end of the current loop) and runs OnComplete.
    void Complete();
    // With `complete`, jumps to the end and runs OnComplete first; OnKill runs either way.
    void Kill(bool complete = false);

    const std::shared_ptr<TweenLink>& Link() const { return link; }

protected:
    Tween* Get() const { return link ? link->Target : nullptr; }
    Self& Me() { return static_cast<Self&>(*this); }
    // The tween, if it may be controlled directly (not inside a sequence).
    Tween* Controllable(const char* what) const;
    Self& Callback(TweenEvent event, std::function<void()> fn);

    std::shared_ptr<TweenLink> link;
};

class TweenHandle;
class SequenceHandle;
extern template class TweenControl<TweenHandle>;
extern template class TweenControl<SequenceHandle>;

}  // namespace hideout
