#pragma once
// The description of what an Animator can play: parameters, layers, states and transitions.
// Built once (in code or from data), shared by every animator of a body style; an animator only
// keeps its own parameter values and playback.
//
// Layers are evaluated in order: layer 0 is the base pose, each later layer overrides the parts
// in its mask (all parts when the mask is empty), blended by the layer's weight. A state without
// a clip is empty: the layer then leaves the pose to the layers below (an attack layer that is
// idle between strikes).
//
// Transitions leave a state (or any state, From = AnyState) when all their conditions hold and,
// with an exit time, once the state has played that much of its clip (1 = its end). Triggers in
// the conditions are consumed when the transition is taken; until then they stay set. Any-state
// transitions are checked first, then the current state's, in the order they were added; one
// transition a layer a frame. The pose crossfades from where it was over Duration seconds.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace hideout {

enum class ParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string Name;
    ParameterType Type = ParameterType::Trigger;
    float Default = 0;
};

enum class ConditionMode {
    If,        // trigger set / bool true
    IfNot,     // bool false
    Equals,    // int equals the threshold
    NotEqual,  // int differs
    Greater,   // int or float above the threshold
    Less,      // int or float below
};

struct AnimatorCondition {
    std::string Parameter;
    ConditionMode Mode = ConditionMode::If;
    float Threshold = 0;

    static AnimatorCondition Trigger(std::string name) { return {std::move(name), ConditionMode::If, 0}; }
    static AnimatorCondition IntEquals(std::string name, int v) {
        return {std::move(name), ConditionMode::Equals, static_cast<float>(v)};
    }
};

// What a transition does when its target is the state already playing (any-state transitions).
enum class SelfTransition {
    Ignore,   // not taken: its triggers stay set
    Consume,  // taken without effect: its triggers are consumed, the state plays on
    Restart,  // the state starts again from the beginning (its pending end events are delivered)
};

struct AnimatorTransition {
    std::string From;  // a state name, or AnimatorController::AnyState
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    float Duration = 0.15f;  // crossfade, seconds of animator time
    bool HasExitTime = false;
    float ExitTime = 1.f;  // played fraction of the source clip (loops count: 2 = twice)
    SelfTransition Self = SelfTransition::Ignore;
};

class AnimatorController {
public:
    static constexpr const char* AnyState = "*";

    explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}
    static std::shared_ptr<AnimatorController> Create(std::string name) {
        return std::make_shared<AnimatorController>(std::move(name));
    }
    const std::string& Name() const { return name; }

    // --- building (before the controller is first used) ----------------------------------
    void AddParameter(std::string name, ParameterType type, float defaultValue = 0);
    // Returns the layer's index. Mask: part names this layer may move (empty: all).
    int AddLayer(std::string name, float defaultWeight = 1.f, std::vector<std::string> mask = {});
    // The first state added to a layer is its default state. Null clip: an empty state.
    void AddState(int layer, std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.f);
    void AddTransition(int layer, AnimatorTransition transition);
    void SetDefaultState(int layer, const std::string& state);

    // --- compiled form (built on first use; further building is refused) -----------------
    struct Condition {
        int Parameter;
        ConditionMode Mode;
        float Threshold;
    };
    struct Transition {
        int To;
        std::vector<Condition> Conditions;
        float Duration;
        bool HasExitTime;
        float ExitTime;
        SelfTransition Self;
    };
    struct State {
        std::string Name;
        std::shared_ptr<const AnimationClip> Clip;
        float Speed = 1.f;
        std::vector<int> CurvePart;  // part index per clip curve
        std::vector<Transition> Out;
    };
    struct Layer {
        std::string Name;
        float DefaultWeight = 1.f;
        int DefaultState = 0;
        std::vector<std::string> Mask;
        std::vector<State> States;
        std::vector<Transition> Any;
        std::vector<float> PartMask;  // 1 or 0 per part
    };

    // Resolves names, lists the parts the clips move and checks the whole; problems are logged
    // and the offending transition or condition left out. Runs once.
    void Compile() const;
    bool Compiled() const { return compiled; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    int ParameterIndex(const std::string& name) const;
    const std::vector<Layer>& Layers() const;
    int LayerIndex(const std::string& name) const;
    int StateIndex(int layer, const std::string& state) const;
    // Every part some clip moves, and per part which channels (Position, Rotation, Scale).
    const std::vector<std::string>& Parts() const;
    const std::vector<std::array<bool, 3>>& PartChannels() const;

private:
    bool CheckBuilding(const char* what) const;

    std::string name;
    std::vector<AnimatorParameter> parameters;
    mutable std::vector<Layer> layers;
    std::vector<AnimatorTransition> pending;
    std::vector<int> pendingLayer;
    std::vector<std::string> defaultStates;  // per layer, "" = first state
    mutable std::vector<std::string> parts;
    mutable std::vector<std::array<bool, 3>> partChannels;
    mutable bool compiled = false;
};

}  // namespace hideout
