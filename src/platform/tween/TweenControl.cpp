/*
 * Forwards handle calls to the tween behind the shared link and does nothing when that link is
 * empty. Queries then give defaults, and setters return the handle whatever happened, so a chain
 * carries on. Options go through Get and leave it to the tween to refuse late changes; playback
 * control goes through Controllable, which also turns away tweens inside a sequence. The member
 * templates are compiled here for the two handle types.
 */
#include "platform/tween/TweenControl.h"

#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

// --- state --------------------------------------------------------------------------------------

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    const Tween* t = Get();
    return t && t->IsPlaying();
}

template <class Self>
bool TweenControl<Self>::IsComplete() const {
    const Tween* t = Get();
    return t && t->IsComplete();
}

template <class Self>
float TweenControl<Self>::Elapsed() const {
    const Tween* t = Get();
    return t ? static_cast<float>(t->Elapsed()) : 0.f;
}

template <class Self>
float TweenControl<Self>::Duration(bool includeLoops) const {
    const Tween* t = Get();
    if (!t) return 0.f;
    // Infinity survives the cast to float, so endless loops still read as infinite.
    return includeLoops ? static_cast<float>(t->FullDuration()) : t->Duration();
}

template <class Self>
int TweenControl<Self>::CompletedLoops() const {
    const Tween* t = Get();
    return t ? t->CompletedLoops() : 0;
}

// --- options ------------------------------------------------------------------------------------

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease) {
    if (Tween* t = Get()) t->SetEase(ease);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetEase(EaseCurve curve) {
    if (Tween* t = Get()) t->SetEase(std::move(curve));
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
    // The false result of a refused option is dropped: the tween has already logged why, and the
    // chain continues.
    if (Tween* t = Get()) t->SetDelay(seconds);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetLoops(int count, LoopType type) {
    if (Tween* t = Get()) t->SetLoops(count, type);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetUpdate(bool ignoreTimeScale) {
    if (Tween* t = Get()) t->SetIgnoreTimeScale(ignoreTimeScale);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetAutoKill(bool on) {
    if (Tween* t = Get()) t->SetAutoKill(on);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetRelative(bool on) {
    if (Tween* t = Get()) t->SetRelative(on);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetId(int id) {
    if (Tween* t = Get()) t->SetId(id);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetId(std::string id) {
    if (Tween* t = Get()) t->SetId(std::move(id));
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetTarget(const Object& target) {
    if (Tween* t = Get()) t->SetTarget(target);
    return Me();
}

// --- callbacks ----------------------------------------------------------------------------------

template <class Self>
Self& TweenControl<Self>::Callback(TweenEvent event, std::function<void()> fn) {
    // Each event has one slot, so a second call replaces the first callback and an empty function
    // removes it. On an inactive handle `fn` is discarded without running, even for OnKill.
    if (Tween* t = Get()) t->SetCallback(event, std::move(fn));
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnStart(std::function<void()> fn) {
    return Callback(TweenEvent::Start, std::move(fn));
}

template <class Self>
Self& TweenControl<Self>::OnUpdate(std::function<void()> fn) {
    return Callback(TweenEvent::Update, std::move(fn));
}

template <class Self>
Self& TweenControl<Self>::OnStepComplete(std::function<void()> fn) {
    return Callback(TweenEvent::StepComplete, std::move(fn));
}

template <class Self>
Self& TweenControl<Self>::OnComplete(std::function<void()> fn) {
    return Callback(TweenEvent::Complete, std::move(fn));
}

template <class Self>
Self& TweenControl<Self>::OnKill(std::function<void()> fn) {
    return Callback(TweenEvent::Kill, std::move(fn));
}

// --- control ------------------------------------------------------------------------------------

template <class Self>
Tween* TweenControl<Self>::Controllable(const char* what) const {
    // An inactive handle gives null without a log line; only nesting is reported. `what` starts
    // the message, as in "cannot pause a tween inside a sequence".
    Tween* t = Get();
    if (t && t->IsNested()) {
        Log::Error(std::string("Tween: ") + what + " a tween inside a sequence; control the sequence instead");
        return nullptr;
    }
    return t;
}

template <class Self>
Self& TweenControl<Self>::Pause() {
    if (Tween* t = Controllable("cannot pause")) t->SetPlaying(false);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::Play() {
    // This does not revive a finished tween, because Advance also stops on `completed`; Restart
    // clears that flag.
    if (Tween* t = Controllable("cannot play")) t->SetPlaying(true);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::Restart() {
    // Rewind also sets `playing`, so a paused tween runs again.
    if (Tween* t = Controllable("cannot restart")) t->Rewind();
    return Me();
}

template <class Self>
void TweenControl<Self>::Complete() {
    Tween* t = Controllable("cannot complete");
    // A target can be gone before the manager's next pass notices; completing then would render
    // onto a destroyed object.
    if (!t || !t->TargetAlive()) return;
    t->ForceComplete();
    // Killing here rather than on the next pass makes the handle inactive as soon as this returns.
    t->AutoKillIfDone();
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) {
    // Tween::Kill checks the target itself before completing, so no test is needed here.
    if (Tween* t = Controllable("cannot kill")) t->Kill(complete);
}

// These match the extern declarations in the header; another handle type needs its own pair, or
// its calls will not link.
template class TweenControl<TweenHandle>;
template class TweenControl<SequenceHandle>;

}  // namespace hideout
