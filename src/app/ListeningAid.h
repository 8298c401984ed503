#pragma once
// `hideout --sounds`: plays every sound effect in turn, then each music track for a while, and
// ends the run — for listening to the synthesised sounds. The run has no other end (headless it
// is not cut at the default 10 s): the aid ends it when the last track is done, and, should the
// sound service never come or the audition outlast its known length by far, with an error.
#include "platform/core/Component.h"

namespace hideout {

class ListeningAid : public Component {
public:
    // Real seconds to wait for the sound service, and the slack over the audition's length.
    static constexpr double GraceSeconds = 10.0;

    void Update() override;
    // The audition's length in real seconds, known once it started (0 before).
    double LengthSeconds() const { return length; }

private:
    bool started = false;
    double startedAt = 0;
    double length = 0;
};

}  // namespace hideout
