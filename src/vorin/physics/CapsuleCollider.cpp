/*
 * Turns radius, full height and axis into a Bullet capsule; the shape key, the shape and the
 * volume all start from the same scaled dimensions, so they agree with each other.
 */
#include "vorin/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace vorin {

namespace {
struct Dims {
    float radius, cylinder;
};
Dims Scaled(float radius, float height, int axis, Vector3 s) {
    float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
    float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    float r = std::max(1e-4f, std::fabs(radius) * across);
    float h = std::fabs(height) * along;
    // Bullet wants the distance between the cap centres, not the full length: radius 0.5 and
    // height 2 at scale 1 give 1. A height under two radii gives 0, a sphere.
    return {r, std::max(0.0f, h - 2.0f * r)};
}
}  // namespace

Collider::ShapeKey CapsuleCollider::MakeShapeKey(Vector3 scale) const {
    Dims d = Scaled(radius, height, direction, scale);
    return {d.radius, d.cylinder, static_cast<float>(direction), 0, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
    Dims d = Scaled(radius, height, direction, scale);
    if (direction == 0) return std::make_unique<btCapsuleShapeX>(d.radius, d.cylinder);
    if (direction == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, d.cylinder);
    return std::make_unique<btCapsuleShape>(d.radius, d.cylinder);
}

float CapsuleCollider::Volume(Vector3 scale) const {
    Dims d = Scaled(radius, height, direction, scale);
    // Cylinder plus two half-sphere caps.
    return 3.14159265f * d.radius * d.radius * (d.cylinder + 4.0f / 3.0f * d.radius);
}

}  // namespace vorin
