#include "vorin/render/Projector.h"

#include "vorin/core/GameObject.h"
#include "vorin/render/Registry.h"

namespace vorin {

Projector::Projector() { Registry<Projector>::Add(this); }
Projector::~Projector() { Registry<Projector>::Remove(this); }

Matrix4x4 Projector::viewProjection() const {
    Matrix4x4 proj = orthographic ? Matrix4x4::Ortho(-orthographicSize * aspectRatio, orthographicSize * aspectRatio,
                                                     -orthographicSize, orthographicSize, nearClipPlane, farClipPlane)
                                  : Matrix4x4::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
    return proj * Matrix4x4::View(transform()->position(), transform()->rotation());
}

Bounds Projector::bounds() const {
    Matrix4x4 inv = viewProjection().inverse();
    Bounds b(inv.MultiplyPoint({-1, -1, -1}), Vector3::zero());
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(inv.MultiplyPoint({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f}));
    return b;
}

}  // namespace vorin
