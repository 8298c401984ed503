/*
 * Collects the shared description of what animators play and turns its names into indices once.
 * The building calls only record data, with transitions and default states kept by name in side
 * lists. The first call of Layers, Parts or PartChannels runs Compile, which numbers the parts,
 * fills the layer masks, picks the default states and files the valid transitions under their
 * source state or the layer's any-state list. After that, building calls are logged and ignored.
 * Lookups of parameters, layers and states do not start compiling.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hideout {

// Returns true while building is allowed. Compile runs once, so anything added later would stay
// unresolved, for example a state without its CurvePart.
bool AnimatorController::CheckBuilding(const char* what) const {
    if (!compiled) return true;
    Log::Error("AnimatorController '{}': {} after it was first used is refused", name, what);
    return false;
}

void AnimatorController::AddParameter(std::string n, ParameterType type, float defaultValue) {
    if (!CheckBuilding("adding a parameter")) return;
    if (ParameterIndex(n) >= 0) {
        Log::Error("AnimatorController '{}': parameter '{}' already exists", name, n);
        return;
    }
    parameters.push_back({std::move(n), type, defaultValue});
}

// Grows defaultStates together with layers, since both are read with the same index. A refused
// call returns -1, which AddState and SetDefaultState reject as no layer.
int AnimatorController::AddLayer(std::string n, float defaultWeight, std::vector<std::string> mask) {
    if (!CheckBuilding("adding a layer")) return -1;
    Layer l;
    l.Name = std::move(n);
    l.DefaultWeight = std::clamp(defaultWeight, 0.f, 1.f);
    l.Mask = std::move(mask);
    layers.push_back(std::move(l));
    defaultStates.emplace_back();
    return static_cast<int>(layers.size()) - 1;
}

void AnimatorController::AddState(int layer, std::string n, std::shared_ptr<const AnimationClip> clip, float speed) {
    if (!CheckBuilding("adding a state")) return;
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        Log::Error("AnimatorController '{}': no layer {} for state '{}'", name, layer, n);
        return;
    }
    State s;
    s.Name = std::move(n);
    s.Clip = std::move(clip);
    s.Speed = speed;
    layers[static_cast<size_t>(layer)].States.push_back(std::move(s));
}

// The layer and the names are checked in Compile, so a transition may be added before the states
// and parameters it refers to. pending and pendingLayer share one index.
void AnimatorController::AddTransition(int layer, AnimatorTransition t) {
    if (!CheckBuilding("adding a transition")) return;
    pending.push_back(std::move(t));
    pendingLayer.push_back(layer);
}

void AnimatorController::SetDefaultState(int layer, const std::string& state) {
    if (!CheckBuilding("changing a default state")) return;
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        Log::Error("AnimatorController '{}': no layer {}", name, layer);
        return;
    }
    defaultStates[static_cast<size_t>(layer)] = state;
}

int AnimatorController::ParameterIndex(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].Name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::LayerIndex(const std::string& n) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].Name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(int layer, const std::string& state) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].States;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].Name == state) return static_cast<int>(i);
    return -1;
}

const std::vector<AnimatorController::Layer>& AnimatorController::Layers() const {
    Compile();
    return layers;
}

const std::vector<std::string>& AnimatorController::Parts() const {
    Compile();
    return parts;
}

const std::vector<std::array<bool, 3>>& AnimatorController::PartChannels() const {
    Compile();
    return partChannels;
}

void AnimatorController::Compile() const {
    if (compiled) return;
    // Stays set whatever errors are found below, so they are logged once and not on every access.
    compiled = true;
    // Gives a part's index, adding the part with no channels when it is new. parts and
    // partChannels grow together, so one index serves both.
    auto partIndex = [this](const std::string& part) {
        auto it = std::find(parts.begin(), parts.end(), part);
        if (it != parts.end()) return static_cast<int>(it - parts.begin());
        parts.push_back(part);
        partChannels.push_back({false, false, false});
        return static_cast<int>(parts.size()) - 1;
    };
    for (size_t li = 0; li < layers.size(); ++li) {
        Layer& layer = layers[li];
        for (State& s : layer.States) {
            s.CurvePart.clear();
            if (!s.Clip) continue;
            for (const ClipCurve& c : s.Clip->Curves()) {
                const int p = partIndex(c.Part);
                // Keeps the order of the clip's curves: curve i moves parts[CurvePart[i]].
                s.CurvePart.push_back(p);
                partChannels[static_cast<size_t>(p)][static_cast<size_t>(c.Target)] = true;
            }
        }
        // Mask names get an index even if no clip moves them, so the search in the mask pass
        // always finds them. Their channels then stay false.
        for (const std::string& m : layer.Mask) partIndex(m);
        if (layer.States.empty()) {
            Log::Error("AnimatorController '{}': layer '{}' has no states; it stays empty", name, layer.Name);
            // Guarantees at least one state, so DefaultState is always a valid index.
            layer.States.push_back(State{"Empty", nullptr, 1.f, {}, {}});
        }
        const std::string& def = defaultStates[li];
        // No name means state 0. An unknown name gives -1, which is logged and then raised to 0.
        const int d = def.empty() ? 0 : StateIndex(static_cast<int>(li), def);
        if (d < 0) Log::Error("AnimatorController '{}': no default state '{}'", name, def);
        layer.DefaultState = std::max(0, d);
    }
    // A separate pass, because the part list is complete only after every layer was scanned. With
    // parts Body, ArmL, ArmR and a mask of both arms, PartMask is 0, 1, 1; with no mask it is 1,
    // 1, 1.
    for (Layer& layer : layers) {
        layer.PartMask.assign(parts.size(), layer.Mask.empty() ? 1.f : 0.f);
        for (const std::string& m : layer.Mask)
            layer.PartMask[static_cast<size_t>(std::find(parts.begin(), parts.end(), m) - parts.begin())] = 1.f;
    }
    // Appending in the order of adding keeps that order within each list, and it decides which
    // transition is tried first.
    for (size_t i = 0; i < pending.size(); ++i) {
        const AnimatorTransition& t = pending[i];
        const int li = pendingLayer[i];
        const std::string where = "AnimatorController '" + name + "': transition " + t.From + " -> " + t.To;
        if (li < 0 || li >= static_cast<int>(layers.size())) {
            Log::Error("{}: no layer {}", where, li);
            continue;
        }
        const int to = StateIndex(li, t.To);
        const bool any = t.From == AnyState;
        const int from = any ? -1 : StateIndex(li, t.From);
        if (to < 0 || (!any && from < 0)) {
            Log::Error(where + ": unknown state");
            continue;
        }
        Transition c{to, {}, std::max(0.f, t.Duration), t.HasExitTime, t.ExitTime, t.Self};
        bool ok = true;
        for (const AnimatorCondition& cond : t.Conditions) {
            const int p = ParameterIndex(cond.Parameter);
            // One unknown parameter drops the whole transition, as without that condition it could
            // be taken too easily.
            if (p < 0) {
                Log::Error("{}: no parameter '{}'", where, cond.Parameter);
                ok = false;
                break;
            }
            c.Conditions.push_back({p, cond.Mode, cond.Threshold});
        }
        if (!ok) continue;
        Layer& layer = layers[static_cast<size_t>(li)];
        if (any)
            layer.Any.push_back(std::move(c));
        else
            layer.States[static_cast<size_t>(from)].Out.push_back(std::move(c));
    }
}

}  // namespace hideout
