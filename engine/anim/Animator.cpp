/*
 * Turns named parameters into clip playback. The setters only store into params_; Step makes them
 * count: it tests transitions with Holds, clears the triggers of the one it takes with Consume,
 * switches with Enter, then plays the current clip from the old time to the new. Enter, also
 * reached from Play and Start, merely records the state and time, so the pose and events come with
 * the next clip playback. With no current state, only an any-state transition can start one in
 * Step.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Maths.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_COMPONENT(Animator, 0);

void Animator::Reflect(TypeBuilder<Animator>& type) {
    DeclareFields(type,
                  Field("states", &Animator::states),
                  Field("transitions", &Animator::transitions),
                  Field("defaultState", &Animator::defaultState),
                  Field("speed", &Animator::speed));
}

namespace {
const std::string kNoState;
}

Animator::Parameter& Animator::Param(std::string_view name) {
    for (Parameter& p : params_)
        if (p.name == name) return p;
    params_.push_back({std::string(name)});
    return params_.back();
}

const Animator::Parameter* Animator::FindParam(std::string_view name) const {
    for (const Parameter& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    Parameter& p = Param(name);
    p.value = value;
    p.velocity = 0;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(ParameterIndex(name), value, dampTime, deltaTime);
}

// The result is the element's distance from the start of params_. Parameters are only ever
// appended, so it stays right even when the vector grows and moves its elements.
int Animator::ParameterIndex(std::string_view name) { return static_cast<int>(&Param(name) - params_.data()); }

void Animator::SetFloat(int parameter, float value, float dampTime, float deltaTime) {
    Parameter& p = params_[static_cast<size_t>(parameter)];
    p.value = dampTime > 0 ? math::SmoothDamp(p.value, value, p.velocity, dampTime, deltaTime) : value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParam(name);
    return p ? p->value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) { Param(name).value = value ? 1.0f : 0.0f; }
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }

void Animator::SetTrigger(std::string_view name) {
    Parameter& p = Param(name);
    p.trigger = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const Parameter* p = FindParam(name)) const_cast<Parameter*>(p)->trigger = false;
}
bool Animator::GetTrigger(std::string_view name) const {
    const Parameter* p = FindParam(name);
    return p && p->trigger;
}
bool Animator::HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    const State* s = FindState(name);
    if (!s) return false;
    Enter(*s, s->clip ? normalizedTime * s->clip->length : 0.0f);
    return true;
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states[static_cast<size_t>(current_)].name : kNoState;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const AnimationClip* clip = states[static_cast<size_t>(current_)].clip;
    return clip && clip->length > 0 ? time_ / clip->length : 0.0f;
}

void Animator::Enter(const State& state, float time) {
    // The subtraction needs an element of states itself, not a copy. An index is kept, so
    // reordering or shortening states would make it name another state or none.
    current_ = static_cast<int>(&state - states.data());
    time_ = time;
    entered_ = false;  // the next step samples and fires the events at the entry time
}

bool Animator::Holds(const Transition& t) const {
    // With exitTime 0.9 and a clip of length 2 this waits until time_ reaches 1.8.
    if (t.exitTime > 0 && normalizedTime() < t.exitTime) return false;
    for (const Condition& c : t.conditions) {
        // A parameter that was never made counts as 0: IfNot holds, and so does Less with
        // threshold 0.5, while Trigger fails.
        const Parameter* p = FindParam(c.parameter);
        const float v = p ? p->value : 0.0f;
        switch (c.mode) {
            case Condition::Mode::If:
                if (v == 0) return false;
                break;
            case Condition::Mode::IfNot:
                if (v != 0) return false;
                break;
            case Condition::Mode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case Condition::Mode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case Condition::Mode::Trigger:
                if (!p || !p->trigger) return false;
                break;
        }
    }
    return true;
}

void Animator::Consume(const Transition& t) {
    for (const Condition& c : t.conditions)
        if (c.mode == Condition::Mode::Trigger) ResetTrigger(c.parameter);
}

void Animator::Start() {
    if (current_ >= 0 || states.empty()) return;
    const State* first = defaultState.empty() ? &states.front() : FindState(defaultState);
    Enter(first ? *first : states.front(), 0);
}

void Animator::Update() { Step(Time::deltaTime()); }

void Animator::Step(float dt) {
    // Any-state transitions first, then the current state's, as listed.
    for (int pass = 0; pass < 2; ++pass)
        for (const Transition& t : transitions) {
            const bool fromHere = pass == 0 ? t.from.empty() : (!t.from.empty() && t.from == currentState());
            // The target check keeps an any-state transition whose conditions stay true from
            // restarting its own state every step; in the second pass a state may lead back to
            // itself.
            if (!fromHere || (pass == 0 && t.to == currentState()) || !Holds(t)) continue;
            // The target is looked up before Consume, so an unknown name leaves the triggers set
            // and the search goes on.
            if (const State* target = FindState(t.to)) {
                Consume(t);
                Enter(*target, 0);
                // Ends the outer loop too, so a step takes at most one transition.
                pass = 2;
                break;
            }
        }
    if (current_ < 0) return;
    const State& state = states[static_cast<size_t>(current_)];
    const AnimationClip* clip = state.clip;
    if (!clip) return;
    const float from = time_;
    // The first step after Enter does not advance: from equals time_, and includeFrom lets events
    // exactly at the entry time fire. Later, dt 0.1 with speed 2 and state speed 0.5 moves time_
    // by 0.1.
    const bool includeFrom = !entered_;
    if (entered_) time_ += dt * speed * state.speed;
    entered_ = true;
    // Comes last, with time_ and entered_ already stored: an event may lead to Play on this
    // animator, and a write after this call would undo that Enter.
    clip->Play(gameObject(), from, time_, includeFrom);
}

}  // namespace engine
