#include "vorin/render/Projector.h"

#include "vorin/core/GameObject.h"
#include "vorin/render/Registry.h"

namespace vorin {

Projector::Projector() { Registry<Projector>::Add(this); }
Projector::~Projector() { Registry<Projector>::Remove(this); }

bool Projector::ThrowsNothing() const {
    if (!material) return false;  // drawn with the soft white glow
    const Color& c = material->color;
    // The colour and opacity multiply the texture; the framebuffer takes them clamped to 0..1.
    // Written so a NaN colour counts as something to draw.
    const bool clear = c.a <= 0.0f;
    const bool black = c.r <= 0.0f && c.g <= 0.0f && c.b <= 0.0f;
    return clear || (material->blend == BlendMode::Additive && black);
}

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
