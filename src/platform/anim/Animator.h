#pragma once
// Plays an AnimatorController on a model: moves the model's named parts (children of the
// animator's object, found by name at any depth) and raises the clips' events.
//
// Every frame (Animation phase) it takes the transitions whose conditions hold, advances each
// layer's state by game time x Speed (x the state's own speed), crossfades, writes the pose and
// then delivers the events of that frame: first to the Events list, then to every
// AnimationEventListener component on its object. Handlers may set parameters, change layer
// weights, or disable or destroy the animator.
//
// Parameters: triggers stay set until a transition that tests them is taken (ResetTrigger
// clears one by hand). Misuse (an unknown name, the wrong type) writes an error line and
// changes nothing.
//
// Enabling the animator (taking a pooled model) starts every layer in its default state with
// default parameters. Leaving a state early, disabling the animator, changing its controller or
// resetting it delivers the pending DeliverOnInterrupt events of the states it was playing.
//
// Parts keep the local pose they had when the animator first bound to them as their rest pose;
// clip values are offsets from it. Only the channels some clip of the controller moves are
// written; parts the model lacks are skipped (MissingParts lists them).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace hideout {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller(std::move(controller)) {}
    // Copies the controller and settings; parameters, playback and parts start fresh in the copy.
    Animator(const Animator& other);

    // Playback speed multiplier (0 freezes, 2 doubles); negative counts as 0.
    float Speed = 1.f;
    // Plays on real time (previews on a paused screen).
    bool UnscaledTime = false;
    // Every clip event, raised before the listeners on the object.
    hideout::Event<const std::string&> Events;

    void SetController(std::shared_ptr<const AnimatorController> c);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    // --- parameters ---------------------------------------------------------------------
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;

    // --- layers -------------------------------------------------------------------------
    int LayerCount() const { return static_cast<int>(layers.size()); }
    int GetLayerIndex(const std::string& name) const;
    // Clamped to [0, 1].
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // --- playback -----------------------------------------------------------------------
    // Name of the state playing on a layer ("" without a controller).
    const std::string& CurrentState(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;
    // Played fraction of the current state's clip, loops included (1.5 = halfway through the second loop).
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Advances by `seconds` of game time (the Animation phase calls it); Speed applies.
    void Advance(float seconds);
    // Every layer back to its default state and every parameter to its default.
    void ResetState();
    // Finds the parts again and takes their current local pose as the rest pose (after the
    // model was rebuilt or re-dressed with other parts).
    void Rebind();
    int BoundParts() const;
    const std::vector<std::string>& MissingParts() const { return missing; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct PartPose {
        Vector3 Position{0.f};
        Quaternion Rotation = math::Identity;
        Vector3 Scale{1.f};
    };
    using Weights = std::array<float, 3>;
    struct Playback {
        int State = 0;
        float Time = 0;  // inside the current loop
        int Loops = 0;
        size_t NextEvent = 0;
    };
    struct LayerRun {
        Playback Current;
        float Weight = 1.f;
        bool Fading = false;
        float FadeTime = 0, FadeDuration = 0;
        std::vector<PartPose> From, Out;
        std::vector<Weights> FromWeights, OutWeights;
    };
    struct Part {
        Handle<GameObject> Object;
        PartPose Rest;
    };

    bool Ready() const { return controller && controller->Compiled() && !layers.empty(); }
    int Param(const std::string& name, ParameterType type, const char* call) const;
    void Bind();
    void Restart();
    const AnimatorController::State& StateOf(int layer, const Playback& p) const;
    float Normalized(int layer, const Playback& p) const;
    bool Holds(int layer, const AnimatorController::Transition& t) const;
    void EvaluateTransitions(int layer);
    void Enter(int layer, int state, float fade);
    void Play(int layer, Playback& p, float seconds);
    void DeliverPending(int layer, Playback& p);
    void Sample(int layer, const Playback& p, std::vector<PartPose>& out, std::vector<Weights>& w) const;
    void ComposeAndWrite();
    void Dispatch();

    std::shared_ptr<const AnimatorController> controller;
    std::vector<float> values;
    std::vector<LayerRun> layers;
    std::vector<Part> parts;
    std::vector<std::string> missing;
    std::vector<PartPose> scratch, pose;
    std::vector<Weights> scratchWeights;
    std::vector<std::string> pendingEvents;
    bool bound = false;
    bool dispatching = false;
    int registryIndex = -1;
};

}  // namespace hideout
