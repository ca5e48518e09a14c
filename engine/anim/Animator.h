#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JsonFields.h"

namespace engine {

class AnimationClip;

// Animation parameters and a small state machine over clips. Parameters are floats (settable with a
// damping time, smoothed over the frames), booleans and triggers (set until a transition uses them or they
// are reset), by name; a parameter is made on its first use. Each frame the first transition (from any
// state, then from the current one) whose conditions all hold changes the state; the state's clip then
// plays and its events call operations on this object's components.
class Animator : public Component {
public:
    static void Reflect(TypeBuilder<Animator>& type);

    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Trigger };
        std::string parameter;
        Mode mode = Mode::If;
        float threshold = 0.0f;
        static constexpr auto Fields() {
            return std::make_tuple(Field("parameter", &Condition::parameter), Field("mode", &Condition::mode),
                                   Field("threshold", &Condition::threshold));
        }
    };
    struct Transition {
        std::string from;  // "" from any state
        std::string to;
        std::vector<Condition> conditions;
        // In clip lengths of the current state: the transition waits until its clip has played this far
        // (an attack that plays out before going back to idle); 0 does not wait.
        float exitTime = 0.0f;
        static constexpr auto Fields() {
            return std::make_tuple(Field("from", &Transition::from), Field("to", &Transition::to),
                                   Field("conditions", &Transition::conditions), Field("exitTime", &Transition::exitTime));
        }
    };
    struct State {
        std::string name;
        const AnimationClip* clip = nullptr;
        float speed = 1.0f;
        static constexpr auto Fields() {
            return std::make_tuple(Field("name", &State::name), Field("clip", &State::clip), Field("speed", &State::speed));
        }
    };

    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;  // the first state when empty
    float speed = 1.0f;

    void SetFloat(std::string_view name, float value);
    // Moves the value toward `value`, closing most of the gap over `dampTime` seconds; `deltaTime` is the
    // time this step covers (the frame's time).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    // The place of a parameter (made on this first use when there is none yet), for code that sets it every
    // frame without looking its name up each time; it stays valid for the animator's life.
    int ParameterIndex(std::string_view name);
    void SetFloat(int parameter, float value, float dampTime, float deltaTime);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state by name; false when there is none.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    const std::string& currentState() const;
    // Time through the current state's clip, in clip lengths (1.5 is halfway through the second loop).
    float normalizedTime() const;

    void Start() override;
    void Update() override;
    // One step of `dt` seconds (Update runs it with the frame's time).
    void Step(float dt);

private:
    struct Parameter {
        std::string name;
        float value = 0.0f;
        float velocity = 0.0f;
        bool trigger = false;
    };
    Parameter& Param(std::string_view name);
    const Parameter* FindParam(std::string_view name) const;
    const State* FindState(std::string_view name) const;
    bool Holds(const Transition& t) const;
    void Consume(const Transition& t);
    void Enter(const State& state, float time);

    std::vector<Parameter> params_;
    int current_ = -1;
    float time_ = 0.0f;
    bool entered_ = false;
};

}  // namespace engine
