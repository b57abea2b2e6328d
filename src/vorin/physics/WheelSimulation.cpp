#include "vorin/physics/WheelSimulation.h"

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
#include "vorin/physics/MeshRayGrid.h"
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
            RayTestSingle(obj, shape, xf, child, from, to, cb);
            if (cb.hasHit() && cb.m_closestHitFraction < best.fraction)
                best = {cb.m_closestHitFraction, cb.m_hitNormalWorld.normalized(), obj, child};
            return;
        }
    }
}

float SafeSign(float v) { return v >= 0 ? 1.0f : -1.0f; }

// Quaternion::Euler(0, deg, 0) with the zero angles' sines and cosines put in: the same sums of
// the same products, so the same bits, for one sine and cosine instead of three of each.
Quaternion SteerRotation(float deg) {
    const float h = deg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h), c = std::cos(h);
    const float s0 = 0.0f, c0 = 1.0f;  // sine and cosine of the zero half-angles
    return {c * s0 * c0 + s * c0 * s0, s * c0 * c0 - c * s0 * s0, c * c0 * s0 - s * s0 * c0,
            c * c0 * c0 + s * s0 * s0};
}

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

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Whether the wheel's kept body frame was worked out from exactly the inputs it has now.
bool WheelSimulation::FrameInputsKept(WheelCollider& w, const Transform* root) {
    if (w.frameDepth_ < 0 || w.frameRoot_ != root || !SameBits(w.frameCenter_, w.center)) return false;
    if (root && !SameBits(w.frameRootScale_, root->localScale())) return false;
    int level = 0;
    for (const Transform* x = w.transform(); x && x != root; x = x->parent(), ++level) {
        if (level >= w.frameDepth_) return false;
        WheelCollider::FrameInput& in = w.frameInput_[level];
        if (in.t != x) return false;
        if (in.stamp == x->ownChangeStamp()) continue;
        const WheelCollider::FramePose& kept = w.framePose_[level];
        if (!SameBits(kept.p, x->localPosition()) || !SameBits(kept.q, x->localRotation()) ||
            !SameBits(kept.s, x->localScale()))
            return false;
        in.stamp = x->ownChangeStamp();  // written with the same pose: still kept
    }
    return level == w.frameDepth_;
}

void WheelSimulation::KeepFrameInputs(WheelCollider& w, const Transform* root) {
    int level = 0;
    for (const Transform* x = w.transform(); x && x != root; x = x->parent(), ++level) {
        if (level >= WheelCollider::kFrameDepth) {
            w.frameDepth_ = -1;
            return;
        }
        w.frameInput_[level] = {x, x->ownChangeStamp()};
        w.framePose_[level] = {x->localPosition(), x->localScale(), x->localRotation()};
    }
    w.frameDepth_ = level;
    w.frameRoot_ = root;
    w.frameRootScale_ = root ? root->localScale() : Vector3::one();
    w.frameCenter_ = w.center;
}

void WheelSimulation::Step(Rigidbody& body, btCollisionWorld& world, float dt) {
    const std::vector<WheelCollider*>& wheels = body.wheels();
    btRigidBody* rb = body.bulletBody();
    if (body.isKinematic || !body.inWorld() || !rb) {
        for (WheelCollider* w : wheels) w->grounded_ = false;
        return;
    }
    BodyFrame f;
    f.rb = rb;
    const btTransform& X = rb->getCenterOfMassTransform();
    f.q = FromBt(X.getRotation());
    f.com = FromBt(X.getOrigin());
    f.bodyPos = f.com - f.q * body.centerOfMass();
    f.bodyUp = f.q * Vector3::up();
    f.mass = std::max(1e-6f, body.mass);
    f.g = Physics::gravity.magnitude();
    f.extAccel = (body.useGravity ? Physics::gravity : Vector3::zero()) + body.pendingAcceleration();
    f.extAngAccel = body.pendingAngularAcceleration();

    LocateWheels(body, f.mass);
    FindCandidates(body, f, world);
    f.v = FromBt(rb->getLinearVelocity());
    f.w = FromBt(rb->getAngularVelocity());
    CastRays(f, dt);

    // Sub-steps: the tyres see the body velocity as their own forces and the body's other forces
    // change it; the summed impulse goes to the body as one force for the real step.
    const btMatrix3x3& invI = rb->getInvInertiaTensorWorld();
    const Vector3 linFactor = FromBt(rb->getLinearFactor()), angFactor = FromBt(rb->getAngularFactor());
    const Vector3 vStart = FromBt(rb->getLinearVelocity()), wStart = FromBt(rb->getAngularVelocity());
    const int subSteps = vStart.magnitude() < kSubStepSpeed ? kLowSpeedSubSteps : 1;
    const float h = dt / static_cast<float>(subSteps);
    Vector3 v = vStart, omegaBody = wStart;
    for (int s = 0; s < subSteps; ++s) {
        Vector3 dv, dw;
        for (Contact& c : contacts_) {
            WheelCollider* w = c.w;
            if (!c.grounded) {
                w->omega_ = NextSpin(*w, c.inertia, h, 0.0f, 0.0f);
                continue;
            }
            const Vector3 vPoint = v + Vector3::Cross(omegaBody, c.rPoint) - c.groundVel;
            const Vector3 dvApp = (v - vStart) + Vector3::Cross(omegaBody - wStart, c.rApp);
            const Vector3 force = TyreStep(c, f, dvApp, vPoint, h);
            c.impulse += force * h;
            dv += force * (h / f.mass);
            dw += FromBt(invI * ToBt(Vector3::Cross(c.rApp, force) * h));
        }
        v += Vector3::Scale(dv + f.extAccel * h, linFactor);
        omegaBody += Vector3::Scale(dw + f.extAngAccel * h, angFactor);
    }

    ApplyToBody(body, f, dt);
}

// Wheel frames in the body frame, and the sprung masses they imply (solved again only when a
// wheel, the centre of mass or the mass moved).
void WheelSimulation::LocateWheels(Rigidbody& body, float mass) {
    const std::vector<WheelCollider*>& wheels = body.wheels();
    Transform* root = body.transform();
    const size_t n = wheels.size();
    offsets_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        WheelCollider* w = wheels[i];
        if (!FrameInputsKept(*w, root)) {
            Vector3 pos;
            Quaternion rot;
            PoseIn(w->transform(), root, pos, rot);
            w->bodyRotation_ = rot;
            w->bodyCenter_ = pos + rot * w->center;
            KeepFrameInputs(*w, root);
        }
        offsets_[i] = w->bodyCenter_ - body.centerOfMass();
    }
    const std::vector<float>& sprung = body.SprungShares(offsets_, mass);
    for (size_t i = 0; i < n; ++i) wheels[i]->sprungMass_ = sprung[i];
}

// One broadphase query for all the rays of this body.
void WheelSimulation::FindCandidates(const Rigidbody& body, const BodyFrame& f, btCollisionWorld& world) {
    const std::vector<WheelCollider*>& wheels = body.wheels();
    contacts_.assign(wheels.size(), Contact{});
    btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i];
        Contact& c = contacts_[i];
        c.w = w;
        c.up = f.q * (w->bodyRotation_ * Vector3::up());
        c.top = f.bodyPos + f.q * w->bodyCenter_;
        btVector3 a = ToBt(c.top + c.up * std::max(0.0f, w->radius)), b = ToBt(c.top - c.up * (w->suspensionDistance + w->radius));
        lo.setMin(a);
        lo.setMin(b);
        hi.setMax(a);
        hi.setMax(b);
    }
    Candidates found(candidates_);
    found.self = f.rb;
    found.layer = body.gameObject()->layer;
    world.getBroadphase()->aabbTest(lo, hi, found);
}

// Each wheel's ray from a wheel radius above the top of its travel down to the bottom of the tyre:
// starting high, a body pushed past full bump still finds the road under it (the bump stop's
// contact) instead of casting from under the surface.
void WheelSimulation::CastRays(const BodyFrame& f, float dt) {
    for (Contact& c : contacts_) {
        WheelCollider* w = c.w;
        const float travel = std::max(0.0f, w->suspensionDistance);
        const float reach = travel + w->radius;
        const float lift = std::max(0.0f, w->radius);
        btVector3 from = ToBt(c.top + c.up * lift), to = ToBt(c.top - c.up * reach);
        RayHit best;
        for (const btCollisionObject* o : candidates_)
            RayShape(o, o->getCollisionShape(), o->getWorldTransform(), -1, from, to, best);
        c.inertia = std::max(1e-4f, 0.5f * w->mass * w->radius * w->radius);
        c.xRest = Mathf::Clamp01(w->suspensionSpring.targetPosition) * travel;
        if (!best.object || best.fraction > 1) continue;
        Vector3 nrm = FromBt(best.normal);
        if (Vector3::Dot(nrm, c.up) <= 0.05f) continue;  // a wall or the underside of something
        c.grounded = true;
        c.normal = nrm;
        const float d = best.fraction * (lift + reach) - lift;  // from the top of travel
        const float depth = std::max(0.0f, reach - d);
        c.x = std::min(depth, travel);
        c.over = depth - c.x;
        c.point = c.top - c.up * d;
        Quaternion wheelRot = f.q * w->bodyRotation_ * SteerRotation(w->steerAngle);
        Vector3 fw = wheelRot * Vector3::forward();
        c.fwd = (fw - nrm * Vector3::Dot(fw, nrm)).normalized();
        if (c.fwd.sqrMagnitude() < 0.5f) c.fwd = Vector3::Cross(f.q * Vector3::right(), nrm).normalized();
        c.side = Vector3::Cross(nrm, c.fwd);
        // Suspension and tyre forces act at the force point above the wheel's base.
        c.app = c.top - c.up * w->radius + f.bodyUp * w->forceAppPointDistance;
        c.rApp = c.app - f.com;
        c.rPoint = c.point - f.com;
        c.ground = const_cast<btRigidBody*>(btRigidBody::upcast(best.object));
        if (c.ground && c.ground->getInvMass() == 0 && !c.ground->isKinematicObject()) c.ground = nullptr;
        c.groundVel = c.ground ? FromBt(c.ground->getVelocityInLocalPoint(ToBt(c.point) - c.ground->getCenterOfMassPosition()))
                               : Vector3::zero();
        c.groundCollider = PhysicsWorld::ColliderOf(best.object, best.child);
        // Compression rate from the last step's compression (ground shape included); on the first
        // step of a contact, from how fast the wheel closes on the ground, so a landing is damped
        // from its first step.
        if (w->wasGrounded_) {
            c.xDotBase = (depth - w->compression_) / dt;
        } else {
            const Vector3 vTop = f.v + Vector3::Cross(f.w, c.top - f.com) - c.groundVel;
            c.xDotBase = -Vector3::Dot(vTop, nrm) / std::max(0.05f, Vector3::Dot(c.up, nrm));
        }
        c.depth = depth;
    }
}

// One grounded wheel over one sub-step: suspension load, slips, tyre forces, the standstill hold
// and the wheel's spin. Returns the force on the body at the wheel's force point.
Vector3 WheelSimulation::TyreStep(Contact& c, const BodyFrame& f, Vector3 dvApp, Vector3 vPoint, float h) {
    WheelCollider* w = c.w;
    const float R = std::max(1e-3f, w->radius);
    const float xDot = c.xDotBase - Vector3::Dot(dvApp, c.up);
    // Past full bump the bump stop adds a stiff, critically damped end spring on this wheel's
    // share of the mass. The damping never more than stops the compression within the sub-step,
    // so a hard landing is not thrown back up.
    const float share = std::max(w->sprungMass_, 1.0f);
    float damping = w->suspensionSpring.damper;
    float load = w->sprungMass_ * f.g + w->suspensionSpring.spring * (c.x - c.xRest);
    if (c.over > 0) {
        load += share * kBumpFrequency * kBumpFrequency * c.over;
        damping += 2.0f * share * kBumpFrequency;
    }
    load = std::max(0.0f, load + std::min(damping, share / h) * xDot);
    const float vLong = Vector3::Dot(vPoint, c.fwd);
    const float vLat = Vector3::Dot(vPoint, c.side);

    // Slips on the scale the game's thresholds use.
    float sideSlip = std::atan(vLat / (std::fabs(vLong) + 1.0f));
    const float wr = w->omega_ * R;
    const bool torqued = w->motorTorque != 0 || w->brakeTorque > 0;
    float denom = std::max(std::fabs(vLong), std::fabs(wr)) + 0.1f;
    if (!torqued) denom = std::max(denom, 4.0f);
    float fwdSlip = (wr - vLong) / denom;
    if (std::fabs(sideSlip) < 1e-5f) sideSlip = 0;
    if (std::fabs(fwdSlip) < 1e-5f) fwdSlip = 0;

    // Tyre forces: the two slips, each measured in units of its curve's extremum, combine into
    // one slip on the friction ellipse; each curve is read at that combined slip and the force
    // shared out along the slip direction. With one slip alone this is exactly that curve; a
    // locked or spinning tyre has little left for cornering.
    float fx = 0, fy = 0;
    {
        const float ex = std::max(1e-4f, w->forwardFriction.extremumSlip);
        const float ey = std::max(1e-4f, w->sidewaysFriction.extremumSlip);
        const float nx = fwdSlip / ex, ny = sideSlip / ey;
        const float combined = std::sqrt(nx * nx + ny * ny);
        if (combined > 1e-9f) {
            fx = w->forwardFriction.Evaluate(combined * ex) * load * (nx / combined);
            fy = -w->sidewaysFriction.Evaluate(combined * ey) * load * (ny / combined);
        }
    }
    const float maxX = w->forwardFriction.Peak() * load, maxY = w->sidewaysFriction.Peak() * load;

    // The tyre's impulse in one sub-step can at most take the slip away, never turn it round:
    // under the loads of a landing the curve's force would otherwise fling the wheel's spin and
    // the body past each other and make speed from nothing. Along the wheel the slip the whole
    // motor torque and the brake would leave is shared between the wheel's inertia and this
    // wheel's mass share (the rev limit passes on to the wheel whatever the road takes).
    {
        const float share = std::max(w->sprungMass_, 1.0f);
        const float slipFree = SpinUnder(*w, w->motorTorque, c.inertia, h, 0.0f, 0.0f) * R - vLong;
        const float stickX = std::fabs(slipFree) / (h * (R * R / c.inertia + 1.0f / share));
        fx = fx * slipFree > 0 ? Mathf::Clamp(fx, -stickX, stickX) : 0.0f;
        const float stickY = std::fabs(vLat) * share / h;
        fy = Mathf::Clamp(fy, -stickY, stickY);
    }

    const float speed = std::sqrt(vLong * vLong + vLat * vLat);
    const float hold = Mathf::Clamp01((kReleaseSpeed - speed) / (kReleaseSpeed - kHoldSpeed));
    // Along the wheel the hold is the brake's: a free-rolling wheel rolls, and one with motor
    // torque is driving the car, not parking it.
    const float holdLong = w->motorTorque == 0 && w->brakeTorque > 0 ? hold : 0.0f;
    if (hold > 0) StaticHold(c, f, vLong, vLat, h, hold, holdLong, maxX, maxY, fx, fy);

    // The tyre's own stiffness enters the spin update implicitly.
    const float k = std::max(0.0f, w->forwardFriction.Slope(fwdSlip)) * load * R / denom * (1 - holdLong);
    float next = NextSpin(*w, c.inertia, h, -fx * R, k * R);
    next -= next * holdLong;  // the held wheel is the braked wheel at rest
    w->omega_ = next;

    c.forwardSlip = fwdSlip;
    c.sidewaysSlip = sideSlip;
    c.load = load;
    return c.normal * load + c.fwd * fx + c.side * fy;
}

// Static hold near standstill: cancel the contact's velocity and the pull of gravity along the
// ground with this wheel's share of the mass, within the grip available and, along the wheel,
// within what its brake holds.
void WheelSimulation::StaticHold(const Contact& c, const BodyFrame& f, float vLong, float vLat, float h, float hold,
                                 float holdLong, float maxX, float maxY, float& fx, float& fy) {
    const WheelCollider& w = *c.w;
    const float share = w.sprungMass_;
    float sx = -share * (0.5f * vLong / h + Vector3::Dot(f.extAccel, c.fwd));
    float sy = -share * (0.5f * vLat / h + Vector3::Dot(f.extAccel, c.side));
    // No more along the wheel than its brake can hold against the road.
    const float brakeHold = std::max(0.0f, w.brakeTorque) / std::max(1e-3f, w.radius);
    sx = Mathf::Clamp(sx, -brakeHold, brakeHold);
    ClampToEllipse(sx, sy, maxX, maxY);
    fx += (sx - fx) * holdLong;
    fy += (sy - fy) * hold;
}

// Wheel spin after one sub-step of `motor`, brake and road torque, implicit in the spin damping
// and in the tyre's stiffness kR (N m s/rad), so a light wheel on a stiff tyre does not oscillate.
float WheelSimulation::SpinUnder(const WheelCollider& w, float motor, float inertia, float h, float roadTorque, float kR) {
    const float implicit = 1 + h / inertia * (w.wheelDampingRate + kR);
    if (w.brakeTorque > 0 && w.omega_ == 0) {
        // A stopped wheel: the brake holds it only while it is the stronger torque, and beyond
        // that it takes the brake's worth off the rest.
        const float free = motor + roadTorque;
        if (std::fabs(free) <= w.brakeTorque) return 0;
        const float t = free - SafeSign(free) * w.brakeTorque;
        return (h / inertia * t) / implicit;
    }
    const float t = motor - SafeSign(w.omega_) * std::max(0.0f, w.brakeTorque) + roadTorque + kR * w.omega_;
    const float next = (w.omega_ + h / inertia * t) / implicit;
    // The brake stops a turning wheel; it never turns it the other way.
    if (w.brakeTorque > 0 && w.omega_ * next <= 0) return 0;
    return next;
}

// The spin with the wheel's own motor torque, which never spins it past its motor speed limit:
// there the motor gives only what holds the limit (a rev limiter that cannot hunt).
float WheelSimulation::NextSpin(const WheelCollider& w, float inertia, float h, float roadTorque, float kR) {
    const float next = SpinUnder(w, w.motorTorque, inertia, h, roadTorque, kR);
    const float limit = std::max(0.0f, w.motorSpeedLimit) / std::max(1e-3f, w.radius);
    if (w.motorTorque > 0 && next > limit) return std::max(limit, SpinUnder(w, 0.0f, inertia, h, roadTorque, kR));
    if (w.motorTorque < 0 && next < -limit) return std::min(-limit, SpinUnder(w, 0.0f, inertia, h, roadTorque, kR));
    return next;
}

// Hand the wheels' forces to the body (and the reaction to what they stand on), and record what
// each wheel reports until the next step.
void WheelSimulation::ApplyToBody(Rigidbody& body, const BodyFrame& f, float dt) {
    Vector3 totalForce, totalTorque;
    for (Contact& c : contacts_) {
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
        w->compression_ = c.depth;
        // Past full bump the wheel is drawn where the tyre meets the road, up in the arch.
        w->extension_ = std::max(0.0f, w->suspensionDistance) - c.depth;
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
    body.AddForce(totalForce / f.mass, ForceMode::Acceleration);
    body.AddTorque(totalTorque, ForceMode::Force);
}

}  // namespace vorin
