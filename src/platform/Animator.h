#pragma once
// Animation state machine. An AnimatorController (shared, immutable data) holds parameters and
// layers; a layer holds named states, each playing one clip, and transitions between them that
// fire on parameter conditions or at an exit time. The Animator component runs one controller on
// its object: each frame it advances every layer's clip by the frame time times `speed`, sends
// the events passed, takes the first transition whose conditions hold, and poses the objects
// (layers in order: a later layer overrides the tracks it shares with an earlier one).
// Transitions switch at once; there is no blending.
//
//   auto c = std::make_shared<AnimatorController>("door");
//   c->AddParameter({"open", AnimatorParameterType::Trigger});
//   c->AddState(0, "Closed", closedClip);
//   c->AddState(0, "Opening", openingClip);
//   c->AddTransition(0, {"Closed", "Opening", {{"open", ConditionMode::If}}});
//
// A clip can also be driven by hand: with speed 0, Play(state, layer, normalizedTime) each frame
// shows the pose at that position.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Component.h"

namespace velvane {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// If / IfNot test a bool or trigger; Greater / Less a float or int against the threshold;
/// Equals / NotEqual an int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state (never to the state already playing)
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;                   // also wait until the clip position reaches exitTime
    float exitTime = 1;                         // normalized
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;  // entered at start; the first state when empty
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    AnimatorController& AddParameter(AnimatorParameter p);
    /// Adds a state to a layer (layers up to `layer` are created as needed).
    AnimatorController& AddState(size_t layer, std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    AnimatorController& AddTransition(size_t layer, AnimatorTransition t);

    /// Index of the state in the layer, or -1.
    int FindState(size_t layer, std::string_view name) const;
    /// Index of the parameter, or -1.
    int FindParameter(std::string_view name) const;
};

/// Components on the animated object that take its clips' events derive from this too.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

class Animator : public Component {
public:
    /// Multiplies every layer's playback; 0 stops the clock (the pose then changes only by Play).
    float speed = 1;

    std::shared_ptr<const AnimatorController> controller() const { return controllerData; }
    /// Runs another controller: parameters back to their defaults, every layer in its default state.
    void SetController(std::shared_ptr<const AnimatorController> c);

    /// Switches the layer to the state at the normalized position (1 is the clip's end) and poses
    /// the objects at once. An unknown state or layer changes nothing and is warned about once.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    /// Advances by `seconds` (Update does this with the frame time): clips, events, transitions, pose.
    void Advance(float seconds);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    /// Parameter values; an unknown name reads as false / 0.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    /// The state playing on a layer ("" when none) and its clip (nullptr when none).
    std::string_view CurrentStateName(int layer = 0) const;
    const AnimationClip* CurrentClip(int layer = 0) const;
    /// Position of the layer's state, unwrapped (2.5: half way through the third loop).
    float NormalizedTime(int layer = 0) const;
    bool HasState(std::string_view state, int layer = 0) const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0;           // normalized, unwrapped
        bool justEntered = true;  // events at the entry position are still to be sent
    };
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    const AnimatorState* StateOf(size_t layer) const;
    void Enter(size_t layer, int state, float time);
    void SendEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransitions(size_t layer);
    void ApplyPose();
    Value* Parameter(std::string_view name, AnimatorParameterType type, const char* what);
    const Value* Parameter(std::string_view name) const;
    void WarnOnce(const std::string& message);

    std::shared_ptr<const AnimatorController> controllerData;
    std::vector<LayerState> layerStates;
    std::vector<Value> values;
    std::string lastWarning;  // hand-driven clips call Play every frame: say it once, not each frame
};

}  // namespace velvane
