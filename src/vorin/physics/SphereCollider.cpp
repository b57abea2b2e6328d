/*
 * Builds a Bullet sphere, its shape key and its volume from one scaled radius, so all three follow
 * the same scaling rule.
 */
#include "vorin/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace vorin {

// Radius 0.5 at scale (1, 2, 3) gives 1.5.
static float ScaledRadius(float r, Vector3 s) { return std::fabs(r) * std::max(s.x, std::max(s.y, s.z)); }

Collider::ShapeKey SphereCollider::MakeShapeKey(Vector3 scale) const {
    return {ScaledRadius(radius, scale), 0, 0, 0, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
    return std::make_unique<btSphereShape>(std::max(1e-4f, ScaledRadius(radius, scale)));
}

float SphereCollider::Volume(Vector3 scale) const {
    float r = ScaledRadius(radius, scale);
    return 4.18879f * r * r * r;
}

}  // namespace vorin
