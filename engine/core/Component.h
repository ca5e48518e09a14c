#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/LifecycleKey.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;
class Collider;   // defined by the physics layer
struct Collision;  // defined by the physics layer

// Behaviour attached to a game object. The runtime calls the hooks below: Awake at creation (or at the
// object's first activation), OnEnable/OnDisable, Start before the first frame while enabled and active,
// FixedUpdate every physics step, Update and LateUpdate every frame, OnDestroy, pause and quit.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    int priority() const { return priority_; }
    uint64_t creationOrder() const { return seq_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }
    // Its OnDestroy has run or is about to; no hook runs on it any more.
    bool destroying() const { return destroying_; }
    bool isTransform() const { return isTransform_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines and delayed callbacks die when this component's object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    void InvokeCallback(float delay, std::function<void()> fn, TimeKind kind = TimeKind::Game);
    // Calls the registered operation `method` of this component after `delay` seconds of game time; only
    // the component's destruction stops it.
    void Invoke(const std::string& method, float delay);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // ---- the runtime's side: where the component belongs and how far its life has come
    void Bind(GameObject& go, const TypeInfo& type, uint64_t creationOrder, LifecycleKey);
    void MarkAwoken(LifecycleKey) { awoken_ = true; }
    void MarkStarted(LifecycleKey) { started_ = true; }
    void MarkDestroying(LifecycleKey) { destroying_ = true; }
    void SetEnabledFlag(bool enabled, LifecycleKey) { enabled_ = enabled; }

protected:
    // A transform has no hooks: it counts as awoken and started from the outset and cannot be disabled.
    void MarkAsTransform();

private:
    friend class ComponentIndex;
    static constexpr uint32_t kNotIndexed = UINT32_MAX;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t seq_ = 0;
    int priority_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool isTransform_ = false;
    // Its place in the component index, from when the runtime added it.
    uint32_t indexList_ = kNotIndexed;
    uint32_t indexSlot_ = 0;
};

}  // namespace engine

// Component's templates need GameObject; including one header gives the whole object model.
#include "engine/core/GameObject.h"
