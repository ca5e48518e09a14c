/*
 * Connects a component to the runtime: enabling, routines and delayed calls are passed on to
 * Runtime and its scheduler, mostly with this component as owner. Bind must come first, since the
 * object and type pointers it sets are later used without a null check. Routines and callbacks are
 * refused on an inactive object, whereas Invoke by name asks only that the type has the method.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentIndex.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() {
    // A component that was never added to the index has no slot to give back, and Remove would
    // take kNotIndexed for a list number.
    if (indexList_ != kNotIndexed) ComponentIndex::Remove(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::Bind(GameObject& go, const TypeInfo& type, uint64_t creationOrder, LifecycleKey) {
    gameObject_ = &go;
    type_ = &type;
    priority_ = type.priority;
    seq_ = creationOrder;
}

void Component::MarkAsTransform() {
    isTransform_ = true;
    awoken_ = true;
    started_ = true;
}

void Component::SetEnabled(bool enabled) { Runtime::Get().SetEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return enabled_ && alive() && gameObject_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    // Being disabled does not stop a routine from starting: only the object's effective active
    // flag and the component's own life count.
    if (!gameObject_->activeInHierarchy() || !alive()) {
        Log::Error("Routine of " + type_->name + " not started: object '" + gameObject_->name() + "' is inactive");
        return 0;
    }
    return Runtime::Get().scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Runtime::Get().scheduler().Stop(id); }

void Component::StopAllRoutines() { Runtime::Get().scheduler().StopAll(this); }

void Component::InvokeCallback(float delay, std::function<void()> fn, TimeKind kind) {
    if (!gameObject_->activeInHierarchy() || !alive()) {
        Log::Error("Callback of " + type_->name + " not scheduled: object '" + gameObject_->name() + "' is inactive");
        return;
    }
    Runtime::Get().scheduler().Invoke(this, delay, kind, std::move(fn), true);
}

void Component::Invoke(const std::string& method, float delay) {
    // Looked up now rather than when the delay ends, so an unknown name is logged at the call.
    const auto* fn = type_->FindMethod(method);
    if (!fn) {
        Log::Error("Invoke: " + type_->name + " has no operation '" + method + "'");
        return;
    }
    Runtime::Get().scheduler().InvokeMethod(*this, delay, TimeKind::Game, *fn);
}

}  // namespace engine
