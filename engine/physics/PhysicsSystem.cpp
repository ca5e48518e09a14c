#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Dispatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsSystem& PhysicsSystem::Get() {
    static PhysicsSystem* system = [] {
        static PhysicsSystem s;
        s.gravity_ = Physics::kDefaultGravity;
        return &s;
    }();
    return *system;
}

PhysicsWorld& PhysicsSystem::world() {
    if (!world_) {
        world_ = std::make_unique<PhysicsWorld>();
        world_->SetGravity(gravity_);
        // Room for a busy step's notifications and moves, so that a step allocates nothing, and for the
        // colliders' table by object slot well past a race's (~4.5 k slots with 6 karts), so that a collider
        // made mid-race does not grow it.
        deliveries_.reserve(64);
        receivers_.reserve(64);
        moved_.reserve(256);
        refreshing_.reserve(256);
        onTransform_.reserve(16384);
    }
    return *world_;
}

void PhysicsSystem::DropWorldIfEmpty() {
    if (world_ && colliders_.empty() && bodies_.empty()) world_.reset();
}

void PhysicsSystem::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    if (world_) world_->SetGravity(gravity);
}

void PhysicsSystem::OnShutdown() {
    // The runtime is dropping every object, some without their hooks: nothing may reach the world later.
    for (Collider* c : colliders_) {
        c->handle_ = nullptr;
        c->owner_ = nullptr;
        c->order_ = 0;
        c->nextOnTransform_ = nullptr;
        c->syncedTransform_->Unwatch();
    }
    onTransform_.clear();
    for (Rigidbody* b : bodies_) b->handle_ = nullptr;
    colliders_.clear();
    bodies_.clear();
    deliveries_.clear();
    world_.reset();
    gravity_ = Physics::kDefaultGravity;
}

// ---- registration

Rigidbody* PhysicsSystem::FindOwner(const Collider& collider) const {
    // Runs for every collider on every step: the registered type is compared, not a dynamic cast (whose
    // type-name comparisons made this most of a race's cost). Nothing derives from Rigidbody.
    const TypeInfo& rigidbody = TypeRegistry::Of<Rigidbody>();
    for (Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components()) {
            if (&comp->type() != &rigidbody) continue;
            auto* rb = static_cast<Rigidbody*>(comp.get());
            if (rb->handle_) return rb;
        }
    }
    return nullptr;
}

Collider*& PhysicsSystem::FirstOn(const Transform& transform) {
    const uint32_t slot = transform.id().index;
    if (slot >= onTransform_.size()) onTransform_.resize(slot + 1, nullptr);
    return onTransform_[slot];
}

void PhysicsSystem::Register(Collider& c) {
    if (!c.order_) {
        colliders_.push_back(&c);
        c.order_ = nextOrder_++;
        // From now on the transform tells when it moves.
        Transform& t = c.transform();
        c.syncedTransform_ = &t;
        Collider*& first = FirstOn(t);
        c.nextOnTransform_ = first;
        first = &c;
        t.Watch();
    }
    RefreshRegistered(c);
}

void PhysicsSystem::Unregister(Collider& c) {
    if (c.order_) {
        std::erase(colliders_, &c);
        c.order_ = 0;
        Collider** link = &FirstOn(*c.syncedTransform_);
        while (*link != &c) link = &(*link)->nextOnTransform_;
        *link = c.nextOnTransform_;
        c.nextOnTransform_ = nullptr;
        c.syncedTransform_->Unwatch();
    }
    if (c.handle_ && world_) world_->DestroyCollider(*c.handle_);
    c.handle_ = nullptr;
    c.owner_ = nullptr;
    DropWorldIfEmpty();
}

void PhysicsSystem::Refresh(Collider& c) {
    if (!c.order_) return;
    RefreshRegistered(c);
}

void PhysicsSystem::RefreshRegistered(Collider& c) {
    Rigidbody* owner = FindOwner(c);
    const Transform& t = c.transform();
    Pose pose{t.position(), t.rotation()};
    if (owner && &owner->transform() == &t) {
        // On the body's own object (a kart's hull): exactly the body's pose, however the body turns, so
        // the shape is not moved within the body at every step by rounding.
        pose = Pose{};
    } else if (owner) {
        const Transform& bt = owner->transform();
        const Quat inv = glm::inverse(bt.rotation());
        pose = Pose{inv * (pose.position - bt.position()), glm::normalize(inv * pose.rotation)};
    }
    const Vec3 scale = t.lossyScale();
    PhysicsWorld& w = world();
    PhysicsBody* body = owner ? owner->handle_ : nullptr;
    if (!c.handle_) {
        c.handle_ = &w.CreateCollider(c.Shape(), c.isTrigger_, body, pose, scale);
        c.handle_->userData = &c;
    } else {
        PhysicsCollider& h = *c.handle_;
        if (h.body() != body) w.SetColliderBody(h, body, pose);
        w.SetColliderShape(h, c.Shape());
        w.SetColliderTrigger(h, c.isTrigger_);
        w.SetColliderPose(h, pose, scale);
    }
    // The layer as the world's own queries see it; the system's queries read the object's layer instead.
    c.handle_->SetLayer(c.gameObject().layer());
    c.owner_ = owner;
    c.syncedChanges_ = t.changeCount();
    c.syncedTrigger_ = c.handle_->trigger();
}

bool PhysicsSystem::Unchanged(const Collider& c) {
    // The layer is not compared: the system's queries read it from the object each time.
    return c.syncedChanges_ == c.syncedTransform_->changeCount() && c.syncedTrigger_ == c.isTrigger_;
}

bool PhysicsSystem::RidesAsBody(Collider& c) {
    // On its body's own object the collider takes exactly the body's pose, and the body's own move is
    // handed over with the body: only a change of scale or trigger flag is news to the world.
    const Rigidbody* owner = c.owner_;
    if (!owner || !owner->handle_ || &owner->transform() != c.syncedTransform_ || c.handle_->body() != owner->handle_) return false;
    if (c.syncedTrigger_ != c.isTrigger_ || c.syncedTransform_->lossyScale() != c.handle_->scale()) return false;
    c.syncedChanges_ = c.syncedTransform_->changeCount();
    return true;
}

void PhysicsSystem::RefreshMovedColliders() {
    // Shape and trigger changes reach the world as they are made; a step takes only the moves, and only of
    // the colliders whose transforms report one (the walls and the road are not read). They are refreshed in
    // the order of registration, as a walk over all of them would be: the order in which static colliders'
    // bounds move in the broadphase decides the order of its pairs.
    moved_.clear();
    for (const Transform* t : Transform::Moved())
        for (Collider* c = onTransform_[t->id().index]; c; c = c->nextOnTransform_) moved_.push_back(c);
    Transform::ForgetMoved();
    std::sort(moved_.begin(), moved_.end(), [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    for (Collider* c : moved_) {
        if (Unchanged(*c) || RidesAsBody(*c)) continue;
        RefreshRegistered(*c);
    }
}

void PhysicsSystem::CollectBelow(const Transform& t) {
    for (Collider* c = t.id().index < onTransform_.size() ? onTransform_[t.id().index] : nullptr; c; c = c->nextOnTransform_)
        refreshing_.push_back(c);
    for (const Transform* child : t.children()) CollectBelow(*child);
}

void PhysicsSystem::RefreshCollidersOf(const Rigidbody& body) {
    // Only colliders at or below the body can take it as their owner or lose it; for the others the
    // refresh finds what they had, so they are refreshed only where they changed, as at a step: those on
    // the transforms that moved since the last step. (A collider the body owned that has been moved from
    // under it since is on a moved transform too: a move to another parent counts as a move.) They are
    // refreshed in the order of registration, as a walk over all colliders would.
    refreshing_.clear();
    CollectBelow(body.transform());
    const size_t below = refreshing_.size();
    for (const Transform* t : Transform::Moved())
        for (Collider* c = onTransform_[t->id().index]; c; c = c->nextOnTransform_)
            if (!Unchanged(*c)) refreshing_.push_back(c);
    const auto byOrder = [](const Collider* a, const Collider* b) { return a->order_ < b->order_; };
    std::sort(refreshing_.begin(), refreshing_.begin() + static_cast<std::ptrdiff_t>(below), byOrder);
    std::sort(refreshing_.begin() + static_cast<std::ptrdiff_t>(below), refreshing_.end(), byOrder);
    std::inplace_merge(refreshing_.begin(), refreshing_.begin() + static_cast<std::ptrdiff_t>(below), refreshing_.end(), byOrder);
    refreshing_.erase(std::unique(refreshing_.begin(), refreshing_.end()), refreshing_.end());
    for (Collider* c : refreshing_) RefreshRegistered(*c);
}

void PhysicsSystem::Register(Rigidbody& rb) {
    if (std::find(bodies_.begin(), bodies_.end(), &rb) != bodies_.end()) return;
    bodies_.push_back(&rb);
    const Transform& t = rb.transform();
    rb.syncedPosition_ = t.position();
    rb.syncedRotation_ = t.rotation();
    rb.handle_ = &world().CreateBody(rb.Settings(), Pose{rb.syncedPosition_, rb.syncedRotation_});
    rb.handle_->userData = &rb;
    // Colliders at and below it now move with it.
    RefreshCollidersOf(rb);
}

void PhysicsSystem::Unregister(Rigidbody& rb) {
    std::erase(bodies_, &rb);
    if (rb.handle_ && world_) {
        world_->DestroyBody(*rb.handle_);
        rb.handle_ = nullptr;
        // Its colliders go to the next body above, or stand still.
        RefreshCollidersOf(rb);
    }
    rb.handle_ = nullptr;
    DropWorldIfEmpty();
}

// ---- stepping

void PhysicsSystem::PushTransforms() {
    for (Rigidbody* rb : bodies_) {
        const Transform& t = rb->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        if (p == rb->syncedPosition_ && q == rb->syncedRotation_) continue;
        rb->handle_->SetPose(Pose{p, q});
        rb->syncedPosition_ = p;
        rb->syncedRotation_ = q;
    }
    RefreshMovedColliders();
}

void PhysicsSystem::PullTransforms() {
    for (Rigidbody* rb : bodies_) {
        if (rb->isKinematic_) continue;
        const Pose pose = rb->handle_->pose();
        Transform& t = rb->transform();
        t.SetPositionAndRotation(pose.position, pose.rotation);
        // What the transform holds after the write, so the next comparison is exact.
        rb->syncedPosition_ = t.position();
        rb->syncedRotation_ = t.rotation();
    }
}

void PhysicsSystem::OnFixedStep(float dt) {
    if (!world_) return;
    PushTransforms();
    world_->Step(dt);
    PullTransforms();
    Deliver();
}

// ---- notifications

void PhysicsSystem::Deliver() {
    deliveries_.clear();
    for (const PhysicsEvent& e : world_->events()) {
        if (!e.a || !e.b) continue;
        Delivery d;
        d.kind = e.kind;
        d.a = Ref<Collider>(static_cast<Collider*>(e.a->userData));
        d.b = Ref<Collider>(static_cast<Collider*>(e.b->userData));
        d.contactCount = e.contactCount;
        std::copy(e.contacts, e.contacts + e.contactCount, d.contacts);
        d.relativeVelocity = e.relativeVelocity;
        deliveries_.push_back(d);
    }
    // Listeners may destroy or deactivate anything: every notification checks both colliders afresh.
    for (size_t i = 0; i < deliveries_.size(); ++i) {
        const Delivery& d = deliveries_[i];
        Collider* a = d.a.Get();
        Collider* b = d.b.Get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        DeliverSide(*a, *b, d, true);
        a = d.a.Get();
        b = d.b.Get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        DeliverSide(*b, *a, d, false);
    }
}

void PhysicsSystem::DeliverSide(Collider& self, Collider& other, const Delivery& d, bool selfIsA) {
    Ref<GameObject> own(&self.gameObject());
    Ref<GameObject> bodyObject;
    if (Rigidbody* rb = self.owner_; rb && &rb->gameObject() != &self.gameObject()) bodyObject = Ref<GameObject>(&rb->gameObject());
    const Ref<Collider> selfRef(&self), otherRef(&other);
    if (GameObject* go = own.Get()) DeliverTo(*go, self, other, d, selfIsA);
    if (!selfRef || !otherRef) return;
    if (GameObject* go = bodyObject.Get()) DeliverTo(*go, *selfRef, *otherRef, d, selfIsA);
}

namespace {

ContactHook HookOf(PhysicsEvent::Kind kind) {
    switch (kind) {
        case PhysicsEvent::Kind::TriggerEnter: return ContactHook::TriggerEnter;
        case PhysicsEvent::Kind::TriggerStay: return ContactHook::TriggerStay;
        case PhysicsEvent::Kind::TriggerExit: return ContactHook::TriggerExit;
        case PhysicsEvent::Kind::CollisionEnter: return ContactHook::CollisionEnter;
        case PhysicsEvent::Kind::CollisionExit: break;
    }
    return ContactHook::CollisionExit;
}

}  // namespace

void PhysicsSystem::DeliverTo(GameObject& receiver, Collider& self, Collider& other, const Delivery& d, bool selfIsA) {
    if (!receiver.activeInHierarchy()) return;
    // Only the components whose type declares the hook are called: for the others it does nothing.
    const uint8_t hook = HookBit(HookOf(d.kind));
    const size_t first = receivers_.size();
    for (const auto& c : receiver.components())
        if (c->type().contactHooks & hook) receivers_.emplace_back(c.get());
    if (receivers_.size() == first) return;
    const Ref<Collider> selfRef(&self), otherRef(&other);
    const Ref<GameObject> receiverRef(&receiver);
    Collision collision;
    if (d.kind == PhysicsEvent::Kind::CollisionEnter || d.kind == PhysicsEvent::Kind::CollisionExit) {
        collision.collider = &other;
        collision.rigidbody = other.owner_;
        collision.contactCount = d.contactCount;
        for (int k = 0; k < d.contactCount; ++k) {
            collision.contacts[k] = d.contacts[k];
            if (!selfIsA) collision.contacts[k].normal = -d.contacts[k].normal;
        }
        collision.relativeVelocity = selfIsA ? d.relativeVelocity : -d.relativeVelocity;
    }
    for (size_t i = first; i < receivers_.size(); ++i) {
        Component* c = receivers_[i].Get();
        Collider* o = otherRef.Get();
        GameObject* go = receiverRef.Get();
        if (!o || !selfRef || !go || !go->activeInHierarchy()) break;
        if (!c || !c->enabled() || !c->awoken()) continue;
        const std::string& type = c->type().name;
        switch (d.kind) {
            case PhysicsEvent::Kind::TriggerEnter: DispatchHook(type, "OnTriggerEnter", [&] { c->OnTriggerEnter(*o); }); break;
            case PhysicsEvent::Kind::TriggerStay: DispatchHook(type, "OnTriggerStay", [&] { c->OnTriggerStay(*o); }); break;
            case PhysicsEvent::Kind::TriggerExit: DispatchHook(type, "OnTriggerExit", [&] { c->OnTriggerExit(*o); }); break;
            case PhysicsEvent::Kind::CollisionEnter:
                DispatchHook(type, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
                break;
            case PhysicsEvent::Kind::CollisionExit:
                DispatchHook(type, "OnCollisionExit", [&] { c->OnCollisionExit(collision); });
                break;
        }
    }
    receivers_.resize(first);
}

// ---- queries

bool PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, bool hitTriggers,
                            RaycastHit& hit) {
    hit = RaycastHit{};
    if (!world_) return false;
    // Objects may have changed layer since the last step: the query reads each candidate's object.
    auto layerOf = [](const PhysicsCollider& c) { return static_cast<const Collider*>(c.userData)->gameObject().layer(); };
    PhysicsRayHit h;
    if (!world_->Raycast(origin, direction, maxDistance, layerMask, h, hitTriggers, layerOf)) return false;
    auto* collider = static_cast<Collider*>(h.collider->userData);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = collider;
    hit.rigidbody = collider ? collider->owner_ : nullptr;
    return true;
}

}  // namespace engine
