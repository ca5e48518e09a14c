#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Maths.h"

namespace engine {

// Position, rotation and scale of an object relative to its parent, and its place among its siblings.
// World values are cached and recomputed when the object or one of its parents moves.
class Transform : public Component {
public:
    Transform();

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    // The rotation is taken by reference: passed by value it arrives in two halves and is reassembled
    // through memory, which stalls the load that follows.
    void SetLocalRotation(const Quat& q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(math::Euler(degrees)); }

    // The world pose is read inline where it is up to date; only a transform that moved recomputes it.
    Vec3 position() const {
        UpdateWorld();
        return worldPosition_;
    }
    void SetPosition(Vec3 p);
    Quat rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(Vec3 p, const Quat& q);
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(math::Euler(degrees)); }
    Vec3 lossyScale() const {
        UpdateWorld();
        return worldScale_;
    }

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }
    void SetForward(Vec3 f) { SetRotation(math::LookRotation(f, math::kUp)); }
    void SetUp(Vec3 u) { SetRotation(math::FromToRotation(math::kUp, u)); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
    Mat4 localToWorldMatrix() const;

    void Translate(Vec3 delta, bool relativeToSelf = true);
    void Rotate(Vec3 eulerDegrees, bool relativeToSelf = true);
    void Rotate(Vec3 axis, float degrees, bool relativeToSelf = true);
    void LookAt(Vec3 target, Vec3 up = math::kUp);

    Transform* parent() const { return parent_; }
    // Reparents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    // Grows whenever the world pose may have changed (its own or a parent's), so a system that mirrors the
    // pose (physics) can tell a transform that stood still without reading it.
    uint64_t changeCount() const { return changes_; }

    // ---- watching, for the system that mirrors poses (physics): a watched transform whose change count
    // grows puts itself once on the list of moved transforms, so the system reads only those at each step
    // instead of every transform it mirrors. Watches are counted (one per thing mirrored on the transform).
    void Watch() {
        ++watchers_;
        reportMove_ = !moved_;
    }
    void Unwatch();
    // The watched transforms moved since the last ForgetMoved, each once, in the order they first moved.
    static const std::vector<Transform*>& Moved() { return MovedList(); }
    static void ForgetMoved();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // ---- the runtime's side: links of the hierarchy, and the pose after a move to another parent
    void LinkUnder(Transform& parent, LifecycleKey);
    void Unlink(LifecycleKey);
    // The object now hangs under its new parent: with `keepWorld` the local pose is set so that the world
    // pose stays `world`, otherwise the local pose stays and the world pose follows.
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    WorldPose worldPose() const { return {position(), rotation(), lossyScale()}; }
    void SettleUnderNewParent(const WorldPose& world, bool keepWorld, LifecycleKey);

    ~Transform() override;

private:
    void MarkDirty();
    // One more change of the world pose (see changeCount).
    void Changed() {
        ++changes_;
        if (reportMove_) PutOnMoved();
    }
    void PutOnMoved();
    static std::vector<Transform*>& MovedList();
    void UpdateWorld() const {
        if (dirty_) ComputeWorld();
    }
    void ComputeWorld() const;

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool dirty_ = true;
    bool moved_ = false;       // on the list of moved transforms
    bool reportMove_ = false;  // watched and not on the list: a change puts it there
    uint16_t watchers_ = 0;
    uint64_t changes_ = 0;
    mutable Vec3 worldPosition_{0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1};
};

}  // namespace engine

#include "engine/core/GameObject.inl"
