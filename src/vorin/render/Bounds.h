#pragma once
// Axis-aligned box by centre and half-size, as meshes and renderers report it.
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Vector.h"

namespace vorin {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void Encapsulate(Vector3 p) { *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Distance from `p` to the nearest point of the box (0 inside it).
    float Distance(Vector3 p) const {
        Vector3 d = Vector3::Max(Vector3::Max(min() - p, p - max()), Vector3::zero());
        return d.magnitude();
    }
    bool Intersects(const Bounds& b) const {
        Vector3 d = center - b.center, e = extents + b.extents;
        return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
    }
    // The box around this box after an affine transform (world bounds of a local mesh box).
    Bounds Transformed(const Matrix4x4& m) const {
        Vector3 c = m.MultiplyPoint3x4(center);
        Vector3 e;
        for (int row = 0; row < 3; ++row)
            e[row] = std::fabs(m.At(row, 0)) * extents.x + std::fabs(m.At(row, 1)) * extents.y +
                     std::fabs(m.At(row, 2)) * extents.z;
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }
};

}  // namespace vorin
