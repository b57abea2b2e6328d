#pragma once
// The result of a ray or sphere cast.
#include "vorin/core/Vector.h"

namespace vorin {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;  // from the ray origin (sphere casts: distance the sphere travelled), m
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, null for static colliders
    Transform* transform() const;    // the body's transform, else the collider's
};

}  // namespace vorin
