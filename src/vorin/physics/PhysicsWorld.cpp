#include "vorin/physics/PhysicsWorld.h"

#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Prefetch.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/physics/BulletConvert.h"
#include "vorin/physics/CharacterController.h"
#include "vorin/physics/Collider.h"
#include "vorin/physics/DynamicsWorld.h"
#include "vorin/physics/MeshCollider.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/WheelCollider.h"
#include "vorin/physics/WheelSimulation.h"

namespace vorin {

namespace {

constexpr float kStep = 0.02f;  // s; Bullet is stepped once per fixed step by exactly this
constexpr int kContactPoolSize = 1024;  // manifolds and collision algorithms held ready
constexpr int kKindCollider = 1;
constexpr int kKindBody = 2;

// Which pairs Bullet may even look at: the layer matrix, and only pairs that can produce a
// contact or an event (a static collider never meets another static one, a trigger needs a
// body or a controller on the other side, ...).
struct PairFilter final : btOverlapFilterCallback {
    struct Info {
        enum Role { Unknown, Static, Trigger, Controller, Dynamic, Kinematic } role = Unknown;
        const Rigidbody* body = nullptr;
    };
    static Info Classify(const btCollisionObject* o) {
        Info info;
        if (o->getUserIndex() == kKindBody) {
            auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
            info.body = b;
            info.role = o->isStaticOrKinematicObject() ? Info::Kinematic : Info::Dynamic;
        } else if (o->getUserIndex() == kKindCollider) {
            auto* c = static_cast<const Collider*>(o->getUserPointer());
            info.body = c->attachedRigidbody();
            if (c->IsController()) info.role = Info::Controller;
            else if (c->isTrigger) info.role = Info::Trigger;
            else info.role = Info::Static;
        }
        return info;
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        Info a = Classify(o0), b = Classify(o1);
        if (a.role == Info::Unknown || b.role == Info::Unknown) {
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        }
        if (!Physics::LayersCollide(o0->getUserIndex2(), o1->getUserIndex2())) return false;
        if (a.body && a.body == b.body) return false;
        if (a.role > b.role) std::swap(a, b);  // a.role <= b.role from here
        switch (a.role) {
            case Info::Static:
                return b.role == Info::Dynamic;
            case Info::Trigger:
                // Trigger events need a body (of either side) or a controller.
                return a.body != nullptr || b.body != nullptr || b.role == Info::Controller;
            case Info::Controller:
                return b.role == Info::Dynamic;
            case Info::Dynamic:
                return true;
            case Info::Kinematic:
                return false;  // two kinematic bodies
            default:
                return true;
        }
    }
};

// Contacts combine friction and bounce by averaging, as the game's materials assume.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

// Pose of `t` in the frame of its ancestor `root` (position without root's own scale).
void RelativePose(const Transform* t, const Transform* root, Vector3& pos, Quaternion& rot) {
    pos = Vector3::zero();
    rot = Quaternion::identity();
    for (const Transform* x = t; x && x != root; x = x->parent()) {
        Vector3 scaled = Vector3::Scale(pos, x->localScale());
        pos = x->localPosition() + x->localRotation() * scaled;
        rot = x->localRotation() * rot;
    }
    if (root) pos = Vector3::Scale(pos, root->localScale());
}

Vector3 AbsScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// lossyScale() from the local scales alone: the same products in the same order, so the same bits,
// without working out the world pose of a collider that nothing else reads. A moving car's
// colliders then stay out of the poses its every move marks for recomputing.
Vector3 ChainScale(const Transform* t) {
    const Transform* p = t->parent();
    return p ? Vector3::Scale(ChainScale(p), t->localScale()) : t->localScale();
}

}  // namespace

// ---- lifetime -------------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Acquire() {
    if (!instance_) {
        std::fputs("vorin: a physics component was enabled with no engine running\n", stderr);
        std::abort();
    }
    return *instance_;
}

PhysicsWorld::PhysicsWorld() {
    CreateBullet();
    instance_ = this;
    World& w = World::Get();
    hooks_[0] = w.AddHook(World::Phase::FrameStart, [this] { RestoreDrawnPoses(); });
    hooks_[1] = w.AddHook(World::Phase::PhysicsStep, [this] { Step(); });
    hooks_[2] = w.AddHook(World::Phase::PhysicsEvents, [this] { DeliverEvents(); });
    hooks_[3] = w.AddHook(World::Phase::Animate, [this] { InterpolateDrawnPoses(); });
}

void PhysicsWorld::CreateBullet() {
    // Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms (about
    // 4 MB, every page written when the pool is made). Driving through the town keeps about ten
    // and a field of 400 cars one per car; past the pool Bullet takes more from the heap, so
    // smaller pools change nothing but memory.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    // Gravity is ours (applied with the drag in Integrate), so Bullet's stays zero.
    dynamics_->setGravity(btVector3(0, 0, 0));
    // Static objects sleep; their bounds are refreshed by hand when they move.
    dynamics_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    events_ = ContactEvents{};
    syncedMoves_ = 0;
    queryStale_ = true;
}

void PhysicsWorld::ReleaseBullet() {
    // Reverse order of creation: the world refers to everything else.
    dynamics_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

PhysicsWorld::~PhysicsWorld() {
    if (World::HasCurrent())
        for (int id : hooks_) World::Get().RemoveHook(id);
    // Components still registered (program exit) let go of their Bullet objects first.
    for (Collider* c : colliders_) {
        if (c->object_) dynamics_->removeCollisionObject(c->object_.get());
        c->registered_ = false;
        c->owner_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        if (b->inWorld_) dynamics_->removeRigidBody(b->body_.get());
        b->inWorld_ = false;
        b->registered_ = false;
    }
    for (WheelCollider* w : wheels_) {
        w->registered_ = false;
        w->owner_ = nullptr;
    }
    ReleaseBullet();
    if (instance_ == this) instance_ = nullptr;
}

void PhysicsWorld::MaybeTearDown() {
    if (busy_ > 0 || !colliders_.empty() || !bodies_.empty() || !wheels_.empty()) return;
    // Nothing physical is left: start the next scene from a fresh Bullet world, as a first one.
    ReleaseBullet();
    CreateBullet();
}

// ---- registration -----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    colliders_.push_back(c);
    c->controller_ = c->IsController();
    if (c->controller_) controllers_.push_back(c);
    c->shapeDirty_ = true;
    c->transform()->AddTracker();
    queryStale_ = true;
    ResolveOwner(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (!c->registered_) return;
    Detach(c);
    c->registered_ = false;
    UpdateMoveListing(c);
    c->transform()->RemoveTracker();
    queryStale_ = true;
    std::erase(colliders_, c);
    std::erase(controllers_, c);
    events_.Forget(c);
    MaybeTearDown();
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b->registered_) return;
    b->registered_ = true;
    bodies_.push_back(b);
    b->transform()->AddTracker();
    queryStale_ = true;
    b->EnsureBody();
    Transform* t = b->transform();
    b->syncedPosition_ = t->position();
    b->syncedRotation_ = t->rotation();
    b->syncedChange_ = t->changeCount();
    b->prevPosition_ = b->currPosition_ = b->syncedPosition_;
    b->prevRotation_ = b->currRotation_ = b->syncedRotation_;
    b->shapeDirty_ = true;
    ResolveSubtree(b);
    RebuildBody(b);
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    if (!b->registered_) return;
    b->registered_ = false;
    b->transform()->RemoveTracker();
    queryStale_ = true;
    std::erase(bodies_, b);
    RemoveBodyFromWorld(b);
    // Its colliders and wheels move to the next body up, or become static.
    std::vector<Collider*> cs = b->colliders_;
    cs.insert(cs.end(), b->triggers_.begin(), b->triggers_.end());
    std::vector<WheelCollider*> ws = b->wheels_;
    for (Collider* c : cs) {
        Detach(c);
        ResolveOwner(c);
    }
    for (WheelCollider* w : ws) ResolveOwner(w);
    b->colliders_.clear();
    b->triggers_.clear();
    b->wheels_.clear();
    MaybeTearDown();
}

void PhysicsWorld::Register(WheelCollider* w) {
    if (w->registered_) return;
    w->registered_ = true;
    wheels_.push_back(w);
    ResolveOwner(w);
}

void PhysicsWorld::Unregister(WheelCollider* w) {
    if (!w->registered_) return;
    if (w->owner_) std::erase(w->owner_->wheels_, w);
    w->owner_ = nullptr;
    w->registered_ = false;
    w->grounded_ = false;
    std::erase(wheels_, w);
    MaybeTearDown();
}

Rigidbody* PhysicsWorld::NearestBody(const Component* c) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->registered_) return rb;
    }
    return nullptr;
}

void PhysicsWorld::ResolveOwner(Collider* c) {
    if (!c->registered_) return;
    Rigidbody* owner = c->IsController() ? nullptr : NearestBody(c);
    bool trigger = c->isTrigger;
    bool attachedNow = c->owner_ && (std::find(c->owner_->colliders_.begin(), c->owner_->colliders_.end(), c) !=
                                         c->owner_->colliders_.end() ||
                                     std::find(c->owner_->triggers_.begin(), c->owner_->triggers_.end(), c) !=
                                         c->owner_->triggers_.end());
    if (attachedNow && owner == c->owner_ && trigger == c->builtTrigger_) return;
    Detach(c);
    c->owner_ = owner;
    c->builtTrigger_ = trigger;
    c->layer_ = c->gameObject()->layer;
    if (owner && !trigger) {
        owner->colliders_.push_back(c);
        owner->shapeDirty_ = true;
    } else {
        if (owner) owner->triggers_.push_back(c);
        AttachStandalone(c);
    }
    UpdateMoveListing(c);
}

// Bodies and what rides on them are synced from the body list; only the static colliders have
// to be found from their moves, so only they are listed (a moving car lists nothing).
void PhysicsWorld::UpdateMoveListing(Collider* c) {
    const bool listed = IsStandaloneStatic(c);
    if (listed == c->movesListed_) return;
    c->movesListed_ = listed;
    if (listed) c->transform()->AddMoveListing();
    else c->transform()->RemoveMoveListing();
}

void PhysicsWorld::ResolveOwner(WheelCollider* w) {
    Rigidbody* owner = NearestBody(w);
    if (owner == w->owner_) return;
    if (w->owner_) std::erase(w->owner_->wheels_, w);
    w->owner_ = owner;
    if (owner) {
        owner->wheels_.push_back(w);
        // Deterministic wheel order: creation order of the components.
        std::sort(owner->wheels_.begin(), owner->wheels_.end(),
                  [](const WheelCollider* a, const WheelCollider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        owner->builtMass_ = -1;  // bodies with wheels never sleep
    }
}

void PhysicsWorld::ResolveSubtree(Rigidbody* b) {
    for (Collider* c : b->GetComponentsInChildren<Collider>(true))
        if (c->registered_) ResolveOwner(c);
    for (WheelCollider* w : b->GetComponentsInChildren<WheelCollider>(true))
        if (w->registered_) ResolveOwner(w);
}

void PhysicsWorld::Detach(Collider* c) {
    if (c->object_) {
        dynamics_->removeCollisionObject(c->object_.get());
        c->object_.reset();
    }
    if (Rigidbody* b = c->owner_) {
        auto n = b->colliders_.size();
        std::erase(b->colliders_, c);
        if (b->colliders_.size() != n) b->shapeDirty_ = true;
        std::erase(b->triggers_, c);
    }
    c->owner_ = nullptr;
}

void PhysicsWorld::AttachStandalone(Collider* c) {
    EnsureShape(c, AbsScale(c->transform()->lossyScale()));
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c->shape_.get());
    obj->setUserPointer(c);
    obj->setUserIndex(kKindCollider);
    obj->setUserIndex2(c->layer_);
    obj->setFriction(c->material.dynamicFriction);
    obj->setRestitution(c->material.bounciness);
    bool moving = c->isTrigger || c->IsController();
    if (moving) {
        int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        obj->setActivationState(DISABLE_DEACTIVATION);
    } else {
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    c->object_ = std::move(obj);
    SyncStandalone(c, true);
    dynamics_->addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!moving) c->object_->setActivationState(ISLAND_SLEEPING);
}

// Builds or rebuilds the collider's Bullet shape when its parameters or scale changed.
bool PhysicsWorld::EnsureShape(Collider* c, Vector3 scale) {
    Collider::ShapeKey key = c->MakeShapeKey(scale);
    if (c->shape_ && !c->shapeDirty_ && key == c->key_) return false;
    c->shape_ = c->BuildShape(scale);
    c->key_ = key;
    c->builtScale_ = scale;
    c->shapeDirty_ = false;
    return true;
}

void PhysicsWorld::SyncStandalone(Collider* c, bool force) {
    Transform* t = c->transform();
    unsigned long long change = t->changeCount();
    bool layerChanged = c->gameObject()->layer != c->layer_;
    if (!force && change == c->syncedChange_ && !layerChanged && !c->shapeDirty_ &&
        c->MakeShapeKey(c->builtScale_) == c->key_ && c->ShapeCenter() == c->builtCenter_)
        return;
    c->syncedChange_ = change;
    if (!c->object_) return;
    if (layerChanged) {
        // A new layer changes which pairs exist: re-insert.
        c->layer_ = c->gameObject()->layer;
        c->object_->setUserIndex2(c->layer_);
        if (!force) {
            dynamics_->removeCollisionObject(c->object_.get());
            dynamics_->addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter,
                                          btBroadphaseProxy::AllFilter);
        }
    }
    if (EnsureShape(c, AbsScale(t->lossyScale())) && !force) {
        dynamics_->removeCollisionObject(c->object_.get());
        c->object_->setCollisionShape(c->shape_.get());
        dynamics_->addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
    }
    c->object_->setFriction(c->material.dynamicFriction);
    c->object_->setRestitution(c->material.bounciness);
    c->builtCenter_ = c->ShapeCenter();
    btTransform pose = ToBt(t->TransformPoint(c->builtCenter_), t->rotation());
    c->object_->setWorldTransform(pose);
    c->object_->setInterpolationWorldTransform(pose);
    if (!force) dynamics_->UpdateBounds(c->object_.get());
}

void PhysicsWorld::RefilterPairs() {
    struct Drop final : btOverlapCallback {
        btOverlapFilterCallback* filter;
        bool processOverlap(btBroadphasePair& pair) override {
            return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
    } drop;
    drop.filter = filter_.get();
    dynamics_->getPairCache()->processAllOverlappingPairs(&drop, dispatcher_.get());
}

void PhysicsWorld::SyncController(Collider* c) {
    if (!c->registered_ || !c->object_) return;
    SyncStandalone(c, false);
}

// ---- bodies -----------------------------------------------------------------------------------

void PhysicsWorld::AddBodyToWorld(Rigidbody* b) {
    if (b->inWorld_ || !b->registered_) return;
    dynamics_->addRigidBody(b->body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // addRigidBody hands out the world's gravity; ours is applied in Integrate.
    b->body_->setGravity(btVector3(0, 0, 0));
    b->inWorld_ = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* b) {
    if (!b->inWorld_) return;
    // Joints on the body leave with it: Bullet would go on solving them against a body that may
    // be about to be freed. Their owners add them again once both bodies are back.
    btRigidBody* body = b->body_.get();
    for (int i = body->getNumConstraintRefs() - 1; i >= 0; --i) dynamics_->removeConstraint(body->getConstraintRef(i));
    dynamics_->removeRigidBody(body);
    b->inWorld_ = false;
}

// Rebuilds the compound, centre of mass and inertia from the attached colliders.
void PhysicsWorld::RebuildBody(Rigidbody* b) {
    btRigidBody* body = b->body_.get();
    Transform* root = b->transform();
    struct Part {
        Collider* c;
        Vector3 pos;
        Quaternion rot;
        float volume;
    };
    std::vector<Part> parts;
    for (Collider* c : b->colliders_) {
        if (auto* mc = dynamic_cast<const MeshCollider*>(c); mc && !mc->convex) continue;  // static only
        Vector3 scale = AbsScale(c->transform()->lossyScale());
        EnsureShape(c, scale);
        Vector3 pos;
        Quaternion rot;
        RelativePose(c->transform(), root, pos, rot);
        Vector3 center = rot * Vector3::Scale(c->ShapeCenter(), c->transform()->localScale());
        c->relPosition_ = pos;
        c->relRotation_ = rot;
        c->builtCenter_ = c->ShapeCenter();
        parts.push_back({c, pos + center, rot, std::max(1e-6f, c->Volume(scale))});
    }
    float totalVolume = 0;
    Vector3 centroid;
    for (const Part& p : parts) {
        totalVolume += p.volume;
        centroid += p.pos * p.volume;
    }
    if (!b->comExplicit_) b->com_ = totalVolume > 0 ? centroid / totalVolume : Vector3::zero();

    float mass = std::max(1e-7f, b->mass);
    // Inertia about the centre of mass, in the body's axes (off-diagonal terms dropped).
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const Part& p : parts) {
        float m = mass * p.volume / totalVolume;
        btVector3 local;
        p.c->shape_->calculateLocalInertia(m, local);
        btMatrix3x3 r(ToBt(p.rot));
        btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        inertia += r * diag * r.transpose();
        btVector3 d = ToBt(p.pos - b->com_);
        btScalar dd = d.dot(d);
        btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), dd - d.y() * d.y(),
                          -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), dd - d.z() * d.z());
        for (int i = 0; i < 3; ++i) inertia[i] += shift[i] * m;
    }
    Vector3 inertiaDiag = parts.empty() ? Vector3::one() * (mass / 6.0f)
                                        : Vector3(inertia[0][0], inertia[1][1], inertia[2][2]);
    b->inertia_ = inertiaDiag;

    bool wasInWorld = b->inWorld_;
    RemoveBodyFromWorld(b);
    b->compound_.reset();
    btCollisionShape* shape = b->emptyShape_.get();
    bool direct = parts.size() == 1 && (parts[0].pos - b->com_).sqrMagnitude() < 1e-12f &&
                  std::fabs(parts[0].rot.w) > 1.0f - 1e-7f;
    if (direct) {
        shape = parts[0].c->shape_.get();
    } else if (!parts.empty()) {
        b->compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (const Part& p : parts) b->compound_->addChildShape(ToBt(p.pos - b->com_, p.rot), p.c->shape_.get());
        shape = b->compound_.get();
    }
    // Child index -> collider follows the compound's order.
    std::vector<Collider*> ordered;
    for (const Part& p : parts) ordered.push_back(p.c);
    for (Collider* c : b->colliders_)
        if (std::find(ordered.begin(), ordered.end(), c) == ordered.end()) ordered.push_back(c);
    b->colliders_ = ordered;
    body->setCollisionShape(shape);

    const PhysicMaterial* mat = parts.empty() ? nullptr : &parts[0].c->material;
    body->setFriction(mat ? mat->dynamicFriction : 0.6f);
    body->setRestitution(mat ? mat->bounciness : 0.0f);
    b->shapeDirty_ = false;
    b->builtMass_ = -1;  // settings are re-applied below
    UpdateBodySettings(b);
    // Keep the body where its transform is, with the new centre of mass.
    b->SetBulletPose(b->syncedPosition_, b->syncedRotation_, false);
    if (wasInWorld || !b->inWorld_) AddBodyToWorld(b);
}

// Applies mass, kinematic flag, constraints and the layer when they changed.
void PhysicsWorld::UpdateBodySettings(Rigidbody* b) {
    int layer = b->gameObject()->layer;
    bool needs = b->builtMass_ != b->mass || b->builtKinematic_ != b->isKinematic ||
                 b->builtConstraints_ != b->constraints || b->builtDetect_ != b->detectCollisions ||
                 b->layer_ != layer;
    if (!needs) return;
    btRigidBody* body = b->body_.get();
    bool wasInWorld = b->inWorld_;
    // Flag changes alter which pairs exist, so the body re-enters the broadphase.
    bool reinsert = b->builtKinematic_ != b->isKinematic || b->builtDetect_ != b->detectCollisions ||
                    b->layer_ != layer;
    if (reinsert) RemoveBodyFromWorld(b);
    b->builtMass_ = b->mass;
    b->builtKinematic_ = b->isKinematic;
    b->builtConstraints_ = b->constraints;
    b->builtDetect_ = b->detectCollisions;
    b->layer_ = layer;
    body->setUserIndex2(layer);
    float mass = std::max(1e-7f, b->mass);
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b->isKinematic) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags);
        body->setMassProps(mass, ToBt(b->inertia_));
        if (!b->wheels_.empty()) body->setActivationState(DISABLE_DEACTIVATION);
        else if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
    }
    if (!b->detectCollisions) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    int c = b->constraints;
    using namespace RigidbodyConstraints;
    body->setLinearFactor(btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1,
                                    (c & FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1,
                                     (c & FreezeRotationZ) ? 0 : 1));
    body->updateInertiaTensor();
    if (reinsert && wasInWorld) AddBodyToWorld(b);
}

// Every car's body, Bullet body, colliders and wheels are separate allocations spread over the
// heap, and each loop of the step goes through all bodies in turn; with many cars each of those
// reads would wait for memory on its own. So the loops ask ahead: two bodies ahead for the body
// itself, one ahead (its own memory has arrived by then) for what it points to. Only as much as
// the loop reads: a pose loop the transform's pose lines, the wheel loop the wheels entire.
void PhysicsWorld::PrefetchAhead(const std::vector<Rigidbody*>& bodies, size_t i, BodyReads reads) {
    if (i + 2 < bodies.size()) PrefetchBytes(bodies[i + 2], sizeof(Rigidbody));
    if (i + 1 >= bodies.size()) return;
    const Rigidbody* next = bodies[i + 1];
    switch (reads) {
    case BodyReads::Transform:
        next->transform()->PrefetchPose();
        break;
    case BodyReads::BulletBody:
        if (const btRigidBody* rb = next->body_.get()) PrefetchBytes(rb, sizeof(btRigidBody));
        break;
    case BodyReads::Colliders:
        next->transform()->PrefetchPose();
        for (const Collider* c : next->colliders_) PrefetchBytes(c, 128);
        break;
    case BodyReads::Wheels:
        if (const btRigidBody* rb = next->body_.get()) PrefetchBytes(rb, sizeof(btRigidBody));
        for (const WheelCollider* w : next->wheels_) PrefetchBytes(w, sizeof(WheelCollider));
        break;
    }
}

// Transform changes made by scripts since the last step: teleports, kinematic targets, child
// collider moves, size and scale changes.
void PhysicsWorld::SyncBodies() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PrefetchAhead(bodies_, i, BodyReads::Colliders);
        Rigidbody* b = bodies_[i];
        Transform* t = b->transform();
        // Child colliders that moved relative to the body, or whose size or scale changed.
        if (!b->shapeDirty_) {
            for (Collider* c : b->colliders_) {
                Transform* ct = c->transform();
                if (c->shapeDirty_ || c->MakeShapeKey(AbsScale(ChainScale(ct))) != c->key_ ||
                    !(c->ShapeCenter() == c->builtCenter_) || c->isTrigger != c->builtTrigger_) {
                    b->shapeDirty_ = true;
                    break;
                }
                if (ct == t) continue;
                Vector3 pos;
                Quaternion rot;
                RelativePose(ct, t, pos, rot);
                if (!(pos == c->relPosition_) || !(rot == c->relRotation_)) {
                    b->shapeDirty_ = true;
                    break;
                }
            }
        }
        if (t->changeCount() != b->syncedChange_) {
            Vector3 p = t->position();
            Quaternion q = t->rotation();
            b->syncedChange_ = t->changeCount();
            if (!(p == b->syncedPosition_) || !(q == b->syncedRotation_)) {
                b->syncedPosition_ = p;
                b->syncedRotation_ = q;
                b->SetBulletPose(p, q, true);
                b->prevPosition_ = b->currPosition_ = p;
                b->prevRotation_ = b->currRotation_ = q;
            }
        }
        if (b->shapeDirty_) RebuildBody(b);
        UpdateBodySettings(b);
    }
}

void PhysicsWorld::SyncStatics() {
    seenEdits_ = FieldEdits();
    // A collider switched to or from trigger changes what kind of object it is.
    std::vector<Collider*> flipped;
    for (Collider* c : colliders_)
        if (c->isTrigger != c->builtTrigger_) flipped.push_back(c);
    for (Collider* c : flipped) ResolveOwner(c);
    for (Collider* c : colliders_) {
        if (!c->object_ || c->IsController()) continue;
        if (c->owner_) continue;  // attached triggers follow their body after the step
        SyncStandalone(c, false);
    }
    // Everything was looked at: the moves noted so far are covered.
    Transform::TakeTrackedMoves(moved_);
}

bool PhysicsWorld::IsStandaloneStatic(const Collider* c) const {
    return c->registered_ && c->object_ && !c->owner_ && !c->controller_;
}

void PhysicsWorld::SyncMovedStatics() {
    Transform::TakeTrackedMoves(moved_);
    for (Transform* moved : moved_) {
        visit_.clear();
        visit_.push_back(moved);
        while (!visit_.empty()) {
            Transform* t = visit_.back();
            visit_.pop_back();
            for (const auto& comp : t->gameObject()->components())
                if (auto* c = ComponentAs<Collider>(comp.get()); c && !c->IsDestroying() && IsStandaloneStatic(c))
                    SyncStandalone(c, false);
            for (Transform* child : t->children())
                if (child->hasListedInSubtree()) visit_.push_back(child);
        }
    }
}

void PhysicsWorld::SyncEditedStatics() {
    // Sizes, centres, triggers and layers are counted fields: with no write since the last look,
    // no static collider can differ from what was built.
    const unsigned long long edits = FieldEdits();
    if (edits == seenEdits_) return;
    seenEdits_ = edits;
    bool flipped = false;
    for (Collider* c : colliders_) flipped = flipped || c->isTrigger != c->builtTrigger_;
    if (flipped) {
        SyncStatics();
        return;
    }
    for (Collider* c : colliders_) {
        if (!c->object_ || c->controller_ || c->owner_) continue;
        if (c->shapeDirty_ || c->gameObject()->layer != c->layer_ || c->MakeShapeKey(c->builtScale_) != c->key_ ||
            !(c->ShapeCenter() == c->builtCenter_))
            SyncStandalone(c, false);
    }
}

void PhysicsWorld::NoteSynced() {
    syncedMoves_ = Transform::trackedChanges();
    syncedEdits_ = FieldEdits();
    queryStale_ = false;
}

bool PhysicsWorld::InSync() const {
    return !queryStale_ && Transform::trackedChanges() == syncedMoves_ && FieldEdits() == syncedEdits_;
}

// Queries see the bodies' true poses, never the blended ones drawn between steps, so the drawn
// poses written or taken back here leave Bullet as it was: a query after them need not walk every
// body and collider again. Not so when a standalone collider hangs below a moved body (its listed
// move is for the next query to take) or the body carries triggers (a query puts them where the
// body is drawn).
void PhysicsWorld::KeepSyncedAfterOwnMoves(bool wasInSync, bool movedListed) {
    if (wasInSync && !movedListed) syncedMoves_ = Transform::trackedChanges();
}

void PhysicsWorld::SyncForQuery() {
    // One ground ray per car per frame must not walk every body and collider each time.
    if (!queryStale_ && Transform::trackedChanges() == syncedMoves_) {
        for (Collider* c : controllers_)
            if (c->object_) SyncStandalone(c, false);
        return;
    }
    ++busy_;
    if (queryStale_) SyncStatics();
    else SyncMovedStatics();
    SyncBodies();
    for (Rigidbody* b : bodies_)
        for (Collider* c : b->triggers_)
            if (c->object_) SyncStandalone(c, false);
    for (Collider* c : controllers_)
        if (c->object_) SyncStandalone(c, false);
    NoteSynced();
    --busy_;
}

// v += (g + F/m) dt; w += I^-1 T dt; drag; angular drag; angular speed cap.
void PhysicsWorld::Integrate(Rigidbody* b, float dt) {
    btRigidBody* body = b->body_.get();
    btVector3 v = body->getLinearVelocity();
    btVector3 w = body->getAngularVelocity();
    Vector3 g = b->useGravity ? Physics::gravity : Vector3::zero();
    v += ToBt(g + b->linearAccel_) * dt;
    w += ToBt(b->angularAccel_) * dt;
    v *= std::max(0.0f, 1.0f - b->drag * dt);
    w *= std::max(0.0f, 1.0f - b->angularDrag * dt);
    float wLen = w.length();
    if (wLen > b->maxAngularVelocity && wLen > 0) w *= std::max(0.0f, b->maxAngularVelocity) / wLen;
    v *= body->getLinearFactor();
    w *= body->getAngularFactor();
    body->setLinearVelocity(v);
    body->setAngularVelocity(w);
    b->linearAccel_ = Vector3::zero();
    b->angularAccel_ = Vector3::zero();
}

void PhysicsWorld::WriteBack(Rigidbody* b) {
    const btTransform& tr = b->body_->getCenterOfMassTransform();
    Quaternion q = FromBt(tr.getRotation());
    Vector3 p = FromBt(tr.getOrigin()) - q * b->com_;
    Transform* t = b->transform();
    t->SetPositionAndRotation(p, q);
    if (t->parent()) {
        p = t->position();
        q = t->rotation();
    }
    b->syncedPosition_ = p;
    b->syncedRotation_ = q;
    b->syncedChange_ = t->changeCount();
    b->prevPosition_ = b->currPosition_;
    b->prevRotation_ = b->currRotation_;
    b->currPosition_ = p;
    b->currRotation_ = q;
    b->drawnInterpolated_ = false;
}

void PhysicsWorld::Step() {
    ++busy_;
    const float dt = kStep;
    // Static colliders: the moved ones, then any whose fields were edited.
    if (queryStale_) {
        SyncStatics();
    } else {
        SyncMovedStatics();
        SyncEditedStatics();
    }
    SyncBodies();
    for (Collider* c : controllers_)
        if (c->object_) SyncStandalone(c, false);

    // Kinematic targets and scripted moves.
    for (Rigidbody* b : bodies_) {
        if (!b->hasMovePosition_ && !b->hasMoveRotation_) continue;
        Vector3 p = b->hasMovePosition_ ? b->movePosition_ : b->position();
        Quaternion q = b->hasMoveRotation_ ? b->moveRotation_ : b->rotation();
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
        b->SetBulletPose(p, q, false);
        b->movedThisStep_ = true;
    }

    // Wheels first (they add forces), then the engine's integration of forces and drag.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PrefetchAhead(bodies_, i, BodyReads::Wheels);
        Rigidbody* b = bodies_[i];
        if (!b->wheels_.empty()) wheelSimulation_.Step(*b, *dynamics_, dt);
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PrefetchAhead(bodies_, i, BodyReads::BulletBody);
        Rigidbody* b = bodies_[i];
        btRigidBody* body = b->body_.get();
        if (b->isKinematic || !b->inWorld_) continue;
        if (!body->isActive()) {
            b->linearAccel_ = b->angularAccel_ = Vector3::zero();
            continue;
        }
        Integrate(b, dt);
        b->solverVelocity_ = FromBt(body->getLinearVelocity());
        b->solverAngularVelocity_ = FromBt(body->getAngularVelocity());
        b->solverCom_ = FromBt(body->getCenterOfMassPosition());
    }
    for (Rigidbody* b : bodies_) {
        if (!b->isKinematic) continue;
        btRigidBody* body = b->body_.get();
        // Bullet derives the kinematic velocity from the pose change at the start of the step.
        btVector3 lin, ang;
        btTransformUtil::calculateVelocity(body->getInterpolationWorldTransform(), body->getWorldTransform(), dt, lin,
                                           ang);
        b->solverVelocity_ = FromBt(lin);
        b->solverAngularVelocity_ = FromBt(ang);
        b->solverCom_ = FromBt(body->getCenterOfMassPosition());
    }

    dynamics_->stepSimulation(dt, 0, dt);

    for (size_t i = 0; i < bodies_.size(); ++i) {
        PrefetchAhead(bodies_, i, BodyReads::BulletBody);
        Rigidbody* b = bodies_[i];
        bool moved = b->movedThisStep_;
        b->movedThisStep_ = false;
        if (!b->inWorld_ || (b->isKinematic && !moved)) continue;
        if (!b->body_->isActive() && !moved) continue;
        WriteBack(b);
    }
    for (Rigidbody* b : bodies_)
        for (Collider* c : b->triggers_) SyncStandalone(c, false);
    // Everything was synced at the start of the step and the write-backs above keep Bullet and
    // the transforms in agreement.
    NoteSynced();

    events_.Collect(*dispatcher_);
    --busy_;
    MaybeTearDown();
}

void PhysicsWorld::DeliverEvents() {
    ++busy_;
    events_.Deliver();
    --busy_;
    MaybeTearDown();
}

// ---- drawn poses ----------------------------------------------------------------------------

// The fixed steps and scripts work on the true pose; the blended pose is only for drawing.
void PhysicsWorld::RestoreDrawnPoses() {
    const bool wasInSync = InSync();
    bool movedListed = false;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PrefetchAhead(bodies_, i, BodyReads::Transform);
        Rigidbody* b = bodies_[i];
        if (!b->drawnInterpolated_) continue;
        b->drawnInterpolated_ = false;
        Transform* t = b->transform();
        if (t->changeCount() != b->syncedChange_) continue;  // a script moved it: that wins
        t->SetPositionAndRotation(b->currPosition_, b->currRotation_);
        b->syncedPosition_ = t->parent() ? t->position() : b->currPosition_;
        b->syncedRotation_ = t->parent() ? t->rotation() : b->currRotation_;
        b->syncedChange_ = t->changeCount();
        movedListed = movedListed || t->hasListedInSubtree() || !b->triggers_.empty();
    }
    KeepSyncedAfterOwnMoves(wasInSync, movedListed);
}

void PhysicsWorld::InterpolateDrawnPoses() {
    float alpha = Mathf::Clamp01(static_cast<float>((Time::timeAsDouble() - Time::fixedTime()) / kStep));
    const bool wasInSync = InSync();
    bool movedListed = false;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PrefetchAhead(bodies_, i, BodyReads::Transform);
        Rigidbody* b = bodies_[i];
        if (b->interpolation != RigidbodyInterpolation::Interpolate || b->isKinematic) continue;
        Transform* t = b->transform();
        if (t->changeCount() != b->syncedChange_) continue;
        Vector3 p = Vector3::LerpUnclamped(b->prevPosition_, b->currPosition_, alpha);
        Quaternion q = Quaternion::SlerpUnclamped(b->prevRotation_, b->currRotation_, alpha);
        t->SetPositionAndRotation(p, q);
        b->syncedPosition_ = t->parent() ? t->position() : p;
        b->syncedRotation_ = t->parent() ? t->rotation() : q;
        b->syncedChange_ = t->changeCount();
        b->drawnInterpolated_ = true;
        movedListed = movedListed || t->hasListedInSubtree() || !b->triggers_.empty();
    }
    KeepSyncedAfterOwnMoves(wasInSync, movedListed);
}

// ---- lookups ----------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kKindCollider) return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() == kKindBody) {
        auto* b = static_cast<Rigidbody*>(obj->getUserPointer());
        if (b->colliders_.empty()) return nullptr;
        if (b->compound_ && childIndex >= 0 && childIndex < static_cast<int>(b->colliders_.size()))
            return b->colliders_[static_cast<size_t>(childIndex)];
        return b->colliders_[0];
    }
    return nullptr;
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* obj) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kKindBody) return static_cast<Rigidbody*>(obj->getUserPointer());
    if (obj->getUserIndex() == kKindCollider) return static_cast<Collider*>(obj->getUserPointer())->attachedRigidbody();
    return nullptr;
}

}  // namespace vorin
