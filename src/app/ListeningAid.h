#pragma once
// `hideout --sounds`: plays every sound effect in turn, then each music track for a while, and
// ends the run — for listening to the synthesised sounds.
#include "platform/core/Component.h"

namespace hideout {

class ListeningAid : public Component {
public:
    void Update() override;

private:
    bool started = false;
};

}  // namespace hideout
