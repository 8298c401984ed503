#pragma once
// Base of everything the object pool hands out. An instance is free while its own active flag is
// off (a child of the pool manager's object, at local position zero) and in use while it is on.
//
// What a pooled class must do: put its initialisation for being taken in its own set-up call,
// which the taker makes right after PoolManagerZuro::GetPoolObject (instances are reused, so
// construction runs once); leave the pool only through TurnOffObject (or by being made
// inactive); expect its OnEnable inside GetPoolObject, before the taker has positioned it.
//
// Returning an object kills the tweens and cancels the scheduled calls that it and its parts own
// (a death fade must not outlive a RecycleAll and return an instance handed to someone else).
// Pooled objects nested below it (a model under its bot) are left to their own owner.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hideout {

class PoolManagerZuro;

class PoolableObjectControllerZuro : public Component {
public:
    PoolableObjectControllerZuro() = default;
    PoolableObjectControllerZuro(const PoolableObjectControllerZuro& other) = default;

    // Returns the object to its pool: inactive, a child of the pool manager's object again, at
    // local position zero, its tweens and scheduled calls gone. Nothing happens on a free
    // instance (RecycleAll calls it on every instance). Overrides do their own clean-up first
    // and then call this; they start with `if (IsFree()) return;`.
    virtual void TurnOffObject();

    // Free: its own active flag is off, so the pool may hand it out.
    bool IsFree() const;
    // The manager that made it (none for an object made outside a pool).
    PoolManagerZuro* Pool() const;

private:
    friend class PoolManagerZuro;
    // Kills the tweens and cancels the calls owned by this object's subtree, stopping at nested
    // pooled objects.
    void ForgetScheduledWork();

    Handle<PoolManagerZuro> pool;
};

}  // namespace hideout
