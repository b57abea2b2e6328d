#pragma once
// Six planes of a view-projection volume (perspective or orthographic) for culling boxes.
#include "vorin/core/Matrix4x4.h"
#include "vorin/render/Bounds.h"

namespace vorin {

struct Frustum {
    float planes[6][4];  // a x + b y + c z + d >= 0 inside

    explicit Frustum(const Matrix4x4& viewProjection) {
        const Matrix4x4& m = viewProjection;
        for (int i = 0; i < 3; ++i)
            for (int sign = 0; sign < 2; ++sign) {
                float* p = planes[i * 2 + sign];
                float s = sign ? -1.0f : 1.0f;
                for (int c = 0; c < 4; ++c) p[c] = m.At(3, c) + s * m.At(i, c);
            }
    }
    bool Intersects(const Bounds& b) const {
        for (const auto& p : planes) {
            float r = b.extents.x * std::fabs(p[0]) + b.extents.y * std::fabs(p[1]) + b.extents.z * std::fabs(p[2]);
            float d = p[0] * b.center.x + p[1] * b.center.y + p[2] * b.center.z + p[3];
            if (d + r < 0) return false;
        }
        return true;
    }
};

}  // namespace vorin
