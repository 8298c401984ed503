/*
 * Makes a routine's wait condition from a shared link that the condition co-owns, so the handle
 * may go away meanwhile.
 */
#include "platform/tween/WaitForTween.h"

namespace hideout {

WaitForTween::WaitForTween(std::shared_ptr<TweenLink> link)
    : WaitUntil([link = std::move(link)] { return !link || !link->Target || link->Target->IsComplete(); }) {}

}  // namespace hideout
