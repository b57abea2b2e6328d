/*
 * Answers ray and sphere queries against the Bullet world and holds the table of layers that
 * ignore each other. A query first passes through Prepare, which checks its input and syncs the
 * world; a callback struct then filters Bullet's hits by trigger setting and layer, and MakeHit
 * turns what is kept into a RaycastHit. The callbacks differ in the fraction they hand back to
 * Bullet: the closest-hit ones shorten the search with it, while the others leave it at full
 * length. The settings and the layer table are static state that queries share and ResetSettings
 * restores.
 */
#include "vorin/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vorin/core/GameObject.h"
#include "vorin/physics/BulletConvert.h"
#include "vorin/physics/Collider.h"
#include "vorin/physics/DynamicsWorld.h"
#include "vorin/physics/PhysicsWorld.h"
#include "vorin/physics/RayTest.h"

namespace vorin {

Vector3 Physics::gravity{0.0f, -9.81f, 0.0f};
bool Physics::queriesHitTriggers = true;

namespace {

// Kept symmetric by writing both rows on each change, so a lookup needs to read only one. All zero
// at start means that every pair of layers collides.
std::uint32_t gLayerMatrix[32];  // bit j of row i set: layers i and j ignore each other

bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// Whether a query may report this collider.
bool Accept(const Collider* c, int layerMask, bool triggers) {
    // An object that maps to no collider is never reported. The layer's range is tested before the
    // shift, because shifting by a negative count or by 32 or more is undefined. Layer 3 passes
    // when the mask has the bit of value 8.
    if (!c) return false;
    if (c->isTrigger && !triggers) return false;
    int layer = c->gameObject()->layer;
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

// A mesh hit carries its triangle number in the same field, so the result is a child index only
// for compounds. With no shape info it is -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    // Compound children report shapePart -1 and their index in triangleIndex.
    return info ? info->m_triangleIndex : -1;
}

RaycastHit MakeHit(const btCollisionObject* obj, int child, Vector3 point, Vector3 normal, float distance) {
    RaycastHit h;
    h.collider = PhysicsWorld::ColliderOf(obj, child);
    h.rigidbody = PhysicsWorld::BodyOf(obj);
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    return h;
}

// Keeps the nearest accepted hit. Returning the new fraction narrows the ray for later tests; a
// rejected hit returns the old one, so a filtered collider does not hide what lies behind it.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers;
    const btCollisionObject* object = nullptr;
    int child = -1;
    btVector3 normal;
    ClosestRay(int m, bool t) : mask(m), triggers(t) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int ci = ChildIndex(r.m_localShapeInfo);
        if (!Accept(PhysicsWorld::ColliderOf(r.m_collisionObject, ci), mask, triggers)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        // Set only for an accepted hit, so a null object after the test means the ray missed.
        m_collisionObject = object = r.m_collisionObject;
        child = ci;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Collects every accepted hit, in the order Bullet meets them, which need not be by distance.
// RaycastAll sorts them afterwards.
struct AllRays final : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers;
    std::vector<std::pair<float, RaycastHit>> hits;
    btVector3 from, to;
    AllRays(int m, bool t, btVector3 f, btVector3 e) : mask(m), triggers(t), from(f), to(e) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int ci = ChildIndex(r.m_localShapeInfo);
        if (!Accept(PhysicsWorld::ColliderOf(r.m_collisionObject, ci), mask, triggers)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btVector3 p = from.lerp(to, r.m_hitFraction);
        // The fraction runs along the whole segment: 0.25 on a 10 m ray is a distance of 2.5 m.
        float d = (to - from).length() * r.m_hitFraction;
        hits.push_back({d, MakeHit(r.m_collisionObject, ci, FromBt(p), FromBt(n.normalized()), d)});
        return m_closestHitFraction;  // keep going: every hit
    }
};

// RaycastAll's hits, keeping only the first nearest one and skipping one body's objects before
// their shapes are tested. The ray is not narrowed, so every hit is met as RaycastAll meets it and
// a tie goes to the one met first, as its stable sort does.
struct NearestPast final : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers;
    const Rigidbody* passedBy;
    btVector3 from, to;
    bool found = false;
    float nearest = 0.0f;
    RaycastHit hit;
    NearestPast(int m, bool t, const Rigidbody* p, btVector3 f, btVector3 e)
        : mask(m), triggers(t), passedBy(p), from(f), to(e) {}
    // Bullet asks this for each broadphase proxy, so the passed body's shapes cost no narrow test.
    // A null passedBy skips nobody.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (passedBy && PhysicsWorld::BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) == passedBy)
            return false;
        return btCollisionWorld::RayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int ci = ChildIndex(r.m_localShapeInfo);
        if (!Accept(PhysicsWorld::ColliderOf(r.m_collisionObject, ci), mask, triggers)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        float d = (to - from).length() * r.m_hitFraction;
        if (found && !(d < nearest)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btVector3 p = from.lerp(to, r.m_hitFraction);
        hit = MakeHit(r.m_collisionObject, ci, FromBt(p), FromBt(n.normalized()), d);
        nearest = d;
        found = true;
        return m_closestHitFraction;
    }
};

// The closest-hit rule for a moving sphere. Hits on the passed body are dropped after their shape
// test and leave the fraction alone, so they do not shorten the sweep.
struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    int mask;
    bool triggers;
    const btCollisionObject* object = nullptr;
    int child = -1;
    btVector3 point, normal;
    const Rigidbody* passedBy = nullptr;
    ClosestSweep(int m, bool t, const Rigidbody* p = nullptr) : mask(m), triggers(t), passedBy(p) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (passedBy && PhysicsWorld::BodyOf(r.m_hitCollisionObject) == passedBy) return m_closestHitFraction;
        int ci = ChildIndex(r.m_localShapeInfo);
        if (!Accept(PhysicsWorld::ColliderOf(r.m_hitCollisionObject, ci), mask, triggers)) return m_closestHitFraction;
        // A shape the sphere already overlaps where it starts (the caster's own capsule, say)
        // comes back at fraction 0 with a meaningless normal; it is not in the sphere's way.
        if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        object = r.m_hitCollisionObject;
        child = ci;
        // Despite the field's name, Bullet gives a sweep's hit point in world space, so it needs
        // no transform.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Changes both arguments in place: direction becomes a unit vector, so maxDistance is in metres
// whatever length was passed in, and an infinite distance becomes 1e6. It returns false with no
// world, a near-zero direction or a distance that is not positive; the negated comparison also
// turns away NaN. The sync comes last, so a refused query does not pay for it, yet still before
// the caller tests the world.
bool Prepare(Vector3& direction, float& maxDistance) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    if (!w) return false;
    float len = direction.magnitude();
    if (len < 1e-12f || !(maxDistance > 0)) return false;
    direction = direction / len;
    maxDistance = std::min(maxDistance, 1e6f);  // Bullet's rays are segments
    w->SyncForQuery();
    return true;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, q);
}

// On a miss or refused input, hit is left as the caller passed it.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    if (!Prepare(direction, maxDistance)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    ClosestRay cb(layerMask, HitTriggers(q));
    RayTestWorld(PhysicsWorld::Instance()->dynamics(), from, to, cb);
    if (!cb.object) return false;
    // Uses the distance as Prepare capped it, the same length the segment was built with: a
    // fraction of 0.25 over 20 m gives 5 m.
    float d = maxDistance * cb.m_closestHitFraction;
    hit = MakeHit(cb.object, cb.child, origin + direction * d, FromBt(cb.normal.normalized()), d);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    if (!Prepare(direction, maxDistance)) return out;
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    AllRays cb(layerMask, HitTriggers(q), from, to);
    RayTestWorld(PhysicsWorld::Instance()->dynamics(), from, to, cb);
    // A stable sort keeps hits at equal distance in the order they were met, an order RaycastPast
    // relies on to agree with the first entry here.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& h : cb.hits) out.push_back(h.second);
    return out;
}

// Gives the first hit RaycastAll would list once the hits on passedBy are left out, without
// storing or sorting the rest.
bool Physics::RaycastPast(const Rigidbody* passedBy, Vector3 origin, Vector3 direction, RaycastHit& hit,
                          float maxDistance, int layerMask, QueryTriggerInteraction q) {
    if (!Prepare(direction, maxDistance)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    NearestPast cb(layerMask, HitTriggers(q), passedBy, from, to);
    RayTestWorld(PhysicsWorld::Instance()->dynamics(), from, to, cb);
    if (!cb.found) return false;
    hit = cb.hit;
    return true;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction q) {
    return SphereCastPast(nullptr, origin, radius, direction, hit, maxDistance, layerMask, q);
}

bool Physics::SphereCastPast(const Rigidbody* passedBy, Vector3 origin, float radius, Vector3 direction,
                             RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    if (!Prepare(direction, maxDistance)) return false;
    // The floor keeps a zero or negative radius from making a degenerate sphere; such a cast acts
    // as a very thin ray.
    btSphereShape sphere(std::max(1e-4f, radius));
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * maxDistance));
    ClosestSweep cb(layerMask, HitTriggers(q), passedBy);
    PhysicsWorld::Instance()->dynamics().convexSweepTest(&sphere, from, to, cb, 0.0f);
    if (!cb.object) return false;
    // The distance is how far the sphere's centre travels, not how far away the contact point is:
    // a 0.5 m sphere sent straight at a wall 10 m off reports 9.5.
    hit = MakeHit(cb.object, cb.child, FromBt(cb.point), FromBt(cb.normal.normalized()),
                  maxDistance * cb.m_closestHitFraction);
    return true;
}

// Layers outside 0 to 31 are ignored without an error. Ignoring 3 and 5 sets bit 5 in row 3 and
// bit 3 in row 5.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        gLayerMatrix[a] |= 1u << b;
        gLayerMatrix[b] |= 1u << a;
    } else {
        gLayerMatrix[a] &= ~(1u << b);
        gLayerMatrix[b] &= ~(1u << a);
    }
    // Pairs that exist already must go now, not when they next separate; new pairs appear on
    // the broadphase's next pass.
    if (ignore)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->RefilterPairs();
}

// An out-of-range layer reads as not ignored, so LayersCollide answers true for it.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (gLayerMatrix[a] >> b) & 1u;
}

bool Physics::LayersCollide(int a, int b) { return !GetIgnoreLayerCollision(a, b); }

// Existing pairs need no refiltering here, since clearing the table only lets more layers collide.
void Physics::ResetSettings() {
    gravity = {0.0f, -9.81f, 0.0f};
    queriesHitTriggers = true;
    for (auto& row : gLayerMatrix) row = 0;
}

}  // namespace vorin
