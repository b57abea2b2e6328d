/*
 * Casts a line segment against collision objects and passes hits to a Bullet ray callback.
 * RayTestWorld builds a Visitor, which filters each object it is handed and sends its shape to
 * RayShape. That solves boxes and spheres directly, recurses into compounds and leaves other
 * shapes to RayTestSingle. The callback's m_closestHitFraction is the shared state: it bounds
 * every test, so a callback that lowers it on a hit shortens the ray for the shapes that follow,
 * and one that sets it to 0 ends the work.
 */
#include "vorin/physics/RayTest.h"

#include "vorin/physics/DynamicsWorld.h"
#include "vorin/physics/MeshRayGrid.h"

#include <cmath>
#include <utility>

namespace vorin {

// Entry fraction of the segment a..b (local frame) into the box of half extents h; false when it
// misses, ends short of the box, or starts inside.
bool RayBox(const btVector3& a, const btVector3& b, const btVector3& h, btScalar maxFraction, btScalar& fraction,
            btVector3& localNormal) {
    btVector3 d = b - a;
    // t0 and t1 bound the part of the segment inside all slabs tested so far. With a.x = -3, b.x =
    // 1 and h.x = 1, the x slab gives ta = 0.5 and tb = 1, so the entry fraction is 0.5 with
    // normal -x.
    btScalar t0 = 0, t1 = maxFraction;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this slab is either outside it for good or not limited by it;
        // skipping it also avoids dividing by nearly zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        btScalar inv = 1.0f / d[i];
        btScalar ta = (-h[i] - a[i]) * inv, tb = (h[i] - a[i]) * inv;
        btScalar s = -1;
        // Travelling towards negative, the segment enters through the positive face, so the
        // fractions swap and the normal's sign turns positive.
        if (ta > tb) {
            std::swap(ta, tb);
            s = 1;
        }
        if (ta > t0) {
            t0 = ta;
            axis = i;
            sign = s;
        }
        if (tb < t1) t1 = tb;
        if (t0 > t1) return false;
    }
    // No slab was entered after fraction 0, so the start is inside or on the surface, or the
    // segment has no length.
    if (axis < 0) return false;
    fraction = t0;
    localNormal.setZero();
    localNormal[axis] = sign;
    return true;
}

// Entry fraction of the segment into the sphere about `centre`; false when it misses or starts inside.
bool RaySphere(const btVector3& from, const btVector3& to, const btVector3& centre, btScalar r, btScalar maxFraction,
               btScalar& fraction, btVector3& normal) {
    btVector3 d = to - from, m = from - centre;
    btScalar a = d.dot(d), b = m.dot(d), c = m.dot(m) - r * r;
    // Rejects a start inside the sphere, a segment heading away from the centre and one of zero
    // length, which also keeps the division by a valid.
    if (c < 0 || b > 0 || a <= 0) return false;
    // b leaves out the usual factor 2, so the 4 drops out as well. From x = -3 to x = 1 against a
    // unit sphere at the origin, a = 16, b = -12, c = 8, disc = 16 and t = (12 - 4) / 16 = 0.5.
    btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t >= maxFraction) return false;
    fraction = t;
    normal = (m + d * t).normalized();
    return true;
}

namespace {

// Passes Bullet's own hits on a compound child on with that child's index.
struct ChildResults final : btCollisionWorld::RayResultCallback {
    btCollisionWorld::RayResultCallback& user;
    int child;
    ChildResults(btCollisionWorld::RayResultCallback& u, int c) : user(u), child(c) {
        // Bullet reads the limit, filter and flags from the callback it is given, so this wrapper
        // must start with the user's values.
        m_closestHitFraction = u.m_closestHitFraction;
        m_collisionFilterGroup = u.m_collisionFilterGroup;
        m_collisionFilterMask = u.m_collisionFilterMask;
        m_flags = u.m_flags;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        // Shape info Bullet already filled in is kept. The substitute lives on this stack frame,
        // so the user's callback must copy what it needs during the call.
        if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
        btScalar result = user.addSingleResult(r, normalInWorldSpace);
        // Copied back so that Bullet culls the rest of this child against the user's updated
        // limit.
        m_closestHitFraction = user.m_closestHitFraction;
        return result;
    }
};

void Report(btCollisionWorld::RayResultCallback& cb, const btCollisionObject* obj, int child, btScalar fraction,
            const btVector3& worldNormal) {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    // A negative child means the object's own shape was hit, and the callback then gets null shape
    // info.
    btCollisionWorld::LocalRayResult r(obj, child >= 0 ? &info : nullptr, worldNormal, fraction);
    cb.addSingleResult(r, true);
}

void RayShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& xf, int child,
              const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb) {
    btScalar fraction;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btTransform inv = xf.inverse();
            btVector3 n;
            auto* box = static_cast<const btBoxShape*>(shape);
            // A rigid transform keeps fractions along the segment, so the local result holds in
            // world space and only the normal is rotated back. RayBox accepts an entry exactly at
            // the limit, hence the extra strict comparison.
            if (RayBox(inv * from, inv * to, box->getHalfExtentsWithMargin(), cb.m_closestHitFraction, fraction, n) &&
                fraction < cb.m_closestHitFraction)
                Report(cb, obj, child, fraction, xf.getBasis() * n);
            return;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btVector3 n;
            auto* sphere = static_cast<const btSphereShape*>(shape);
            if (RaySphere(from, to, xf.getOrigin(), sphere->getRadius(), cb.m_closestHitFraction, fraction, n))
                Report(cb, obj, child, fraction, n);
            return;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                if (cb.m_closestHitFraction <= 0) return;
                // The child's index replaces the one passed in, so with nested compounds the
                // innermost index is reported.
                RayShape(obj, compound->getChildShape(i), xf * compound->getChildTransform(i), i, from, to, cb);
            }
            return;
        }
        default: {
            if (child < 0) {
                RayTestSingle(obj, shape, xf, child, from, to, cb);
            } else {
                ChildResults forward(cb, child);
                RayTestSingle(obj, shape, xf, child, from, to, forward);
            }
            return;
        }
    }
}

// Broadphase visitor: every object whose bounds the ray crosses, nearest hits narrowing the ray.
struct Visitor final : btBroadphaseRayCallback {
    btVector3 from, to;
    btCollisionWorld::RayResultCallback& cb;
    Visitor(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& c) : from(f), to(t), cb(c) {
        btVector3 dir = (to - from).normalized();
        // An axis the ray does not move along gets a huge finite inverse instead of a division by
        // zero.
        m_rayDirectionInverse[0] = dir[0] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[0];
        m_rayDirectionInverse[1] = dir[1] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[1];
        m_rayDirectionInverse[2] = dir[2] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[2];
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        // As dir has unit length, this is the segment's length: the bounds test works in distance,
        // while the callback works in fractions from 0 to 1.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.m_closestHitFraction == 0) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The callback's filter runs before any shape work; -1 marks the object's root shape as no
        // compound child.
        if (cb.needsCollision(obj->getBroadphaseHandle()))
            RayShape(obj, obj->getCollisionShape(), obj->getWorldTransform(), -1, from, to, cb);
        return true;
    }
};

}  // namespace

void RayTestWorld(DynamicsWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback) {
    Visitor visitor(from, to, callback);
    world.RayLeaves(from, to, visitor);
}

}  // namespace vorin
