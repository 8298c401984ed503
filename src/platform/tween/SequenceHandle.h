#pragma once
// The game's weak handle to a sequence. Tweens added to it leave the manager and are played by the
// sequence only; add them before the sequence starts (right after building them).
//
//     auto seq = tweens.CreateSequence();
//     seq.Append(tweens.Move(tr, up, 0.3f)).Join(tweens.Scale(tr, 1.2f, 0.3f))
//        .AppendInterval(0.5f).Append(tweens.Move(tr, down, 0.3f)).AppendCallback([] { ... });
#include <functional>

#include "platform/tween/TweenControl.h"

namespace hideout {

class Sequence;

class SequenceHandle : public TweenControl<SequenceHandle> {
public:
    using TweenControl::TweenControl;

    // After everything already in it.
    template <class H>
    SequenceHandle& Append(const TweenControl<H>& tween) {
        return Add(Where::Append, 0, tween.Link());
    }
    // At the same time as the tween added last.
    template <class H>
    SequenceHandle& Join(const TweenControl<H>& tween) {
        return Add(Where::Join, 0, tween.Link());
    }
    // At `atTime` seconds into the sequence; the sequence grows to fit.
    template <class H>
    SequenceHandle& Insert(float atTime, const TweenControl<H>& tween) {
        return Add(Where::Insert, atTime, tween.Link());
    }
    SequenceHandle& AppendInterval(float seconds);
    // Pushes everything in it `seconds` later.
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> fn);
    SequenceHandle& InsertCallback(float atTime, std::function<void()> fn);

private:
    enum class Where { Append, Join, Insert };
    SequenceHandle& Add(Where where, float atTime, const std::shared_ptr<TweenLink>& child);
    Sequence* GetSequence() const;
};

}  // namespace hideout
