/*
 * Stores each pose relative to the parent and derives the world pose on demand: setters write
 * local values and mark the subtree dirty, and a read recomputes through the dirty ancestors
 * first. World-space setters convert into the parent's space and end in the local setters. Counted
 * changes also put a watched transform on one shared list until ForgetMoved arms it again. Linking
 * and unlinking touch only the hierarchy, so a move to another parent needs SettleUnderNewParent
 * afterwards.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SiblingOrder.h"

namespace engine {
namespace {
// An axis with zero scale gives 0 rather than infinity or NaN: (6, 4, 5) by (2, 0, 1) gives (3, 0,
// 5).
Vec3 SafeDivide(Vec3 v, Vec3 s) {
    return {s.x != 0 ? v.x / s.x : 0.f, s.y != 0 ? v.y / s.y : 0.f, s.z != 0 ? v.z / s.z : 0.f};
}

// For a rotation whose squared length is exactly 1, normalizing returns it unchanged and the inverse is its
// conjugate, to the last bit (the length and the divisor are exactly 1): the square root and the divisions are
// left out. Any other rotation takes the general form.
[[gnu::always_inline]] inline Quat Normalized(Quat q) { return glm::dot(q, q) == 1.0f ? q : glm::normalize(q); }
[[gnu::always_inline]] inline Quat Inverse(Quat q) { return glm::dot(q, q) == 1.0f ? glm::conjugate(q) : glm::inverse(q); }
}  // namespace

Transform::Transform() { MarkAsTransform(); }

Transform::~Transform() {
    // The list holds raw pointers, so a transform still on it has to leave before its memory goes.
    if (moved_) std::erase(MovedList(), this);
}

std::vector<Transform*>& Transform::MovedList() {
    // Never destroyed, so that transforms still alive at exit can leave it; room kept for a busy step, so
    // that a step's moves allocate nothing.
    static std::vector<Transform*>& moved = *[] {
        auto* list = new std::vector<Transform*>;
        list->reserve(256);
        return list;
    }();
    return moved;
}

// Clearing reportMove_ keeps the entry unique: further changes are counted but add nothing until
// ForgetMoved.
void Transform::PutOnMoved() {
    moved_ = true;
    reportMove_ = false;
    MovedList().push_back(this);
}

// Pairs with an earlier Watch; the count is unsigned, so it must not be taken below zero. The last
// watcher also takes the transform off the list, because ForgetMoved arms every entry without
// looking at the count.
void Transform::Unwatch() {
    if (--watchers_ > 0) return;
    reportMove_ = false;
    if (moved_) {
        moved_ = false;
        std::erase(MovedList(), this);
    }
}

void Transform::ForgetMoved() {
    std::vector<Transform*>& moved = MovedList();
    for (Transform* t : moved) {
        t->moved_ = false;
        t->reportMove_ = true;
    }
    moved.clear();
}

// A world pose is computed from the parent's down, so no transform is clean below a dirty one: marking stops at
// a dirty transform, and a setter on a dirty transform only counts the change.
void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    Changed();
    // Children derive their world pose from this one, so each clean descendant is marked and
    // counted too, after its parent.
    for (Transform* child : children_) child->MarkDirty();
}

// Recursion through UpdateWorld climbs until it meets a clean ancestor or the root. Scale applies
// first, then rotation, then position: under an unrotated parent at x = 10 with scale 2, local x =
// 3 lands at 10 + 2 * 3 = 16. Children stay dirty until they are read themselves.
void Transform::ComputeWorld() const {
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    if (dirty_)
        Changed();
    else
        MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    // Rounding in repeated quaternion products drifts away from unit length; normalizing on each
    // set stops it building up.
    localRotation_ = Normalized(q);
    if (dirty_)
        Changed();
    else
        MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    if (dirty_)
        Changed();
    else
        MarkDirty();
}

void Transform::SetPosition(Vec3 p) {
    if (parent_) {
        parent_->UpdateWorld();
        // Undoes ComputeWorld step by step: with that parent at x = 10 and scale 2, world x = 16
        // becomes (16 - 10) / 2 = 3. On an axis where the parent's scale is 0, the local value
        // becomes 0.
        SetLocalPosition(SafeDivide(Inverse(parent_->worldRotation_) * (p - parent_->worldPosition_), parent_->worldScale_));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const Quat& q) {
    if (parent_) {
        parent_->UpdateWorld();
        // World rotation is parent times local, so the parent's inverse has to stand on the left.
        SetLocalRotation(Inverse(parent_->worldRotation_) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(Vec3 p, const Quat& q) {
    if (!parent_) {
        SetLocalPosition(p);
        SetLocalRotation(q);
        return;
    }
    // SetPosition then SetRotation, with the parent's pose brought up to date and inverted once for both.
    parent_->UpdateWorld();
    const Quat toParent = Inverse(parent_->worldRotation_);
    SetLocalPosition(SafeDivide(toParent * (p - parent_->worldPosition_), parent_->worldScale_));
    SetLocalRotation(toParent * q);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    UpdateWorld();
    return SafeDivide(Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

Mat4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    Mat4 m = glm::mat4_cast(worldRotation_);
    // Scaling the columns puts scale before rotation, so the matrix maps points as TransformPoint
    // does.
    m[0] *= worldScale_.x;
    m[1] *= worldScale_.y;
    m[2] *= worldScale_.z;
    m[3] = Vec4(worldPosition_, 1.f);
    return m;
}

void Transform::Translate(Vec3 delta, bool relativeToSelf) {
    // The delta is only rotated, never scaled, so its length is in world units in both modes.
    SetPosition(position() + (relativeToSelf ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, bool relativeToSelf) {
    const Quat q = math::Euler(eulerDegrees);
    // A factor on the right turns about the object's own axes, one on the left about the world's.
    if (relativeToSelf)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, bool relativeToSelf) {
    const Quat q = math::AngleAxis(degrees, axis);
    if (relativeToSelf)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    const Vec3 d = target - position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (glm::length(d) > math::kEpsilon) SetRotation(math::LookRotation(d, up));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds: " + std::to_string(index) + " of " + gameObject().name());
        return nullptr;
    }
    return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    // Each name is matched among direct children and the first match wins, without backtracking:
    // for "a/b" with two children named "a", only the first is searched for "b". A missing name
    // ends the loop with null, and an empty path also returns null.
    while (!path.empty() && t) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : t->children_)
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

// The walk starts at the transform itself, so it counts as its own child; ancestors at any depth
// match.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) return SiblingIndex(parent_->children_, const_cast<Transform*>(this));
    if (Scene* scene = gameObject().scene()) return scene->RootIndex(gameObject());
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_)
        MoveSibling(parent_->children_, this, index);
    else if (Scene* scene = gameObject().scene())
        scene->MoveRoot(gameObject(), index);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Runtime::Get().SetParent(*this, parent, worldPositionStays);
}

// Joins as the last sibling and does not leave an earlier parent, so Unlink has to run first.
void Transform::LinkUnder(Transform& parent, LifecycleKey) {
    parent_ = &parent;
    parent.children_.push_back(this);
}

void Transform::Unlink(LifecycleKey) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// `world` has to be taken before relinking, since a dirty pose read later would be computed under
// the new parent.
void Transform::SettleUnderNewParent(const WorldPose& world, bool keepWorld, LifecycleKey) {
    if (keepWorld) {
        if (parent_) {
            parent_->UpdateWorld();
            localPosition_ = SafeDivide(Inverse(parent_->worldRotation_) * (world.position - parent_->worldPosition_), parent_->worldScale_);
            localRotation_ = Normalized(Inverse(parent_->worldRotation_) * world.rotation);
            localScale_ = SafeDivide(world.scale, parent_->worldScale_);
        } else {
            localPosition_ = world.position;
            localRotation_ = world.rotation;
            localScale_ = world.scale;
        }
    }
    // MarkDirty returns early on a dirty transform; clearing the flag first ensures that the move
    // is counted and the children are visited.
    dirty_ = false;
    MarkDirty();
}

}  // namespace engine
