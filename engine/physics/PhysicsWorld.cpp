#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/CapsuleMeshAlgorithm.h"
#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "engine/physics/MeshEdgeSmoothing.h"
#include "engine/physics/PhysicsDynamicsWorld.h"

namespace engine {

using namespace bullet;

// Pairs are decided by the engine's rules alone, both in the broadphase and before the narrowphase, so
// sleeping bodies keep their trigger contacts and no pair is tested twice for nothing.
class PhysicsPairFilter : public btOverlapFilterCallback {
public:
    explicit PhysicsPairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return world_.ShouldPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                                 static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsWorld& world_;
};

class PhysicsDispatcher : public btCollisionDispatcher {
public:
    PhysicsDispatcher(btCollisionConfiguration* config, const PhysicsWorld& world)
        : btCollisionDispatcher(config), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return world_.ShouldPair(a, b);
    }

private:
    const PhysicsWorld& world_;
};

namespace {

btTransform ShapeTransform(const Pose& pose, const Pose& offset) { return ToBt(pose) * ToBt(offset); }

bool IsConvex(ShapeType type) { return type != ShapeType::Mesh; }

// Adds the vertices of a triangle mesh, each one found among those already added or appended, exactly as
// Bullet's own search for duplicates does (the first vertex at distance zero), without comparing it with
// every vertex before it. Equal coordinates are the same vertex under that test as long as no coordinate is
// tiny (distinct values below 1e-10 can be so close that their distance's square rounds to zero), infinite
// or not a number; from the first vertex where that does not hold, Bullet's search takes over.
class VertexTable {
public:
    explicit VertexTable(btTriangleMesh& mesh) : mesh_(mesh), exact_(mesh.m_weldingThreshold == 0) {}

    int Add(const btVector3& vertex) {
        Key key{};
        for (int i = 0; i < 3; ++i) {
            const btScalar c = vertex[i] + btScalar(0);  // -0 and +0 are the same place
            if (!std::isfinite(c) || (c != 0 && std::abs(c) < btScalar(1e-10))) exact_ = false;
            std::memcpy(&key[static_cast<size_t>(i)], &c, sizeof c);
        }
        if (!exact_) return mesh_.findOrAddVertex(vertex, true);
        const auto [at, added] = index_.try_emplace(key, 0);
        if (added) at->second = mesh_.findOrAddVertex(vertex, false);
        return at->second;
    }

private:
    using Key = std::array<std::array<unsigned char, sizeof(btScalar)>, 3>;
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(key.data()), sizeof key));
        }
    };
    btTriangleMesh& mesh_;
    bool exact_;
    std::unordered_map<Key, int, KeyHash> index_;
};

// The sum of squared impulse changes (mass times world units per second) at which an iteration of the
// contact solver counts as settled.
constexpr float kSolverResidual = 1e-6f;

// Room around a swept shape's bounds for rounding and shape margins.
constexpr float kSweepSlack = 0.25f;

// Two colliders that are not bodies (standing ones, and triggers riding on bodies) change only through
// Bullet's setters, which count every change of an object's pose or shape. A pair of them met before and
// unchanged since keeps the contacts it has, the ones the same shapes in the same places gave: a trigger
// on a body that stands still is not met again with the road it overlaps at every step. The pair keeps the
// two counts it was last met at in the word Bullet leaves to its users.
static_assert(sizeof(void*) >= 8, "the pair word holds two 32-bit counts");
void MeetPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->getUserIndex() == kColliderObject && b->getUserIndex() == kColliderObject) {
        const std::uintptr_t counts = (static_cast<std::uintptr_t>(static_cast<std::uint32_t>(a->getUpdateRevisionInternal())) << 32) |
                                      static_cast<std::uint32_t>(b->getUpdateRevisionInternal());
        if (pair.m_algorithm && reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1) == counts) return;
        pair.m_internalInfo1 = reinterpret_cast<void*>(counts);
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Bullet's pools of contact manifolds and pair algorithms are laid out whole when made (4096 of each by
    // default, about 4.4 MiB); a race holds a few dozen at once, and a full pool takes more from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<PhysicsDispatcher>(config_.get(), *this);
    // A kart's capsule against the road's triangles, the commonest contact of a race, found directly.
    capsuleTriangle_ = std::make_unique<CapsuleTriangleAlgorithm::CreateFunc>();
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, capsuleTriangle_.get());
    // And against the road mesh as a whole, each triangle met in place.
    capsuleMesh_ = std::make_unique<CapsuleMeshAlgorithm::CreateFunc>();
    meshCapsule_ = std::make_unique<CapsuleMeshAlgorithm::CreateFunc>();
    meshCapsule_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, capsuleMesh_.get());
    dispatcher_->registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, meshCapsule_.get());
    // A kart against the walls, the obstacles and the checkpoints it drives through, in either order.
    capsuleBox_ = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>();
    boxCapsule_ = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>();
    boxCapsule_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, boxCapsule_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<PhysicsPairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<PhysicsDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // The solver stops once an iteration changes the impulses by next to nothing: bodies resting on the
    // ground (the karts on the road, most of a race) settle in a few iterations of the ten.
    world_->getSolverInfo().m_leastSquaresResidualThreshold = kSolverResidual;
    // Our own step drives Bullet one step at a time; Bullet's own motion-state interpolation is not used.
    world_->setLatencyMotionStateInterpolation(false);
    // Only moving objects need their bounds refreshed each step; a static collider that is moved refreshes its own.
    world_->setForceUpdateAllAabbs(false);
    // Bullet's one hook for new contact points; only mesh colliders ask for it.
    gContactAddedCallback = SmoothMeshEdges;
    dispatcher_->setNearCallback(MeetPair);
    previous_.reserve(64);
    current_.reserve(64);
    events_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& c : colliders_) RemoveColliderObject(*c);
    for (auto& b : bodies_) RemoveBody(*b);
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (auto& b : bodies_) {
        b->ApplySettings();
    }
}

// ---- bodies

PhysicsBody& PhysicsWorld::CreateBody(const BodySettings& settings, const Pose& pose) {
    auto body = std::unique_ptr<PhysicsBody>(new PhysicsBody());
    body->world_ = this;
    body->serial_ = nextSerial_++;
    body->settings_ = settings;
    body->settings_.mass = std::max(settings.mass, 1e-7f);
    body->compound_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(body->settings_.mass, nullptr, body->compound_.get());
    body->rigid_ = std::make_unique<btRigidBody>(info);
    body->rigid_->setUserPointer(body.get());
    body->rigid_->setUserIndex(kBodyObject);
    body->rigid_->setWorldTransform(ToBt(pose));
    body->rigid_->setInterpolationWorldTransform(ToBt(pose));
    body->previous_ = pose;
    PhysicsBody& ref = *body;
    bodies_.push_back(std::move(body));
    RebuildBody(ref);
    return ref;
}

void PhysicsWorld::DestroyBody(PhysicsBody& body) {
    const Pose pose = body.pose();
    // Its colliders stay where they are, now static.
    const std::vector<PhysicsCollider*> colliders = body.colliders_;
    for (PhysicsCollider* c : colliders) {
        const Pose world{pose.position + pose.rotation * c->pose_.position, pose.rotation * c->pose_.rotation};
        SetColliderBody(*c, nullptr, world);
    }
    RemoveBody(body);
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == &body; });
}

void PhysicsWorld::AddBody(PhysicsBody& body) {
    if (body.inWorld_) return;
    world_->addRigidBody(body.rigid_.get(), 1, -1);
    body.inWorld_ = true;
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
    if (!body.inWorld_) return;
    world_->removeRigidBody(body.rigid_.get());
    body.inWorld_ = false;
}

float PhysicsWorld::SweepReach(const PhysicsCollider& c) {
    const glm::vec3 centre = c.pose_.position + c.pose_.rotation * (c.shapeOffset_.position + c.shapeOffset_.rotation * c.sphereCentre_);
    // A centimetre more covers the rounding of the centre's place.
    return glm::length(centre) + c.sphereRadius_ + kSweepSlack + 0.01f;
}

bool PhysicsWorld::CollidesAsItself(const PhysicsCollider& c) {
    return IsConvex(c.desc_.type) && c.pose_ == Pose{} && c.shapeOffset_ == Pose{};
}

void PhysicsWorld::RebuildBody(PhysicsBody& body) {
    RemoveBody(body);
    for (PhysicsCollider* c : body.colliders_) RemoveColliderObject(*c);
    // A new compound: Bullet caches child bounds and algorithms per compound.
    body.compound_ = std::make_unique<btCompoundShape>();
    body.children_.clear();
    body.triggers_.clear();
    for (PhysicsCollider* c : body.colliders_) {
        c->childIndex_ = -1;
        if (!c->enabled_ || c->trigger_) continue;
        c->childIndex_ = static_cast<int>(body.children_.size());
        c->sweepReach_ = SweepReach(*c);
        body.compound_->addChildShape(ShapeTransform(c->pose_, c->shapeOffset_), c->shape_.get());
        body.children_.push_back(c);
        c->inWorld_ = true;
    }
    static btEmptyShape emptyShape;
    btCollisionShape* shape = &emptyShape;
    if (body.children_.size() == 1 && CollidesAsItself(*body.children_[0])) {
        // A single convex shape in the body's own frame (a kart's hull) collides as itself: a compound
        // around it would only add its bookkeeping to every contact. The compound still gives the mass spread.
        shape = body.children_[0]->shape_.get();
    } else if (!body.children_.empty()) {
        shape = body.compound_.get();
    }
    body.rigid_->setCollisionShape(shape);
    body.sweepSize_ = 0;
    if (!body.children_.empty()) {
        btVector3 lo, hi;
        body.compound_->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        body.sweepSize_ = 0.5f * std::min({extent.x(), extent.y(), extent.z()});
    }
    body.ApplySettings();
    AddBody(body);
    for (PhysicsCollider* c : body.colliders_) {
        if (!c->enabled_ || !c->trigger_) continue;
        AddColliderObject(*c);
        body.triggers_.push_back(c);
    }
}

// ---- colliders

PhysicsCollider& PhysicsWorld::CreateCollider(const ShapeDesc& shape, bool trigger, PhysicsBody* body,
                                              const Pose& pose, glm::vec3 scale) {
    auto c = std::unique_ptr<PhysicsCollider>(new PhysicsCollider());
    c->world_ = this;
    c->serial_ = nextSerial_++;
    c->desc_ = shape;
    c->trigger_ = trigger;
    c->pose_ = pose;
    c->scale_ = scale;
    BuildShape(*c);
    PhysicsCollider& ref = *c;
    colliders_.push_back(std::move(c));
    ref.body_ = body;
    Attach(ref);
    return ref;
}

void PhysicsWorld::DestroyCollider(PhysicsCollider& collider) {
    Detach(collider);
    DropPairs(collider);
    std::erase_if(colliders_, [&](const auto& c) { return c.get() == &collider; });
}

void PhysicsWorld::Attach(PhysicsCollider& c) {
    if (c.body_) {
        PhysicsBody& body = *c.body_;
        body.colliders_.push_back(&c);
        if (c.trigger_ && body.inWorld_) {
            // A trigger is no part of the body's shape: it joins as its own object riding along, and the
            // body and its other colliders stay as they are (a track body taking its checkpoints one by
            // one would otherwise be rebuilt with all those before at each).
            c.childIndex_ = -1;
            if (c.enabled_) {
                AddColliderObject(c);
                body.triggers_.push_back(&c);
            }
            return;
        }
        RebuildBody(body);
    } else if (c.enabled_) {
        AddColliderObject(c);
    }
}

void PhysicsWorld::Detach(PhysicsCollider& c) {
    RemoveColliderObject(c);
    if (PhysicsBody* body = c.body_) {
        std::erase(body->colliders_, &c);
        c.body_ = nullptr;
        RebuildBody(*body);
    }
    c.inWorld_ = false;
    c.childIndex_ = -1;
}

void PhysicsWorld::SetColliderEnabled(PhysicsCollider& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (!enabled) DropPairs(c);
    if (c.body_) {
        RebuildBody(*c.body_);
    } else if (enabled) {
        AddColliderObject(c);
    } else {
        RemoveColliderObject(c);
    }
}

void PhysicsWorld::SetColliderTrigger(PhysicsCollider& c, bool trigger) {
    if (c.trigger_ == trigger) return;
    PhysicsBody* body = c.body_;
    Detach(c);
    DropPairs(c);
    c.trigger_ = trigger;
    c.body_ = body;
    Attach(c);
}

void PhysicsWorld::SetColliderShape(PhysicsCollider& c, const ShapeDesc& shape) {
    if (c.desc_ == shape) return;
    PhysicsBody* body = c.body_;
    Detach(c);
    c.desc_ = shape;
    BuildShape(c);
    c.body_ = body;
    Attach(c);
}

void PhysicsWorld::SetColliderPose(PhysicsCollider& c, const Pose& pose, glm::vec3 scale) {
    if (c.pose_ == pose && c.scale_ == scale) return;
    if (c.scale_ != scale) {
        PhysicsBody* body = c.body_;
        Detach(c);
        c.pose_ = pose;
        c.scale_ = scale;
        BuildShape(c);
        c.body_ = body;
        Attach(c);
        return;
    }
    c.pose_ = pose;
    if (c.body_) {
        if (c.childIndex_ >= 0 && c.body_->rigid_->getCollisionShape() != c.body_->compound_.get()) {
            // It stood in the body's frame and collided as itself; now it is moved within the body.
            RebuildBody(*c.body_);
        } else if (c.childIndex_ >= 0) {
            c.body_->compound_->updateChildTransform(c.childIndex_, ShapeTransform(c.pose_, c.shapeOffset_));
            c.sweepReach_ = SweepReach(c);
            // The mass spread changed with the shape.
            c.body_->ApplySettings();
        }
        SyncTriggers(*c.body_);
    } else if (c.object_) {
        c.object_->setWorldTransform(ShapeTransform(c.pose_, c.shapeOffset_));
        c.object_->setInterpolationWorldTransform(c.object_->getWorldTransform());
        if (c.inWorld_) {
            world_->updateSingleAabb(c.object_.get());
            if (c.trigger_) TriggerMoved(c);
        }
    }
}

void PhysicsWorld::SetColliderBody(PhysicsCollider& c, PhysicsBody* body, const Pose& pose) {
    if (c.body_ == body) {
        SetColliderPose(c, pose, c.scale_);
        return;
    }
    Detach(c);
    DropPairs(c);
    c.pose_ = pose;
    c.body_ = body;
    Attach(c);
}

void PhysicsWorld::BuildShape(PhysicsCollider& c) {
    const glm::vec3 s = glm::abs(c.scale_);
    const ShapeDesc& d = c.desc_;
    c.shapeOffset_ = Pose{d.center * c.scale_, glm::quat(1, 0, 0, 0)};
    c.triangles_.reset();
    c.edges_.reset();
    switch (d.type) {
        case ShapeType::Box: {
            const glm::vec3 half = glm::max(glm::abs(d.size) * s * 0.5f, glm::vec3(1e-4f));
            c.shape_ = std::make_unique<btBoxShape>(ToBt(half));
            break;
        }
        case ShapeType::Sphere: {
            const float r = std::max(std::abs(d.radius) * std::max({s.x, s.y, s.z}), 1e-4f);
            c.shape_ = std::make_unique<btSphereShape>(r);
            break;
        }
        case ShapeType::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float along = s[axis];
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(std::abs(d.radius) * across, 1e-4f);
            const float cylinder = std::max(std::abs(d.height) * along - 2 * r, 0.0f);
            if (axis == 0) c.shape_ = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2) c.shape_ = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else c.shape_ = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
        case ShapeType::Mesh: {
            c.triangles_ = std::make_unique<btTriangleMesh>();
            if (d.mesh) {
                const auto& v = d.mesh->vertices;
                const auto& idx = d.mesh->indices;
                VertexTable table(*c.triangles_);
                for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
                    const int a = table.Add(ToBt(v[idx[i]] * c.scale_));
                    const int b = table.Add(ToBt(v[idx[i + 1]] * c.scale_));
                    const int e = table.Add(ToBt(v[idx[i + 2]] * c.scale_));
                    c.triangles_->addTriangleIndices(a, b, e);
                }
            }
            if (c.triangles_->getNumTriangles() == 0) {
                // Bullet cannot build a tree over nothing; an empty mesh touches nothing.
                c.triangles_.reset();
                c.shape_ = std::make_unique<btEmptyShape>();
            } else {
                auto mesh = std::make_unique<btBvhTriangleMeshShape>(c.triangles_.get(), true);
                c.edges_ = std::make_unique<btTriangleInfoMap>();
                btGenerateInternalEdgeInfo(mesh.get(), c.edges_.get());
                c.shape_ = std::move(mesh);
            }
            c.shapeOffset_ = Pose{};
            break;
        }
    }
    btVector3 centre;
    btScalar radius;
    c.shape_->getBoundingSphere(centre, radius);
    c.sphereCentre_ = ToGlm(centre);
    c.sphereRadius_ = radius;
}

void PhysicsWorld::AddColliderObject(PhysicsCollider& c) {
    if (c.object_ && c.inWorld_) return;
    if (!c.object_) {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setUserPointer(&c);
        c.object_->setUserIndex(kColliderObject);
    }
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    int flags = c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.edges_) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o.setCollisionFlags(flags);
    // Never active: Bullet refreshes the bounds of active objects at every step, while these move only
    // when they are moved (a trigger riding on a body follows it in SyncTriggers, which refreshes them).
    o.forceActivationState(ISLAND_SLEEPING);
    const btTransform t = c.body_ ? c.body_->rigid_->getWorldTransform() * ShapeTransform(c.pose_, c.shapeOffset_)
                                  : ShapeTransform(c.pose_, c.shapeOffset_);
    o.setWorldTransform(t);
    o.setInterpolationWorldTransform(t);
    world_->addCollisionObject(&o, 1, -1);
    c.inWorld_ = true;
    if (c.trigger_) {
        triggers_.push_back({&c, o.getBroadphaseHandle()});
        triggersChanged_ = true;
    }
}

void PhysicsWorld::RemoveColliderObject(PhysicsCollider& c) {
    if (c.object_ && c.inWorld_) {
        world_->removeCollisionObject(c.object_.get());
        if (std::erase_if(triggers_, [&c](const Trigger& t) { return t.collider == &c; }) > 0) triggersChanged_ = true;
    }
    if (c.object_) c.inWorld_ = false;
}

void PhysicsWorld::SyncTriggers(PhysicsBody& body) {
    const btTransform& t = body.rigid_->getWorldTransform();
    for (PhysicsCollider* c : body.triggers_) {
        const btTransform w = t * ShapeTransform(c->pose_, c->shapeOffset_);
        if (w == c->object_->getWorldTransform()) continue;
        c->object_->setWorldTransform(w);
        c->object_->setInterpolationWorldTransform(w);
        world_->updateSingleAabb(c->object_.get());
        TriggerMoved(*c);
    }
}

void PhysicsWorld::TriggerMoved(PhysicsCollider& c) {
    // Those riding a simulated body are never in the grid.
    if (c.triggerMoved_ || (c.body_ && !c.body_->settings_.kinematic)) return;
    c.triggerMoved_ = true;
    triggersChanged_ = true;
}

// ---- pairing rules

bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        const PhysicsBody* owner = nullptr;
        bool trigger = false;
        bool dynamicBody = false;
    };
    auto side = [](const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kBodyObject) {
            s.owner = static_cast<const PhysicsBody*>(o->getUserPointer());
            s.dynamicBody = !s.owner->settings_.kinematic;
        } else if (o->getUserIndex() == kColliderObject) {
            const auto* c = static_cast<const PhysicsCollider*>(o->getUserPointer());
            s.owner = c->body_;
            s.trigger = c->trigger_;
        }
        return s;
    };
    const Side sa = side(a), sb = side(b);
    if (sa.owner && sa.owner == sb.owner) return false;
    // A trigger notices anything as long as one side moves with a body; solid shapes meet only when one
    // of them is simulated.
    if (sa.trigger || sb.trigger) return sa.owner || sb.owner;
    return sa.dynamicBody || sb.dynamicBody;
}

PhysicsCollider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kColliderObject)
        return static_cast<PhysicsCollider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    if (body->children_.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(body->children_.size())) return body->children_[0];
    return body->children_[childIndex];
}

// ---- stepping

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    // Triggers follow their bodies as these are moved (SetPose); only the simulation moves bodies here.
    for (auto& b : bodies_) b->previous_ = b->pose();
    // One Bullet step of exactly dt: a zero maximum of substeps turns off Bullet's own accumulator.
    world_->stepSimulation(dt, 0, dt);
    for (auto& b : bodies_)
        if (!b->triggers_.empty() && !b->settings_.kinematic) SyncTriggers(*b);
    CollectPairs();
    SweepFastBodies();
    std::sort(current_.begin(), current_.end());
    // Several manifolds of one collider pair merge into one entry.
    size_t out = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        if (out > 0 && current_[out - 1].keyA == current_[i].keyA && current_[out - 1].keyB == current_[i].keyB) {
            PairState& into = current_[out - 1];
            for (int k = 0; k < current_[i].contactCount && into.contactCount < PhysicsEvent::kMaxContacts; ++k)
                into.contacts[into.contactCount++] = current_[i].contacts[k];
            continue;
        }
        current_[out++] = current_[i];
    }
    current_.resize(out);
    EmitEvents();
    std::swap(previous_, current_);
    ++steps_;
}

void PhysicsWorld::AddPair(PhysicsCollider* a, PhysicsCollider* b, const btPersistentManifold* manifold,
                           bool swapped) {
    PairState p;
    p.trigger = a->trigger_ || b->trigger_;
    // Entries are keyed by serial, so their order never depends on where things sit in memory.
    const bool flip = a->serial_ > b->serial_;
    p.a = flip ? b : a;
    p.b = flip ? a : b;
    p.keyA = p.a->serial_;
    p.keyB = p.b->serial_;
    if (manifold) {
        for (int i = 0; i < manifold->getNumContacts() && p.contactCount < PhysicsEvent::kMaxContacts; ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            if (pt.getDistance() > (p.trigger ? 0.0f : kContactDistance)) continue;
            ContactPoint& cp = p.contacts[p.contactCount++];
            cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal is on B towards A; ours points towards p.a.
            const bool towardsA = swapped == flip;
            cp.normal = ToGlm(towardsA ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
        }
    }
    current_.push_back(p);
}

void PhysicsWorld::CollectPairs() {
    current_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // A manifold may hold points of several compound children; each point names its own.
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            PhysicsCollider* c0 = ColliderOf(o0, pt.m_index0);
            PhysicsCollider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1) continue;
            const bool trigger = c0->trigger_ || c1->trigger_;
            if (pt.getDistance() > (trigger ? 0.0f : kContactDistance)) continue;
            AddPair(c0, c1, m, false);
            break;
        }
    }
}

namespace {

// Collects the triggers a moving shape passes through.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    std::function<bool(const btCollisionObject*, const btCollisionObject*)> shouldPair;
    std::vector<const btCollisionObject*>* hits = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() != kColliderObject) return false;
        const auto* c = static_cast<const PhysicsCollider*>(o->getUserPointer());
        return c->trigger() && shouldPair(self, o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (std::find(hits->begin(), hits->end(), r.m_hitCollisionObject) == hits->end())
            hits->push_back(r.m_hitCollisionObject);
        // Keep the whole sweep open: every trigger on the way counts.
        return m_closestHitFraction;
    }
};

}  // namespace

void PhysicsWorld::SortTriggers() {
    movingTriggers_.clear();
    triggerBounds_.clear();
    for (const Trigger& t : triggers_) {
        const PhysicsCollider& c = *t.collider;
        if (c.triggerMoved_ || (c.body_ && !c.body_->settings_.kinematic)) {
            movingTriggers_.push_back(t);
            continue;
        }
        triggerBounds_.push_back({ToGlm(t.proxy->m_aabbMin), ToGlm(t.proxy->m_aabbMax)});
    }
    standingTriggers_.Build(triggerBounds_);
    triggersChanged_ = false;
}

bool PhysicsWorld::AnyTriggerNear(const glm::vec3& lo, const glm::vec3& hi) const {
    if (standingTriggers_.AnyMeets(lo, hi)) return true;
    for (const Trigger& t : movingTriggers_)
        if (TriggerGrid::Meets({ToGlm(t.proxy->m_aabbMin), ToGlm(t.proxy->m_aabbMax)}, lo, hi)) return true;
    return false;
}

void PhysicsWorld::SweepFastBodies() {
    // Made with room at the first step, so a race's first sweep through triggers finds it grown.
    static thread_local std::vector<const btCollisionObject*> hits = [] {
        std::vector<const btCollisionObject*> list;
        list.reserve(32);
        return list;
    }();
    if (triggers_.empty()) return;
    if (triggersChanged_) SortTriggers();
    for (auto& body : bodies_) {
        if (!body->inWorld_ || body->sweepSize_ <= 0) continue;
        const glm::vec3 position = ToGlm(body->rigid_->getWorldTransform().getOrigin());
        if (glm::length(position - body->previous_.position) <= body->sweepSize_) continue;
        for (PhysicsCollider* c : body->children_) {
            if (!IsConvex(c->desc_.type)) continue;
            // Most sweeps pass no trigger at all: a box around the shape's bounding sphere at both ends of
            // the motion holds every place the shape passes, whatever it turns on the way, so a sweep
            // whose box meets no trigger's bounds cannot meet a trigger. The sphere's centre lies at a
            // fixed distance from the body's origin however the body turns: the box is taken around
            // the origin at both ends, grown by that distance (SweepReach).
            const glm::vec3 reach(c->sweepReach_);
            const glm::vec3& start = body->previous_.position;
            if (!AnyTriggerNear(glm::min(start, position) - reach, glm::max(start, position) + reach)) continue;
            const btTransform local = ShapeTransform(c->pose_, c->shapeOffset_);
            const btTransform from = ToBt(body->previous_) * local;
            const btTransform to = ToBt(body->pose()) * local;
            hits.clear();
            TriggerSweep sweep;
            sweep.self = body->rigid_.get();
            sweep.shouldPair = [this](const btCollisionObject* a, const btCollisionObject* b) { return ShouldPair(a, b); };
            sweep.hits = &hits;
            world_->convexSweepTest(static_cast<const btConvexShape*>(c->shape_.get()), from, to, sweep, 0.0f);
            for (const btCollisionObject* o : hits)
                AddPair(c, static_cast<PhysicsCollider*>(o->getUserPointer()), nullptr, false);
        }
    }
}

void PhysicsWorld::EmitEvents() {
    events_.clear();
    auto velocityOf = [](const PhysicsCollider* c) {
        return c->body_ ? c->body_->velocity() : glm::vec3(0.0f);
    };
    auto make = [&](PhysicsEvent::Kind kind, const PairState& p, bool withContacts) {
        PhysicsEvent e;
        e.kind = kind;
        e.a = p.a;
        e.b = p.b;
        if (withContacts) {
            e.contactCount = p.contactCount;
            std::copy(p.contacts, p.contacts + p.contactCount, e.contacts);
        }
        e.relativeVelocity = velocityOf(p.a) - velocityOf(p.b);
        events_.push_back(e);
    };
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        const bool takeOld = j >= current_.size() || (i < previous_.size() && previous_[i] < current_[j]);
        const bool takeNew = i >= previous_.size() || (j < current_.size() && current_[j] < previous_[i]);
        if (takeOld) {
            const PairState& p = previous_[i++];
            make(p.trigger ? PhysicsEvent::Kind::TriggerExit : PhysicsEvent::Kind::CollisionExit, p, false);
        } else if (takeNew) {
            const PairState& p = current_[j++];
            if (p.trigger) {
                make(PhysicsEvent::Kind::TriggerEnter, p, true);
                make(PhysicsEvent::Kind::TriggerStay, p, true);
            } else {
                make(PhysicsEvent::Kind::CollisionEnter, p, true);
            }
        } else {
            const PairState& p = current_[j++];
            ++i;
            if (p.trigger) make(PhysicsEvent::Kind::TriggerStay, p, true);
        }
    }
}

void PhysicsWorld::DropPairs(const PhysicsCollider& c) {
    auto involves = [&](const PairState& p) { return p.a == &c || p.b == &c; };
    std::erase_if(previous_, involves);
    std::erase_if(current_, involves);
    // Notifications of this step that are still being delivered lose the collider.
    for (PhysicsEvent& e : events_) {
        if (e.a == &c) e.a = nullptr;
        if (e.b == &c) e.b = nullptr;
    }
}

// ---- queries

namespace {

struct LayerRay : btCollisionWorld::ClosestRayResultCallback {
    LayerRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    uint32_t mask = 0;
    bool hitTriggers = false;
    PhysicsWorld::LayerOf layerOf = nullptr;
    PhysicsCollider* collider = nullptr;
    std::function<PhysicsCollider*(const btCollisionObject*, int)> resolve;

    bool InMask(const PhysicsCollider& c) const {
        const int layer = layerOf ? layerOf(c) : c.layer();
        return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kBodyObject) {
            // Its solid children are checked one by one as they are hit; a body none of whose children
            // the mask takes (a kart casting from inside its own hull) cannot give a hit at all.
            const auto* body = static_cast<const PhysicsBody*>(o->getUserPointer());
            return std::any_of(body->children().begin(), body->children().end(),
                               [&](const PhysicsCollider* c) { return InMask(*c); });
        }
        if (o->getUserIndex() != kColliderObject) return false;
        const auto* c = static_cast<const PhysicsCollider*>(o->getUserPointer());
        return (hitTriggers || !c->trigger()) && InMask(*c);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        PhysicsCollider* c = resolve(r.m_collisionObject, child);
        if (!c || !InMask(*c)) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                           PhysicsRayHit& hit, bool hitTriggers, LayerOf layerOf) const {
    hit = PhysicsRayHit{};
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return false;
    const float reach = std::min(maxDistance, 1e6f);
    const glm::vec3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    LayerRay ray(from, to);
    ray.mask = layerMask;
    ray.hitTriggers = hitTriggers;
    ray.layerOf = layerOf;
    ray.resolve = [this](const btCollisionObject* o, int child) { return ColliderOf(o, child); };
    world_->rayTest(from, to, ray);
    if (!ray.hasHit() || !ray.collider) return false;
    hit.collider = ray.collider;
    hit.point = ToGlm(ray.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
    hit.distance = ray.m_closestHitFraction * reach;
    return true;
}

}  // namespace engine
