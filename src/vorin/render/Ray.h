#pragma once
// A half-line from origin along a unit direction (camera picking, physics queries).
#include "vorin/core/Vector.h"

namespace vorin {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace vorin
