/*
 * Runs a controller's layered state machines and poses the named objects below this one. Each
 * Advance picks transitions, moves every layer's playback on, blends the layers over the parts'
 * rest pose, writes the transforms and only then delivers clip events. Events are queued in
 * pendingEvents wherever they arise and leave through Dispatch, so handlers run once the internal
 * state is settled. Restart sizes the parameter values, layers and per-part buffers, so it must
 * have run, normally through enabling, before parameters can be set. All per-part arrays share the
 * index order of the controller's part list.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationEventListener.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace hideout {

namespace {

// CurrentState returns a reference, so the answer for no state must outlive the call.
const std::string kNone;

// First object named `name` below `t` (depth first, inactive ones included).
GameObject* FindPart(const Transform& t, const std::string& name) {
    // All direct children are compared before any is descended into, so a child with the name wins
    // over a deeper match under an earlier sibling. The object itself is not considered.
    for (const Transform* c : t.Children())
        if (c->GetGameObject().Name() == name) return &c->GetGameObject();
    for (const Transform* c : t.Children())
        if (GameObject* g = FindPart(*c, name)) return g;
    return nullptr;
}

// Eases a fade in and out: 0.25 becomes 0.0625 × 2.5 = 0.15625, while 0, 0.5 and 1 stay put.
float Smooth(float t) { return t * t * (3.f - 2.f * t); }

}  // namespace

// Copies settings and the shared controller but no playback or part handles, as those would refer
// to the source's children; the copy binds its own when it starts.
Animator::Animator(const Animator& o)
    : Component(o), Speed(o.Speed), UnscaledTime(o.UnscaledTime), controller(o.controller) {}

// --- set-up ------------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    // Setting the same controller again leaves playback running undisturbed.
    if (c == controller) return;
    // Must happen before the controller is replaced, because the layers' state indices are looked
    // up in the old one.
    if (Ready())
        for (int l = 0; l < LayerCount(); ++l) DeliverPending(l, layers[static_cast<size_t>(l)].Current);
    controller = std::move(c);
    layers.clear();
    bound = false;
    // While inactive nothing is started; OnEnable does it later.
    if (IsActiveAndEnabled()) Restart();
    Dispatch();
}

// Finds each part and records its present local transform as the rest pose that clip offsets build
// on. The parts must therefore stand at rest when this runs, or whatever pose they have becomes
// the new base.
void Animator::Bind() {
    parts.clear();
    missing.clear();
    if (!controller) return;
    controller->Compile();
    for (const std::string& name : controller->Parts()) {
        Part p;
        if (GameObject* g = FindPart(GetTransform(), name)) {
            p.Object = g;
            const Transform& t = g->transform;
            p.Rest = {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
        } else {
            missing.push_back(name);
        }
        // A missing part still takes its slot, with an empty handle, because curves and layer
        // masks address parts by index.
        parts.push_back(p);
    }
    bound = true;
}

// Use after the child objects have changed. Playback starts over too, since the buffers are sized
// by the part list.
void Animator::Rebind() {
    bound = false;
    if (controller) Restart();
}

int Animator::BoundParts() const {
    return static_cast<int>(std::count_if(parts.begin(), parts.end(), [](const Part& p) { return bool(p.Object); }));
}

// Fresh playback: default states and parameters; parts bound on first use.
void Animator::Restart() {
    if (!controller) return;
    // Binding once and not on each restart keeps a body switched off in mid-pose from having that
    // pose recorded as its rest.
    if (!bound) Bind();
    const auto& params = controller->Parameters();
    values.resize(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        values[i] = params[i].Type == ParameterType::Trigger ? 0.f : params[i].Default;
    const size_t n = parts.size();
    const auto& defs = controller->Layers();
    layers.assign(defs.size(), LayerRun{});
    for (size_t l = 0; l < defs.size(); ++l) {
        LayerRun& run = layers[l];
        run.Weight = defs[l].DefaultWeight;
        run.Current = Playback{defs[l].DefaultState, 0.f, 0, 0};
        // Rest pose with zero weights: transitions are evaluated before the first sampling, so a
        // fade begun in the first frame already copies this as its starting point.
        run.Out.resize(n);
        run.OutWeights.assign(n, Weights{0, 0, 0});
        for (size_t p = 0; p < n; ++p) run.Out[p] = parts[p].Rest;
    }
    // Sized here because Sample and ComposeAndWrite write to these by index and never grow them.
    scratch.resize(n);
    scratchWeights.resize(n);
    pose.resize(n);
}

// Interrupted events are queued first, then playback restarts, and handlers run last, so they see
// the default states.
void Animator::ResetState() {
    if (Ready())
        for (int l = 0; l < LayerCount(); ++l) DeliverPending(l, layers[static_cast<size_t>(l)].Current);
    Restart();
    Dispatch();
}

// Every enabling plays from the default states again; nothing resumes.
void Animator::OnEnable() {
    GetWorld().Service<AnimationSystem>().Add(*this);
    Restart();
}

void Animator::OnDisable() {
    if (Ready())
        for (int l = 0; l < LayerCount(); ++l) DeliverPending(l, layers[static_cast<size_t>(l)].Current);
    // Removed before handlers run: if one enabled the animator again while it was still
    // registered, Add would ignore it and the removal would then leave it out of the system.
    GetWorld().Service<AnimationSystem>().Remove(*this);
    Dispatch();
}

// --- parameters ----------------------------------------------------------------------------

int Animator::Param(const std::string& name, ParameterType type, const char* call) const {
    // Shared lookup for the parameter methods. It returns -1 on any failure, on which setters do
    // nothing and getters give false or zero.
    const std::string where = std::string("Animator on '") + GetGameObject().Name() + "': " + call + "('" + name + "')";
    if (!controller) {
        Log::Error(where + ": no controller");
        return -1;
    }
    const int i = controller->ParameterIndex(name);
    if (i < 0) {
        Log::Error(where + ": no such parameter");
        return -1;
    }
    if (controller->Parameters()[static_cast<size_t>(i)].Type != type) {
        Log::Error(where + ": the parameter has another type");
        return -1;
    }
    // Values are sized by Restart, so a parameter set before the first start is dropped without an
    // error.
    if (static_cast<size_t>(i) >= values.size()) return -1;  // not started yet (never enabled)
    return i;
}

void Animator::SetTrigger(const std::string& n) {
    // Stays set across frames until a transition consumes it, ResetTrigger clears it or playback
    // restarts.
    if (int i = Param(n, ParameterType::Trigger, "SetTrigger"); i >= 0) values[static_cast<size_t>(i)] = 1.f;
}
void Animator::ResetTrigger(const std::string& n) {
    if (int i = Param(n, ParameterType::Trigger, "ResetTrigger"); i >= 0) values[static_cast<size_t>(i)] = 0.f;
}
bool Animator::IsTriggerSet(const std::string& n) const {
    const int i = Param(n, ParameterType::Trigger, "IsTriggerSet");
    return i >= 0 && values[static_cast<size_t>(i)] != 0.f;
}
void Animator::SetBool(const std::string& n, bool v) {
    if (int i = Param(n, ParameterType::Bool, "SetBool"); i >= 0) values[static_cast<size_t>(i)] = v ? 1.f : 0.f;
}
bool Animator::GetBool(const std::string& n) const {
    const int i = Param(n, ParameterType::Bool, "GetBool");
    return i >= 0 && values[static_cast<size_t>(i)] != 0.f;
}
void Animator::SetInteger(const std::string& n, int v) {
    // All parameters share one float array, so integers are exact only up to 16,777,216 in size.
    if (int i = Param(n, ParameterType::Int, "SetInteger"); i >= 0)
        values[static_cast<size_t>(i)] = static_cast<float>(v);
}
int Animator::GetInteger(const std::string& n) const {
    const int i = Param(n, ParameterType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(std::lround(values[static_cast<size_t>(i)])) : 0;
}
void Animator::SetFloat(const std::string& n, float v) {
    if (int i = Param(n, ParameterType::Float, "SetFloat"); i >= 0) values[static_cast<size_t>(i)] = v;
}
float Animator::GetFloat(const std::string& n) const {
    const int i = Param(n, ParameterType::Float, "GetFloat");
    return i >= 0 ? values[static_cast<size_t>(i)] : 0.f;
}

// --- layers and queries ----------------------------------------------------------------------

int Animator::GetLayerIndex(const std::string& name) const { return controller ? controller->LayerIndex(name) : -1; }

void Animator::SetLayerWeight(int layer, float w) {
    if (layer < 0 || layer >= LayerCount()) {
        Log::Error("Animator on '" + GetGameObject().Name() + "': no layer " + std::to_string(layer));
        return;
    }
    // Takes effect at the next composing; 1.5 is stored as 1 and negative values as 0.
    layers[static_cast<size_t>(layer)].Weight = std::clamp(w, 0.f, 1.f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        Log::Error("Animator on '" + GetGameObject().Name() + "': no layer " + std::to_string(layer));
        return 0.f;
    }
    return layers[static_cast<size_t>(layer)].Weight;
}

// Does no range checks, so callers make sure that a controller and the layer exist. The reference
// points into the controller.
const AnimatorController::State& Animator::StateOf(int layer, const Playback& p) const {
    return controller->Layers()[static_cast<size_t>(layer)].States[static_cast<size_t>(p.State)];
}

const std::string& Animator::CurrentState(int layer) const {
    if (!Ready() || layer < 0 || layer >= LayerCount()) return kNone;
    return StateOf(layer, layers[static_cast<size_t>(layer)].Current).Name;
}

bool Animator::IsInState(const std::string& state, int layer) const { return CurrentState(layer) == state; }

// Whole loops plus the fraction of the current pass: 0.5 s into the third pass of a 2 s clip is
// 2.25. A clip that does not loop runs on past 1, and a state without a clip counts plain seconds,
// so exit times work there too.
float Animator::Normalized(int layer, const Playback& p) const {
    const auto& clip = StateOf(layer, p).Clip;
    const float length = clip ? clip->Length() : 1.f;
    return static_cast<float>(p.Loops) + p.Time / length;
}

float Animator::NormalizedTime(int layer) const {
    if (!Ready() || layer < 0 || layer >= LayerCount()) return 0.f;
    return Normalized(layer, layers[static_cast<size_t>(layer)].Current);
}

bool Animator::IsInTransition(int layer) const {
    return Ready() && layer >= 0 && layer < LayerCount() && layers[static_cast<size_t>(layer)].Fading;
}

// --- playback ------------------------------------------------------------------------------

bool Animator::Holds(int layer, const AnimatorController::Transition& t) const {
    // Exit time is a lower limit, not a moment: with 0.9, any later time passes as well. All
    // conditions must then hold, and a transition with neither is ready at once.
    if (t.HasExitTime && Normalized(layer, layers[static_cast<size_t>(layer)].Current) < t.ExitTime) return false;
    for (const auto& c : t.Conditions) {
        const float v = values[static_cast<size_t>(c.Parameter)];
        const bool isInt = controller->Parameters()[static_cast<size_t>(c.Parameter)].Type == ParameterType::Int;
        // Integer values are whole, so a threshold of 2.6 is compared as 3; unrounded, Equals
        // could not match.
        const float th = isInt ? std::round(c.Threshold) : c.Threshold;
        bool ok = false;
        switch (c.Mode) {
            case ConditionMode::If:
                ok = v != 0.f;
                break;
            case ConditionMode::IfNot:
                ok = v == 0.f;
                break;
            case ConditionMode::Equals:
                ok = v == th;
                break;
            case ConditionMode::NotEqual:
                ok = v != th;
                break;
            case ConditionMode::Greater:
                ok = v > th;
                break;
            case ConditionMode::Less:
                ok = v < th;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition per layer and call. Those from any state are tried before the
// current state's own, each in list order.
void Animator::EvaluateTransitions(int layer) {
    const auto& def = controller->Layers()[static_cast<size_t>(layer)];
    LayerRun& run = layers[static_cast<size_t>(layer)];
    // Clears the triggers a taken transition used. Values are shared by the layers, so a later
    // layer no longer sees that trigger in the same frame.
    auto consume = [&](const AnimatorController::Transition& t) {
        for (const auto& c : t.Conditions)
            if (controller->Parameters()[static_cast<size_t>(c.Parameter)].Type == ParameterType::Trigger)
                values[static_cast<size_t>(c.Parameter)] = 0.f;
    };
    auto take = [&](const AnimatorController::Transition& t) {
        if (!Holds(layer, t)) return false;
        if (t.To == run.Current.State) {
            // An ignored self-transition keeps its trigger set and lets later transitions be
            // tried. Any other self setting consumes the trigger and ends the search, and only
            // Restart begins the state anew.
            if (t.Self == SelfTransition::Ignore) return false;
            consume(t);
            if (t.Self == SelfTransition::Restart) Enter(layer, t.To, t.Duration);
            return true;
        }
        consume(t);
        Enter(layer, t.To, t.Duration);
        return true;
    };
    for (const auto& t : def.Any)
        if (take(t)) return;
    for (const auto& t : def.States[static_cast<size_t>(run.Current.State)].Out)
        if (take(t)) return;
}

void Animator::Enter(int layer, int state, float fade) {
    LayerRun& run = layers[static_cast<size_t>(layer)];
    // Queued while Current still names the state being left; the assignment below overwrites it.
    DeliverPending(layer, run.Current);
    // A duration of zero cuts straight to the new state and also ends a fade already under way.
    run.Fading = fade > 0;
    if (run.Fading) {
        // Fade from the pose on screen, whatever it was blended from.
        run.From = run.Out;
        run.FromWeights = run.OutWeights;
        run.FadeTime = 0;
        run.FadeDuration = fade;
    }
    run.Current = Playback{state, 0.f, 0, 0};
}

// Queues, but does not deliver, the marked events that the current pass has not reached; the
// caller or the frame's end dispatches them.
void Animator::DeliverPending(int layer, Playback& p) {
    const auto& clip = StateOf(layer, p).Clip;
    if (!clip) return;
    const auto& events = clip->Events();
    for (size_t i = p.NextEvent; i < events.size(); ++i)
        if (events[i].DeliverOnInterrupt) pendingEvents.push_back(events[i].Name);
    // Moving past the end means a second call for the same playback queues nothing twice.
    p.NextEvent = events.size();
}

void Animator::Play(int layer, Playback& p, float seconds) {
    const auto& state = StateOf(layer, p);
    // A negative state speed counts as zero, so clips do not run backwards. Time advances without
    // a clip as well, for exit times.
    p.Time += seconds * std::max(0.f, state.Speed);
    if (!state.Clip) return;
    const AnimationClip& clip = *state.Clip;
    const auto& events = clip.Events();
    // Handles one pass per turn, so a long step fires the events of every loop it crosses. In a 1
    // s loop at 0.9 s, a step of 0.3 s reaches 1.2: events up to 1 fire, time becomes 0.2, and the
    // second turn fires those up to 0.2. It ends because a clip's length is never zero.
    for (;;) {
        const bool wrapped = clip.Loop() && p.Time >= clip.Length();
        const float until = wrapped ? clip.Length() : p.Time;
        while (p.NextEvent < events.size() && events[p.NextEvent].Time <= until)
            pendingEvents.push_back(events[p.NextEvent++].Name);
        if (!wrapped) return;
        p.Time -= clip.Length();
        ++p.Loops;
        p.NextEvent = 0;
    }
}

void Animator::Sample(int layer, const Playback& p, std::vector<PartPose>& out, std::vector<Weights>& w) const {
    // Undriven channels stay at rest with weight 0, which tells the composing step to leave them
    // to the layers below.
    for (size_t i = 0; i < parts.size(); ++i) {
        out[i] = parts[i].Rest;
        w[i] = {0, 0, 0};
    }
    const auto& state = StateOf(layer, p);
    if (!state.Clip) return;
    const AnimationClip& clip = *state.Clip;
    const float t = clip.LocalTime(p.Time);
    const auto& curves = clip.Curves();
    for (size_t c = 0; c < curves.size(); ++c) {
        const auto part = static_cast<size_t>(state.CurvePart[c]);
        const ClipCurve& curve = curves[c];
        PartPose& o = out[part];
        switch (curve.Target) {
            case Channel::Position:
                o.Position = parts[part].Rest.Position + clip.SampleVector(curve, t);
                break;
            case Channel::Rotation:
                // The clip's rotation is multiplied on the right, so it turns about the part's own
                // axes as they lie at rest.
                o.Rotation = parts[part].Rest.Rotation * clip.SampleRotation(curve, t);
                break;
            case Channel::Scale:
                o.Scale = parts[part].Rest.Scale * clip.SampleVector(curve, t);
                break;
        }
        // Channel doubles as the index here: Position 0, Rotation 1, Scale 2. Reordering the enum
        // would break the fixed indices in ComposeAndWrite.
        w[part][static_cast<size_t>(curve.Target)] = 1.f;
    }
}

void Animator::ComposeAndWrite() {
    const size_t n = parts.size();
    // Starting from rest each frame lets a part return there once no layer drives it.
    for (size_t i = 0; i < n; ++i) pose[i] = parts[i].Rest;
    const auto& defs = controller->Layers();
    for (size_t l = 0; l < layers.size(); ++l) {
        LayerRun& run = layers[l];
        // Sampled even when the layer's weight is 0, so Out is current if the layer is raised or
        // begins a fade.
        Sample(static_cast<int>(l), run.Current, scratch, scratchWeights);
        if (run.Fading) {
            // The division is sound because Enter turns Fading on only for a duration above zero.
            const float u = Smooth(std::clamp(run.FadeTime / run.FadeDuration, 0.f, 1.f));
            for (size_t i = 0; i < n; ++i) {
                run.Out[i].Position = math::Lerp(run.From[i].Position, scratch[i].Position, u);
                run.Out[i].Rotation = glm::normalize(glm::slerp(run.From[i].Rotation, scratch[i].Rotation, u));
                run.Out[i].Scale = math::Lerp(run.From[i].Scale, scratch[i].Scale, u);
                // Weights fade along with the pose: a channel driven only by the old state drops
                // from 1 to 0, so lower layers come through gradually.
                for (size_t ch = 0; ch < 3; ++ch)
                    run.OutWeights[i][ch] = math::Lerp(run.FromWeights[i][ch], scratchWeights[i][ch], u);
            }
        } else {
            run.Out = scratch;
            run.OutWeights = scratchWeights;
        }
        const std::vector<float>& mask = defs[l].PartMask;
        for (size_t i = 0; i < n; ++i) {
            // Layer weight and part mask multiply: 0.5 and 0.5 move the pose a quarter of the way
            // from the lower layers' result to this layer's. A full weight replaces it.
            const float w = run.Weight * mask[i];
            if (w <= 0.f) continue;
            const Weights& cw = run.OutWeights[i];
            if (cw[0] > 0) pose[i].Position = math::Lerp(pose[i].Position, run.Out[i].Position, w * cw[0]);
            if (cw[1] > 0)
                pose[i].Rotation = glm::normalize(glm::slerp(pose[i].Rotation, run.Out[i].Rotation, w * cw[1]));
            if (cw[2] > 0) pose[i].Scale = math::Lerp(pose[i].Scale, run.Out[i].Scale, w * cw[2]);
        }
    }
    const auto& channels = controller->PartChannels();
    for (size_t i = 0; i < n; ++i) {
        GameObject* g = parts[i].Object.Get();
        if (!g) continue;
        Transform& t = g->transform;
        // Only channels flagged by the controller are written, so other code may set the rest
        // without being overwritten.
        if (channels[i][0]) t.SetLocalPosition(pose[i].Position);
        if (channels[i][1]) t.SetLocalRotation(pose[i].Rotation);
        if (channels[i][2]) t.SetLocalScale(pose[i].Scale);
    }
}

void Animator::Advance(float seconds) {
    if (!Ready()) return;
    // Speed scales fades as well as clips, and a negative product is ruled out, so time stands
    // still at worst.
    const float step = std::max(0.f, seconds) * std::max(0.f, Speed);
    // Transitions see the times reached in the previous frame, and a state entered here receives
    // this frame's whole step.
    for (int l = 0; l < LayerCount(); ++l) EvaluateTransitions(l);
    for (int l = 0; l < LayerCount(); ++l) {
        LayerRun& run = layers[static_cast<size_t>(l)];
        Play(l, run.Current, step);
        if (run.Fading) {
            run.FadeTime += step;
            if (run.FadeTime >= run.FadeDuration) run.Fading = false;
        }
    }
    // The last frame of a fade is drawn at its target (Fading just turned off: sample as is).
    ComposeAndWrite();
    // Last, because a handler may disable the animator, change its controller or destroy it.
    Dispatch();
}

void Animator::Dispatch() {
    if (dispatching) return;  // a handler's own events join the list being delivered
    dispatching = true;
    // The size is read on each turn, so events queued by handlers are delivered in this same run.
    for (size_t i = 0; i < pendingEvents.size(); ++i) {
        // A copy, since a handler that queues events can make the vector move its strings.
        const std::string name = pendingEvents[i];
        Events.Raise(name);
        // Once the animator is destroyed its remaining events are discarded, here and after the
        // listeners below.
        if (IsDestroyed()) break;
        // By index: a handler may add components to the object.
        const auto& components = GetGameObject().Components();
        for (size_t k = 0; k < components.size(); ++k) {
            Component* c = components[k].get();
            if (c->IsDestroyed()) continue;
            if (auto* listener = dynamic_cast<AnimationEventListener*>(c)) listener->OnAnimationEvent(name);
        }
        if (IsDestroyed()) break;
    }
    // Cleared only after the loop, because nested calls append to the list while it is being
    // walked.
    pendingEvents.clear();
    dispatching = false;
}

}  // namespace hideout
