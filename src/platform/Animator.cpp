/*
 * Plays the states of a shared controller on one object and keeps the playback data apart from it:
 * layerStates runs parallel to the controller's layers and values to its parameters, both matched
 * by index. SetController builds the two arrays, so it has to run before anything that indexes
 * them. Advance takes the layers in order, moves the position, sends the events passed and then
 * tries transitions, and it poses the object once at the end. Play jumps to a state by hand and
 * poses at once. The setters write values, which Holds reads when a transition is tested.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace velvane {

namespace {

// Looping clips sent through many times in one step (a huge speed) still end in bounded time.
constexpr int kMaxLoopsPerStep = 100;

const char* TypeText(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddState(size_t layer, std::string stateName,
                                                 std::shared_ptr<const AnimationClip> clip, float speed) {
    // Adding to layer 2 of an empty controller creates layers 0 to 2; the ones in between stay
    // without states, and SetController gives them state -1.
    if (layers.size() <= layer) layers.resize(layer + 1);
    layers[layer].states.push_back({std::move(stateName), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(size_t layer, AnimatorTransition t) {
    if (layers.size() <= layer) layers.resize(layer + 1);
    layers[layer].transitions.push_back(std::move(t));
    return *this;
}

// The first match wins, so a second state of the same name in a layer can't be reached by name.
int AnimatorController::FindState(size_t layer, std::string_view stateName) const {
    if (layer >= layers.size()) return -1;
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return int(i);
    return -1;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controllerData = std::move(c);
    layerStates.clear();
    values.clear();
    // A new controller may repeat a warning that the old one already caused.
    lastWarning.clear();
    if (!controllerData) return;
    // One value per parameter in the same order, because an index from FindParameter is used
    // directly on values.
    for (const AnimatorParameter& p : controllerData->parameters) values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    layerStates.resize(controllerData->layers.size());
    for (size_t l = 0; l < layerStates.size(); ++l) {
        const AnimatorLayer& layer = controllerData->layers[l];
        int state = layer.defaultState.empty() ? 0 : controllerData->FindState(l, layer.defaultState);
        // Catches a layer without states: no default name gives index 0, which is not below a size
        // of 0, so the layer gets -1. An unknown default name is already -1 from FindState.
        if (state >= int(layer.states.size())) state = -1;
        Enter(l, state, 0);
    }
}

void Animator::Awake() {
    // Starts over only when the layer counts differ; otherwise states and parameters set before
    // Awake are kept.
    if (controllerData && layerStates.size() != controllerData->layers.size()) SetController(controllerData);
    ApplyPose();
}

void Animator::Update() { Advance(Time::DeltaTime()); }

// Null covers a missing controller, a layer out of range and a layer in state -1, so callers need
// just one check. The pointer refers into the controller's data.
const AnimatorState* Animator::StateOf(size_t layer) const {
    if (!controllerData || layer >= layerStates.size()) return nullptr;
    const int s = layerStates[layer].state;
    const auto& states = controllerData->layers[layer].states;
    return s >= 0 && s < int(states.size()) ? &states[size_t(s)] : nullptr;
}

// Marks the state as just entered, so that the next Advance also sends events lying exactly at the
// entry position.
void Animator::Enter(size_t layer, int state, float time) {
    layerStates[layer] = {state, time, true};
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // The sign is tested before the cast, as a negative layer would turn into a huge size_t.
    // FindState answers -1 for a layer past the end.
    const int state = controllerData && layer >= 0 ? controllerData->FindState(size_t(layer), stateName) : -1;
    if (state < 0) {
        WarnOnce("Animator on \"" + gameObject().name + "\": there is no state \"" + std::string(stateName) + "\" in layer " +
                 std::to_string(layer));
        return;
    }
    LayerState& ls = layerStates[size_t(layer)];
    // Playing the current state again only moves its position and leaves justEntered alone. A clip
    // driven by hand each frame therefore doesn't send its entry events again and again.
    if (ls.state != state) Enter(size_t(layer), state, normalizedTime);
    else ls.time = normalizedTime;
    ApplyPose();
}

void Animator::Advance(float seconds) {
    if (!controllerData) return;
    for (size_t l = 0; l < layerStates.size(); ++l) {
        if (const AnimatorState* state = StateOf(l); state && state->clip) {
            const std::shared_ptr<const AnimationClip> clip = state->clip;  // an event may switch the state
            LayerState& ls = layerStates[l];
            const float from = ls.time;
            // Time is counted in clip lengths: 0.5 seconds of a 2 second clip at normal speeds add
            // 0.25. A clip of zero length keeps its position.
            if (clip->length > 0) ls.time += seconds * speed * state->speed / clip->length;
            const bool includeFrom = ls.justEntered;
            // Cleared before the events go out: a receiver that calls Play may set the flag again
            // for the state it enters, and clearing it afterwards would lose that.
            ls.justEntered = false;
            SendEvents(*clip, from, layerStates[l].time, includeFrom);
        }
        // Runs after the events, so parameters set by a receiver count in this same step. It also
        // runs for a layer without a state, which a transition from any state can still start.
        TryTransitions(l);
    }
    ApplyPose();
}

void Animator::SendEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    // The negated comparison also turns away NaN. Playing backwards sends no events.
    if (clip.events.empty() || clip.length <= 0 || !(to >= from)) return;
    // The range is open at its start and closed at its end, so an event on the border of two steps
    // is sent by the first one only.
    auto passed = [&](float e) { return (e > from || (includeFrom && e == from)) && e <= to; };
    std::vector<const AnimationEvent*> due;
    if (clip.loop) {
        // Tests the events once per loop touched. From 0.8 to 2.1, first is 0 and loops is 2, so
        // an event at a quarter of the clip is tried at 0.25, 1.25 and 2.25, and only 1.25 passes.
        // The limit is applied while the count is still a float, before the conversion to int.
        const float first = std::floor(from);
        const int loops = int(std::min<float>(std::floor(to) - first, float(kMaxLoopsPerStep)));
        for (int k = 0; k <= loops; ++k)
            for (const AnimationEvent& e : clip.events)
                if (passed(first + float(k) + e.time / clip.length)) due.push_back(&e);
    } else {
        // The position of a clip that doesn't loop runs on past 1. Clamping both ends makes later
        // steps an empty range at 1, so an event at the very end is not repeated.
        from = std::min(std::max(from, 0.0f), 1.0f);
        to = std::min(std::max(to, 0.0f), 1.0f);
        for (const AnimationEvent& e : clip.events)
            if (passed(e.time / clip.length)) due.push_back(&e);
    }
    if (due.empty()) return;
    // The due events and the receivers are both gathered before the first call, so a receiver that
    // changes the animator's state doesn't alter what is sent in this step.
    const std::vector<AnimationEventReceiver*> receivers = gameObject().GetComponents<AnimationEventReceiver>();
    for (const AnimationEvent* e : due)
        for (AnimationEventReceiver* r : receivers) r->OnAnimationEvent(*e);
}

// An unknown parameter fails the condition in every mode, IfNot and NotEqual included.
bool Animator::Holds(const AnimatorCondition& c) const {
    const int index = controllerData->FindParameter(c.parameter);
    if (index < 0) return false;
    const Value& v = values[size_t(index)];
    const AnimatorParameterType type = controllerData->parameters[size_t(index)].type;
    const float number = type == AnimatorParameterType::Float ? v.f : float(v.i);
    switch (c.mode) {
        case ConditionMode::If: return v.b;
        case ConditionMode::IfNot: return !v.b;
        case ConditionMode::Greater: return number > c.threshold;
        case ConditionMode::Less: return number < c.threshold;
        case ConditionMode::Equals: return number == c.threshold;
        case ConditionMode::NotEqual: return number != c.threshold;
    }
    return false;
}

// Takes at most one transition per call. Without a current state the name is empty, which leaves
// only transitions from any state. Layers are tried in order, so a trigger used up by one layer is
// already false for the next.
bool Animator::TryTransitions(size_t layer) {
    const AnimatorLayer& data = controllerData->layers[layer];
    const AnimatorState* current = StateOf(layer);
    const std::string_view currentName = current ? std::string_view(current->name) : std::string_view();
    // Transitions from any state take precedence, as they would interrupt the current one.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : data.transitions) {
            const bool fromAny = t.from.empty();
            if (fromAny != (pass == 0)) continue;
            if (fromAny ? t.to == currentName : t.from != currentName) continue;
            // The position is unwrapped, so an exit time of 1 holds from the end of the first loop
            // onwards, also at 2.3.
            if (t.hasExitTime && layerStates[layer].time < t.exitTime) continue;
            bool all = true;
            for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
            if (!all) continue;
            const int target = controllerData->FindState(layer, t.to);
            if (target < 0) continue;
            // Triggers are used up only once the target is known to exist; a transition that isn't
            // taken leaves them set. The index needs no check, as Holds has already failed any
            // unknown name.
            for (const AnimatorCondition& c : t.conditions) {
                const int p = controllerData->FindParameter(c.parameter);
                if (controllerData->parameters[size_t(p)].type == AnimatorParameterType::Trigger) values[size_t(p)].b = false;
            }
            Enter(layer, target, 0);
            return true;
        }
    }
    return false;
}

// Samples at the stored positions without moving them. Layers without a state or clip are passed
// over.
void Animator::ApplyPose() {
    for (size_t l = 0; l < layerStates.size(); ++l)
        if (const AnimatorState* s = StateOf(l); s && s->clip) s->clip->Sample(gameObject(), layerStates[l].time);
}

// The setters' lookup: a wrong name or type warns and gives null, so the setter changes nothing.
Animator::Value* Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* what) {
    const int index = controllerData ? controllerData->FindParameter(name) : -1;
    if (index < 0) {
        WarnOnce("Animator on \"" + gameObject().name + "\": there is no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (controllerData->parameters[size_t(index)].type != type) {
        WarnOnce("Animator on \"" + gameObject().name + "\": parameter \"" + std::string(name) + "\" is a " +
                 TypeText(controllerData->parameters[size_t(index)].type) + ", not a " + what);
        return nullptr;
    }
    return &values[size_t(index)];
}

// The getters' lookup checks no type and doesn't warn, so GetBool on a trigger tells whether it is
// still set.
const Animator::Value* Animator::Parameter(std::string_view name) const {
    const int index = controllerData ? controllerData->FindParameter(name) : -1;
    return index < 0 ? nullptr : &values[size_t(index)];
}

void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Parameter(name, AnimatorParameterType::Trigger, "trigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Parameter(name, AnimatorParameterType::Trigger, "trigger")) v->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Parameter(name, AnimatorParameterType::Bool, "bool")) v->b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Parameter(name, AnimatorParameterType::Int, "int")) v->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Parameter(name, AnimatorParameterType::Float, "float")) v->f = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = Parameter(name);
    return v && v->b;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Parameter(name);
    return v ? v->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Parameter(name);
    return v ? v->f : 0.0f;
}

std::string_view Animator::CurrentStateName(int layer) const {
    const AnimatorState* s = layer >= 0 ? StateOf(size_t(layer)) : nullptr;
    return s ? std::string_view(s->name) : std::string_view();
}

const AnimationClip* Animator::CurrentClip(int layer) const {
    const AnimatorState* s = layer >= 0 ? StateOf(size_t(layer)) : nullptr;
    return s ? s->clip.get() : nullptr;
}

float Animator::NormalizedTime(int layer) const {
    return layer >= 0 && size_t(layer) < layerStates.size() ? layerStates[size_t(layer)].time : 0.0f;
}

bool Animator::HasState(std::string_view state, int layer) const {
    return controllerData && layer >= 0 && controllerData->FindState(size_t(layer), state) >= 0;
}

void Animator::WarnOnce(const std::string& message) {
    // Compares with the latest message only; a different one in between lets the earlier one be
    // logged again.
    if (message == lastWarning) return;
    lastWarning = message;
    Log::Warning(message);
}

}  // namespace velvane
