#include "vorin/physics/WheelSimulation.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BulletConvert.h"
#include "vorin/physics/Collider.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/PhysicsWorld.h"
#include "vorin/physics/RayTest.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/SprungMass.h"
#include "vorin/physics/WheelCollider.h"

namespace vorin {

namespace {

// ---- ground queries -------------------------------------------------------------------------

struct RayHit {
    float fraction = 2;
    btVector3 normal;
    const btCollisionObject* object = nullptr;
    int child = -1;
};

// Objects whose bounds meet the box around all of a body's wheel rays.
struct Candidates final : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    int layer;
    std::vector<const btCollisionObject*>& found;
    explicit Candidates(std::vector<const btCollisionObject*>& out) : found(out) { found.clear(); }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return true;  // own chassis, triggers
        Collider* c = PhysicsWorld::ColliderOf(o, -1);
        if (c && c->IsController()) return true;
        if (!Physics::LayersCollide(layer, o->getUserIndex2())) return true;
        found.push_back(o);
        return true;
    }
};

// Ray against one convex or concave shape; analytic for the shapes roads and grounds are made of.
void RayShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& xf, int child,
              const btVector3& from, const btVector3& to, RayHit& best) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            auto* box = static_cast<const btBoxShape*>(shape);
            btTransform inv = xf.inverse();
            btScalar t = 0;
            btVector3 n;
            if (!RayBox(inv * from, inv * to, box->getHalfExtentsWithMargin(), best.fraction < 1 ? best.fraction : 1, t, n))
                return;
            best = {t, xf.getBasis() * n, obj, child};
            return;
        }
        case STATIC_PLANE_PROXYTYPE: {
            auto* plane = static_cast<const btStaticPlaneShape*>(shape);
            btVector3 n = xf.getBasis() * plane->getPlaneNormal();
            btScalar c = plane->getPlaneConstant() + n.dot(xf.getOrigin());
            btScalar da = n.dot(from) - c, db = n.dot(to) - c;
            if (da < 0 || db > 0 || da == db) return;
            float t = da / (da - db);
            if (t < best.fraction) best = {t, n, obj, child};
            return;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar t = 0;
            btVector3 n;
            float r = static_cast<const btSphereShape*>(shape)->getRadius();
            if (!RaySphere(from, to, xf.getOrigin(), r, best.fraction < 1 ? best.fraction : 1, t, n)) return;
            best = {t, n, obj, child};
            return;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                RayShape(obj, compound->getChildShape(i), xf * compound->getChildTransform(i), i, from, to, best);
            return;
        }
        default: {
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
            btCollisionObjectWrapper wrap(nullptr, shape, obj, xf, -1, child);
            btCollisionWorld::rayTestSingleInternal(a, b, &wrap, cb);
            if (cb.hasHit() && cb.m_closestHitFraction < best.fraction)
                best = {cb.m_closestHitFraction, cb.m_hitNormalWorld.normalized(), obj, child};
            return;
        }
    }
}

// ---- per-wheel contact state ----------------------------------------------------------------

struct Contact {
    WheelCollider* w;
    bool grounded = false;
    Vector3 up;          // suspension axis (wheel up), world
    Vector3 top;         // wheel centre at the top of travel, world
    Vector3 normal, fwd, side, point, app;
    Vector3 rApp, rPoint;  // from the centre of mass
    float x = 0, xRest = 0, xDotBase = 0;
    Vector3 groundVel;   // velocity of the ground at the contact
    btRigidBody* ground = nullptr;
    Collider* groundCollider = nullptr;
    float inertia = 1;   // wheel spin inertia, kg m^2
    Vector3 impulse;     // summed over sub-steps, N s
    float forwardSlip = 0, sidewaysSlip = 0, load = 0;
};

float SafeSign(float v) { return v >= 0 ? 1.0f : -1.0f; }

// Scales (fx, fy) back onto the friction ellipse with radii (ax, ay) when outside it.
void ClampToEllipse(float& fx, float& fy, float ax, float ay) {
    float ux = ax > 0 ? fx / ax : 0, uy = ay > 0 ? fy / ay : 0;
    if (ax <= 0) fx = 0;
    if (ay <= 0) fy = 0;
    float r2 = ux * ux + uy * uy;
    if (r2 > 1) {
        float s = 1.0f / std::sqrt(r2);
        fx *= s;
        fy *= s;
    }
}

// Pose of `t` in the frame of its ancestor `root`.
void PoseIn(const Transform* t, const Transform* root, Vector3& pos, Quaternion& rot) {
    pos = Vector3::zero();
    rot = Quaternion::identity();
    for (const Transform* x = t; x && x != root; x = x->parent()) {
        pos = x->localPosition() + x->localRotation() * Vector3::Scale(pos, x->localScale());
        rot = x->localRotation() * rot;
    }
    if (root) pos = Vector3::Scale(pos, root->localScale());
}

}  // namespace

void WheelSimulation::Step(Rigidbody& body, btCollisionWorld& world, float dt) {
    std::vector<WheelCollider*>& wheels = body.wheels_;
    btRigidBody* rb = body.body_.get();
    if (body.isKinematic || !body.inWorld_) {
        for (WheelCollider* w : wheels) w->grounded_ = false;
        return;
    }
    const btTransform& X = rb->getCenterOfMassTransform();
    const Quaternion q = FromBt(X.getRotation());
    const Vector3 com = FromBt(X.getOrigin());
    const Vector3 bodyPos = com - q * body.com_;
    const Vector3 bodyUp = q * Vector3::up();
    const float mass = std::max(1e-6f, body.mass);
    const Vector3 gravity = body.useGravity ? Physics::gravity : Vector3::zero();
    const float g = Physics::gravity.magnitude();
    Transform* root = body.transform();
    const size_t n = wheels.size();

    // Scratch lists reused from step to step (one body at a time, on the main thread): the
    // step runs for every car every 0.02 s and should not allocate.
    static std::vector<Vector3> offsets;
    static std::vector<Contact> contacts;
    static std::vector<const btCollisionObject*> candidates;

    // Wheel frames in the body frame, and the sprung masses they imply (solved again only when
    // a wheel, the centre of mass or the mass moved).
    offsets.resize(n);
    for (size_t i = 0; i < n; ++i) {
        WheelCollider* w = wheels[i];
        Vector3 pos;
        Quaternion rot;
        PoseIn(w->transform(), root, pos, rot);
        w->bodyRotation_ = rot;
        w->bodyCenter_ = pos + rot * w->center;
        offsets[i] = w->bodyCenter_ - body.com_;
    }
    // Bit for bit, so the shares are exactly what a fresh solve would give.
    bool sameOffsets = body.sprungOffsets_.size() == n && body.sprungForMass_ == mass &&
                       std::memcmp(offsets.data(), body.sprungOffsets_.data(), n * sizeof(Vector3)) == 0;
    if (!sameOffsets) {
        body.sprungShares_ = ComputeSprungMasses(offsets, mass);
        body.sprungOffsets_ = offsets;
        body.sprungForMass_ = mass;
    }
    const std::vector<float>& sprung = body.sprungShares_;

    // One broadphase query for all the rays of this body.
    contacts.assign(n, Contact{});
    btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (size_t i = 0; i < n; ++i) {
        WheelCollider* w = wheels[i];
        Contact& c = contacts[i];
        c.w = w;
        w->sprungMass_ = sprung[i];
        c.up = q * (w->bodyRotation_ * Vector3::up());
        c.top = bodyPos + q * w->bodyCenter_;
        btVector3 a = ToBt(c.top), b = ToBt(c.top - c.up * (w->suspensionDistance + w->radius));
        lo.setMin(a);
        lo.setMin(b);
        hi.setMax(a);
        hi.setMax(b);
    }
    Candidates found(candidates);
    found.self = rb;
    found.layer = body.gameObject()->layer;
    world.getBroadphase()->aabbTest(lo, hi, found);

    for (size_t i = 0; i < n; ++i) {
        Contact& c = contacts[i];
        WheelCollider* w = c.w;
        float travel = std::max(0.0f, w->suspensionDistance);
        float reach = travel + w->radius;
        btVector3 from = ToBt(c.top), to = ToBt(c.top - c.up * reach);
        RayHit best;
        for (const btCollisionObject* o : found.found)
            RayShape(o, o->getCollisionShape(), o->getWorldTransform(), -1, from, to, best);
        c.inertia = std::max(1e-4f, 0.5f * w->mass * w->radius * w->radius);
        c.xRest = Mathf::Clamp01(w->suspensionSpring.targetPosition) * travel;
        if (!best.object || best.fraction > 1) continue;
        Vector3 nrm = FromBt(best.normal);
        if (Vector3::Dot(nrm, c.up) <= 0.05f) continue;  // a wall or the underside of something
        c.grounded = true;
        c.normal = nrm;
        float d = best.fraction * reach;
        c.x = Mathf::Clamp(reach - d, 0.0f, travel);
        c.point = c.top - c.up * d;
        Quaternion wheelRot = q * w->bodyRotation_ * Quaternion::Euler(0, w->steerAngle, 0);
        Vector3 f = wheelRot * Vector3::forward();
        c.fwd = (f - nrm * Vector3::Dot(f, nrm)).normalized();
        if (c.fwd.sqrMagnitude() < 0.5f) c.fwd = Vector3::Cross(q * Vector3::right(), nrm).normalized();
        c.side = Vector3::Cross(nrm, c.fwd);
        // Suspension and tyre forces act at the force point above the wheel's base.
        c.app = c.top - c.up * w->radius + bodyUp * w->forceAppPointDistance;
        c.rApp = c.app - com;
        c.rPoint = c.point - com;
        c.ground = const_cast<btRigidBody*>(btRigidBody::upcast(best.object));
        if (c.ground && c.ground->getInvMass() == 0 && !c.ground->isKinematicObject()) c.ground = nullptr;
        c.groundVel = c.ground ? FromBt(c.ground->getVelocityInLocalPoint(ToBt(c.point) - c.ground->getCenterOfMassPosition()))
                               : Vector3::zero();
        c.groundCollider = PhysicsWorld::ColliderOf(best.object, best.child);
        // Compression rate from the last step's compression (ground shape included).
        c.xDotBase = w->wasGrounded_ ? (c.x - w->compression_) / dt : 0.0f;
    }

    // Sub-steps: the tyres see the body velocity as their own forces and the body's other forces
    // change it; the summed impulse goes to the body as one force for the real step.
    const btVector3 v0 = rb->getLinearVelocity(), w0 = rb->getAngularVelocity();
    const btMatrix3x3& invI = rb->getInvInertiaTensorWorld();
    const btVector3 linFactor = rb->getLinearFactor(), angFactor = rb->getAngularFactor();
    const Vector3 extAccel = gravity + body.linearAccel_;
    const Vector3 extAngAccel = body.angularAccel_;
    int subSteps = FromBt(v0).magnitude() < kSubStepSpeed ? kLowSpeedSubSteps : 1;
    float h = dt / static_cast<float>(subSteps);
    Vector3 v = FromBt(v0), omegaBody = FromBt(w0);
    const Vector3 vStart = v, wStart = omegaBody;

    for (int s = 0; s < subSteps; ++s) {
        Vector3 dv, dw;
        for (Contact& c : contacts) {
            WheelCollider* w = c.w;
            float R = std::max(1e-3f, w->radius);
            if (!c.grounded) {
                float next;
                if (w->brakeTorque > 0 && w->omega_ == 0) {
                    // A stopped wheel: the brake holds it only while it is the stronger torque,
                    // and beyond that it takes the brake's worth off the motor.
                    float free = w->motorTorque;
                    if (std::fabs(free) <= w->brakeTorque) {
                        next = 0;
                    } else {
                        float t = free - SafeSign(free) * w->brakeTorque;
                        next = (h / c.inertia * t) / (1 + w->wheelDampingRate * h / c.inertia);
                    }
                } else {
                    float torque = w->motorTorque - SafeSign(w->omega_) * std::max(0.0f, w->brakeTorque);
                    next = (w->omega_ + h / c.inertia * torque) / (1 + w->wheelDampingRate * h / c.inertia);
                    // The brake stops a turning wheel; it never turns it the other way.
                    if (w->brakeTorque > 0 && w->omega_ * next <= 0) next = 0;
                }
                w->omega_ = next;
                continue;
            }
            Vector3 vPoint = v + Vector3::Cross(omegaBody, c.rPoint) - c.groundVel;
            Vector3 dvApp = (v - vStart) + Vector3::Cross(omegaBody - wStart, c.rApp);
            float xDot = c.xDotBase - Vector3::Dot(dvApp, c.up);
            float load = std::max(0.0f, w->sprungMass_ * g + w->suspensionSpring.spring * (c.x - c.xRest) +
                                            w->suspensionSpring.damper * xDot);
            float vLong = Vector3::Dot(vPoint, c.fwd);
            float vLat = Vector3::Dot(vPoint, c.side);

            // Slips on the scale the game's thresholds use.
            float sideSlip = std::atan(vLat / (std::fabs(vLong) + 1.0f));
            float wr = w->omega_ * R;
            bool torqued = w->motorTorque != 0 || w->brakeTorque > 0;
            float denom = std::max(std::fabs(vLong), std::fabs(wr)) + 0.1f;
            if (!torqued) denom = std::max(denom, 4.0f);
            float fwdSlip = (wr - vLong) / denom;
            if (std::fabs(sideSlip) < 1e-5f) sideSlip = 0;
            if (std::fabs(fwdSlip) < 1e-5f) fwdSlip = 0;

            // Tyre forces: the two slips, each measured in units of its curve's extremum, combine
            // into one slip on the friction ellipse; each curve is read at that combined slip and
            // the force shared out along the slip direction. With one slip alone this is exactly
            // that curve; a locked or spinning tyre has little left for cornering.
            float fx = 0, fy = 0;
            {
                float ex = std::max(1e-4f, w->forwardFriction.extremumSlip);
                float ey = std::max(1e-4f, w->sidewaysFriction.extremumSlip);
                float nx = fwdSlip / ex, ny = sideSlip / ey;
                float combined = std::sqrt(nx * nx + ny * ny);
                if (combined > 1e-9f) {
                    fx = w->forwardFriction.Evaluate(combined * ex) * load * (nx / combined);
                    fy = -w->sidewaysFriction.Evaluate(combined * ey) * load * (ny / combined);
                }
            }
            float maxX = w->forwardFriction.Peak() * load, maxY = w->sidewaysFriction.Peak() * load;

            // Static hold near standstill: cancel the contact's velocity and the pull of gravity
            // along the ground with this wheel's share of the mass, within the grip available.
            float speed = std::sqrt(vLong * vLong + vLat * vLat);
            float hold = Mathf::Clamp01((kReleaseSpeed - speed) / (kReleaseSpeed - kHoldSpeed));
            float holdLong = w->motorTorque == 0 ? hold : 0.0f;
            if (hold > 0) {
                float share = w->sprungMass_;
                float sx = -share * (0.5f * vLong / h + Vector3::Dot(extAccel, c.fwd));
                float sy = -share * (0.5f * vLat / h + Vector3::Dot(extAccel, c.side));
                ClampToEllipse(sx, sy, maxX, maxY);
                fx += (sx - fx) * holdLong;
                fy += (sy - fy) * hold;
            }

            // Wheel spin, implicit in the damping and in the tyre's own slope, so a light wheel
            // on a stiff tyre does not oscillate.
            float k = std::max(0.0f, w->forwardFriction.Slope(fwdSlip)) * load * R / denom * (1 - holdLong);
            float roadTorque = -fx * R;
            float next;
            if (w->brakeTorque > 0 && w->omega_ == 0) {
                float free = w->motorTorque + roadTorque;
                if (std::fabs(free) <= w->brakeTorque) {
                    next = 0;  // the brake holds the wheel
                } else {
                    float t = free - SafeSign(free) * w->brakeTorque;
                    next = (h / c.inertia * t) / (1 + h / c.inertia * (w->wheelDampingRate + k * R));
                }
            } else {
                float t = w->motorTorque - SafeSign(w->omega_) * std::max(0.0f, w->brakeTorque) + roadTorque +
                          k * R * w->omega_;
                next = (w->omega_ + h / c.inertia * t) / (1 + h / c.inertia * (w->wheelDampingRate + k * R));
                if (w->brakeTorque > 0 && w->omega_ * next <= 0) next = 0;
            }
            if (holdLong > 0) {
                float rolling = w->brakeTorque > 0 ? 0.0f : vLong / R;
                next += (rolling - next) * holdLong;
            }
            w->omega_ = next;

            Vector3 force = c.normal * load + c.fwd * fx + c.side * fy;
            c.impulse += force * h;
            dv += force * (h / mass);
            dw += FromBt(invI * ToBt(Vector3::Cross(c.rApp, force) * h));
            c.forwardSlip = fwdSlip;
            c.sidewaysSlip = sideSlip;
            c.load = load;
        }
        v += Vector3::Scale(dv + extAccel * h, FromBt(linFactor));
        omegaBody += Vector3::Scale(dw + extAngAccel * h, FromBt(angFactor));
    }

    // Hand the wheels' forces to the body (and the reaction to what they stand on).
    Vector3 totalForce, totalTorque;
    for (Contact& c : contacts) {
        WheelCollider* w = c.w;
        w->spinAngle_ = std::fmod(w->spinAngle_ + w->omega_ * dt * Mathf::Rad2Deg, 360.0f);
        w->grounded_ = c.grounded;
        w->wasGrounded_ = c.grounded;
        if (!c.grounded) {
            w->compression_ = 0;
            w->extension_ = std::max(0.0f, w->suspensionDistance);
            w->groundObject_ = nullptr;
            continue;
        }
        w->compression_ = c.x;
        w->extension_ = std::max(0.0f, w->suspensionDistance) - c.x;
        Vector3 force = c.impulse / dt;
        totalForce += force;
        totalTorque += Vector3::Cross(c.rApp, force);
        if (c.ground && !c.ground->isKinematicObject()) {
            if (Rigidbody* other = PhysicsWorld::BodyOf(c.ground)) other->AddForceAtPosition(-force, c.point);
        }
        WheelHit& hit = w->hit_;
        hit.point = c.point;
        hit.normal = c.normal;
        hit.forwardDir = c.fwd;
        hit.sidewaysDir = c.side;
        hit.force = c.load;
        hit.forwardSlip = c.forwardSlip;
        hit.sidewaysSlip = c.sidewaysSlip;
        hit.collider = c.groundCollider;
    }
    body.linearAccel_ += totalForce / mass;
    body.angularAccel_ += FromBt(invI * ToBt(totalTorque));
}

}  // namespace vorin
