#pragma once
// Single-instance managers: `Ins` is set when the component wakes; a later duplicate destroys its
// own object. Call ClaimInstance at the top of Awake and ReleaseInstance in OnDestroy:
//
//     void Awake() override { if (!ClaimInstance(Ins, this, true)) return; ... }
//     void OnDestroy() override { ReleaseInstance(Ins, this); }
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hideout {

// Returns false (and destroys the duplicate's object) when another instance is alive.
// `persistent` keeps the object across scene loads.
template <class T>
bool ClaimInstance(T*& ins, T* self, bool persistent = false) {
    if (ins && ins != self && !ins->IsDestroyed()) {
        self->GetWorld().Destroy(&self->GetGameObject());
        return false;
    }
    ins = self;
    if (persistent) self->GetWorld().DontDestroyOnLoad(&self->GetGameObject());
    return true;
}

template <class T>
void ReleaseInstance(T*& ins, const T* self) {
    if (ins == self) ins = nullptr;
}

}  // namespace hideout
