#include "vorin/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BulletConvert.h"
#include "vorin/physics/DynamicsWorld.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/PhysicsWorld.h"

namespace vorin {

namespace {

enum Pass { kUp, kSide, kDown };
constexpr int kMaxSlides = 4;
constexpr float kBackOff = 1e-3f;  // m kept short of each hit so the next sweep starts clear
constexpr float kStepClearance = 0.02f;  // m

struct Sweep final : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self;
    int layer;
    btVector3 dir;
    const btCollisionObject* object = nullptr;
    int child = -1;
    btVector3 point, normal;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return false;
        return Physics::LayersCollide(layer, o->getUserIndex2());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we are leaving or gliding along do not stop the move.
        if (n.dot(dir) > -1e-3f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        object = r.m_hitCollisionObject;
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        point = r.m_hitPointLocal;
        normal = n.normalized();
        return r.m_hitFraction;
    }
};

// The normal of the surface under a contact point. A capsule meets a step's edge with a steep
// contact normal even though the step's top is flat; this asks the top.
struct SurfaceProbe final : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    SurfaceProbe(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestRayResultCallback(a, b), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && o->hasContactResponse();
    }
};

Vector3 SurfaceNormal(btDiscreteDynamicsWorld& world, const btCollisionObject* self, Vector3 point, Vector3 contactNormal) {
    Vector3 into = Vector3(-contactNormal.x, 0, -contactNormal.z).normalized() * 0.01f;
    btVector3 from = ToBt(point + into + Vector3(0, 0.05f, 0)), to = ToBt(point + into - Vector3(0, 0.1f, 0));
    SurfaceProbe probe(from, to, self);
    world.rayTest(from, to, probe);
    return probe.hasHit() ? FromBt(probe.m_hitNormalWorld.normalized()) : contactNormal;
}

struct Touch {
    Collider* collider;
    Vector3 point, normal;
};

}  // namespace

Collider::ShapeKey CharacterController::MakeShapeKey(Vector3) const {
    return {radius, height, 0, 0, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(Vector3) const {
    float r = std::max(1e-3f, radius);
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, height - 2.0f * r));
}

float CharacterController::Volume(Vector3) const {
    float r = std::max(1e-3f, radius);
    return 3.14159265f * r * r * (std::max(0.0f, height - 2.0f * r) + 4.0f / 3.0f * r);
}

// Sweeps and slides the capsule centre `position` along `motion` for one pass; returns the flags
// of what it touched and collects the hits.
static int SlidePass(btDiscreteDynamicsWorld& world, const btCollisionObject* self, int layer, float radius,
                     float height, float skin, float slopeLimit, float stepLimit, Vector3& position, Vector3 motion, int pass,
                     std::vector<Touch>& touches, bool& steepBelow) {
    int flags = 0;
    float r = std::max(1e-3f, radius);
    float half = std::max(0.0f, height * 0.5f - r);  // centre to the cap centres
    btCapsuleShape shape(r + skin, 2.0f * half);
    float walkable = std::cos(slopeLimit * Mathf::Deg2Rad);
    Vector3 remaining = motion;
    for (int i = 0; i < kMaxSlides; ++i) {
        float len = remaining.magnitude();
        if (len < 1e-6f) break;
        Vector3 dir = remaining / len;
        Sweep cb;
        cb.self = self;
        cb.layer = layer;
        cb.dir = ToBt(dir);
        btTransform from(btQuaternion::getIdentity(), ToBt(position));
        btTransform to(btQuaternion::getIdentity(), ToBt(position + remaining));
        world.convexSweepTest(&shape, from, to, cb, 0.0f);
        if (!cb.object) {
            position += remaining;
            break;
        }
        float travelled = cb.m_closestHitFraction * len;
        position += dir * std::max(0.0f, travelled - kBackOff);
        Vector3 n = FromBt(cb.normal);
        Vector3 p = FromBt(cb.point);
        bool canWalk = n.y >= walkable;
        if (pass == kDown && !canWalk && p.y - (position.y - half - r - skin) <= stepLimit) {
            // Landing on an edge no higher than a step: stand on it if its top is walkable.
            canWalk = SurfaceNormal(world, self, p, n).y >= walkable;
        }
        // The pass says where it touched: rising hits are above; ground we could stand on is
        // below; while falling, anything not steeper than 60 degrees is below too; the rest
        // (walls, the faces and edges of steps too high) is a side.
        if (pass == kUp) flags |= CollisionFlags::Above;
        else if (canWalk || (pass == kDown && n.y >= 0.5f)) flags |= CollisionFlags::Below;
        else flags |= CollisionFlags::Sides;
        touches.push_back({PhysicsWorld::ColliderOf(cb.object, cb.child), p, n});

        Vector3 rest = remaining - dir * travelled;
        if (pass == kDown) {
            if (canWalk) break;  // standing on it
            steepBelow = true;   // too steep to stand on: slide down it
        } else if (pass == kSide && !canWalk && n.y > 0) {
            // Too steep to walk up: it acts as a wall.
            n = Vector3(n.x, 0, n.z).normalized();
            if (n.sqrMagnitude() < 0.5f) break;
        }
        remaining = rest - n * Vector3::Dot(rest, n);
        if (pass == kSide && !canWalk) remaining.y = std::min(remaining.y, 0.0f);
    }
    return flags;
}

int CharacterController::Move(Vector3 motion) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world || !isActiveAndEnabled() || !object_) return CollisionFlags::None;
    float length = motion.magnitude();
    if (length < minMoveDistance) {
        velocity_ = Vector3::zero();
        // A body put somewhere else since its last move (a respawn, getting out of a car) no
        // longer knows what it stands on: it has to move to find out.
        if ((transform()->position() - movedTo_).sqrMagnitude() > 1e-8f) flags_ = CollisionFlags::None;
        return flags_;
    }
    world->SyncForQuery();
    Transform* t = transform();
    Vector3 origin = t->position();
    Vector3 centre = t->TransformPoint(center);
    Vector3 toOrigin = origin - centre;
    int layer = gameObject()->layer;

    float rise = std::max(0.0f, motion.y);
    float fall = std::max(0.0f, -motion.y);
    Vector3 side(motion.x, 0, motion.z);
    bool wasGrounded = isGrounded();
    // A little over the step offset, so a step exactly that high is cleared rather than grazed.
    float lift = (side.sqrMagnitude() > 1e-12f && wasGrounded) ? std::max(0.0f, stepOffset) + kStepClearance : 0.0f;

    std::vector<Touch> touches;
    int flags = 0;
    Vector3 end;
    for (int attempt = 0; attempt < 2; ++attempt) {
        touches.clear();
        flags = 0;
        bool steep = false;
        Vector3 pos = centre;
        auto& dyn = world->dynamics();
        float s = std::max(0.0f, skinWidth);
        flags |= SlidePass(dyn, object_.get(), layer, radius, height, s, slopeLimit, stepOffset + kStepClearance, pos, Vector3(0, rise + lift, 0),
                           kUp, touches, steep);
        float lifted = std::clamp(pos.y - centre.y - rise, 0.0f, lift);
        flags |= SlidePass(dyn, object_.get(), layer, radius, height, s, slopeLimit, stepOffset + kStepClearance, pos, side, kSide, touches, steep);
        flags |= SlidePass(dyn, object_.get(), layer, radius, height, s, slopeLimit, stepOffset + kStepClearance, pos,
                           Vector3(0, -(fall + lifted), 0), kDown, touches, steep);
        end = pos;
        // A step lift must not carry the capsule up a slope too steep to walk.
        if (steep && lift > 0 && end.y > centre.y + 1e-3f) {
            lift = 0;
            continue;
        }
        break;
    }

    t->SetPosition(end + toOrigin);
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (end - centre) / dt : Vector3::zero();
    flags_ = flags;
    movedTo_ = t->position();
    world->SyncController(this);

    ControllerColliderHit hit;
    hit.controller = this;
    hit.moveDirection = motion / length;
    hit.moveLength = length;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject()->components()) receivers.emplace_back(c.get());
    for (const Touch& touch : touches) {
        if (!touch.collider) continue;
        hit.collider = touch.collider;
        hit.rigidbody = touch.collider->attachedRigidbody();
        hit.gameObject = touch.collider->gameObject();
        hit.point = touch.point;
        hit.normal = touch.normal;
        for (auto& r : receivers)
            if (Component* c = r.get()) c->OnControllerColliderHit(hit);
    }
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = Time::deltaTime();
    if (isGrounded()) fallSpeed_ = 0;
    fallSpeed_ += Physics::gravity.y * dt;
    Move(Vector3(speed.x, 0, speed.z) * dt + Vector3(0, fallSpeed_ * dt, 0));
    return isGrounded();
}

}  // namespace vorin
