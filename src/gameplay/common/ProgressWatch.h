#pragma once
// Whether a bot makes progress towards where it is heading, for the state dump and the sims'
// check that no bot stands stuck with a target. Each frame the bot says whether it has a target
// and where (Watch). It makes progress when it gets Nearer metres nearer to that point than at the
// last mark or moves Moved metres from the mark (a chase that circles its prey, a detour round a
// wall); a new target (another key) sets a new mark. StuckSeconds() is how long it has gone
// without, LongestStuckSeconds() the longest such stretch since the last Reset(true). A bot that
// stands on purpose (holding a spot, striking, stunned) has no target.
#include <cstdint>

#include "platform/core/MathTypes.h"

namespace hideout {

class ProgressWatch {
public:
    static constexpr float Nearer = 0.3f;  // metres nearer the target
    static constexpr float Moved = 1.f;    // metres from the last mark

    // `now` in seconds of game time; `key` changes when the target does.
    void Watch(double now, const Vector3& here, bool hasTarget, const Vector3& target, int64_t key);
    // No target now; with `all`, the longest stretch is forgotten too (a new life).
    void Reset(bool all = false);

    float StuckSeconds() const { return stuckSeconds; }
    float LongestStuckSeconds() const { return longestStuck; }
    // Where the bot was heading the last time it had a target.
    const Vector3& Target() const { return target; }

private:
    bool hasMark = false;
    double markTime = 0;
    Vector3 markPos{0.f};
    float markDistance = 0.f;
    int64_t markKey = 0;
    float stuckSeconds = 0.f;
    float longestStuck = 0.f;
    Vector3 target{0.f};
};

}  // namespace hideout
