#pragma once
// A timeline of tweens and callbacks that plays as one tween: it has its own delay, loops, update
// mode, callbacks, target and kill. The tweens in it are owned by it and never run on their own.
//
// Each child sits at a start time on the sequence's timeline and takes up its Span() (its delay
// plus all its loops). Children are rendered in order of start time (insertion order among equal
// starts) when the timeline moves forward, and in the reverse order when it moves back, so two
// children one after the other on the same property hand over cleanly either way.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace hideout {

class Sequence : public Tween {
public:
    Sequence();

    // Each returns false, after an error line, when the child cannot be added.
    bool Append(std::unique_ptr<Tween> child);
    bool Join(std::unique_ptr<Tween> child);
    bool Insert(double atTime, std::unique_ptr<Tween> child);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    bool AppendCallback(std::function<void()> fn);
    bool InsertCallback(double atTime, std::function<void()> fn);

    // Whether `child` may be added here now; logs why not.
    bool CanAdd(const Tween& child) const;
    // Not once it has started or has been put inside another sequence; logs why not.
    bool CanChange(const char* what) const;
    // Kills the nested tweens whose target is one of `objects`; returns how many.
    int KillNestedOf(const std::vector<const GameObject*>& objects, bool complete);

protected:
    void Startup() override;
    void Apply(int loop, double local) override;
    void OnLoopBoundary(int nextLoop) override;
    void OnRewound() override;
    void OnKilled(bool callbacks) override;
    bool SupportsFrom() const override { return false; }

private:
    struct Child {
        double Start = 0;
        std::unique_ptr<Tween> Nested;  // or a callback
        std::function<void()> Callback;
        bool Done = false;   // rendered to its end on the way forward
        bool Fired = false;  // callbacks: ran in this pass over the timeline
    };

    bool Place(double atTime, std::unique_ptr<Tween> child);
    void RenderChildren(double to);
    void ResetFlags();

    std::vector<Child> children;
    double length = 0;     // the timeline's end
    double lastStart = 0;  // where Join puts the next child
    double playhead = 0;   // where the children were last rendered
};

}  // namespace hideout
