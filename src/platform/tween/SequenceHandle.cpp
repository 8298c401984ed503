/*
 * Forwards building calls to the sequence behind a weak handle, returning the handle each time so
 * calls can be chained. When the sequence is gone, a call does nothing and the chain goes on.
 * Adding a tween also moves its ownership from the manager to the sequence.
 */
#include "platform/tween/SequenceHandle.h"

#include "platform/core/Log.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

namespace hideout {

// The cast is unchecked, so this handle must only ever be linked to a Sequence.
Sequence* SequenceHandle::GetSequence() const { return static_cast<Sequence*>(Get()); }

SequenceHandle& SequenceHandle::Add(Where where, float atTime, const std::shared_ptr<TweenLink>& childLink) {
    Sequence* seq = GetSequence();
    if (!seq) return *this;
    Tween* child = childLink ? childLink->Target : nullptr;
    if (!child) {
        Log::Error("Sequence: cannot add: the tween is not active");
        return *this;
    }
    // Checked before the transfer, so a refused tween stays with its manager instead of being
    // taken out and lost.
    if (!seq->CanAdd(*child)) return *this;
    std::unique_ptr<Tween> owned = seq->Manager()->TakeForSequence(*child);
    if (!owned) return *this;
    switch (where) {
        case Where::Append:
            seq->Append(std::move(owned));
            break;
        case Where::Join:
            seq->Join(std::move(owned));
            break;
        // The only case that uses `atTime`; the other two take their place from the sequence.
        case Where::Insert:
            seq->Insert(atTime, std::move(owned));
            break;
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* seq = GetSequence()) seq->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (Sequence* seq = GetSequence()) seq->PrependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
    if (Sequence* seq = GetSequence()) seq->AppendCallback(std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atTime, std::function<void()> fn) {
    if (Sequence* seq = GetSequence()) seq->InsertCallback(atTime, std::move(fn));
    return *this;
}

}  // namespace hideout
