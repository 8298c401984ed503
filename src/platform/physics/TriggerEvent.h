#pragma once
// Internal: one trigger call to deliver: OnTriggerEnter or OnTriggerExit(Other) on the
// components of Self's object.
namespace hideout {

class Collider;

struct TriggerEvent {
    bool Enter;
    Collider* Self;
    Collider* Other;
};

}  // namespace hideout
