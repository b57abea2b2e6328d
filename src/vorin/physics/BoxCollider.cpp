#include "vorin/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "vorin/physics/BulletConvert.h"

namespace vorin {

Collider::ShapeKey BoxCollider::MakeShapeKey(Vector3 scale) const {
    const Vector3& s = size;
    return {s.x * scale.x, s.y * scale.y, s.z * scale.z, 0, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
    Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a smaller one to keep their size.
    float smallest = std::min(half.x, std::min(half.y, half.z));
    shape->setMargin(std::min(0.04f, smallest * 0.5f));
    return shape;
}

float BoxCollider::Volume(Vector3 scale) const {
    Vector3 s = Vector3::Scale(size, scale);
    return std::fabs(s.x * s.y * s.z);
}

}  // namespace vorin
