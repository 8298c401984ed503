#pragma once
// The one pending answer of an ad show operation (ShowFull, ShowAppOpen, ShowRewardedVideo).
//
// A show call puts its callback here (a call may come without one: it still counts as pending).
// The answer is given later (one frame after the decision) through a ticket taken when the
// answer was decided: if another call has replaced the pending one in the meantime, the old
// ticket answers nothing, so no callback is ever called twice or for another call's ad.
#include <cstdint>
#include <functional>
#include <utility>

namespace hideout {

template <class... Args>
class AdCallbackSlot {
public:
    using Fn = std::function<void(Args...)>;

    // Makes `fn` the pending call. Returns the call it replaced if that one had not been answered
    // yet (with `wasPending` true), so the caller can still answer it.
    Fn Replace(Fn fn, bool& wasPending) {
        wasPending = pending;
        Fn old = std::exchange(callback, std::move(fn));
        pending = true;
        ++ticket;
        return wasPending ? old : Fn();
    }
    bool Pending() const { return pending; }
    // Identifies the pending call; changes with every Replace.
    uint64_t Ticket() const { return ticket; }
    // Answers the pending call if it is still the one of `forTicket`; true when it did.
    bool Answer(uint64_t forTicket, Args... args) {
        if (!pending || forTicket != ticket) return false;
        Fn fn = std::exchange(callback, Fn());
        pending = false;
        if (fn) fn(args...);
        return true;
    }
    // Answers the pending call, whichever it is (the immediate answers of ShowRewardedVideo and
    // ShowAppOpen); true when there was one.
    bool AnswerNow(Args... args) { return Answer(ticket, args...); }

private:
    Fn callback;
    bool pending = false;
    uint64_t ticket = 0;
};

}  // namespace hideout
