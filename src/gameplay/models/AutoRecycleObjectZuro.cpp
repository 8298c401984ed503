/*
 * Keys the pending return by RecycleCall, so OnEnable can cancel it before scheduling anew.
 */
#include "gameplay/models/AutoRecycleObjectZuro.h"

#include <algorithm>

namespace hideout {

void AutoRecycleObjectZuro::OnEnable() {
    CancelInvoke(RecycleCall);
    Invoke(RecycleCall, std::max(0.f, recycleTime), [this] { TurnOffObject(); });
}

}  // namespace hideout
