/*
 * Turns a UI rectangle into textured quads and triangles in a mesh. Populate sets the texture,
 * then passes the rectangle and its local-to-world matrix to the routine for the current type.
 * Shapes are worked out in the rectangle's own space, with y up and the origin at the pivot, and
 * go through the matrix just before they enter the mesh. Texture rows run top-down, so v falls as
 * y rises.
 */
#include "vorin/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiMesh.h"
#include "vorin/ui/UiTexture.h"

namespace vorin {

namespace {

// Texture coordinates of a point of rectangle r (the texture's first row is at the top).
Vector2 UvOf(Rect r, Vector2 p) {
    // An empty side gives 0 instead of dividing by zero.
    return {r.width > 0 ? (p.x - r.x) / r.width : 0.0f, r.height > 0 ? 1.0f - (p.y - r.y) / r.height : 0.0f};
}

// p0 is the bottom-left corner and p1 the top-right, but uv0 is the top-left texture point and uv1
// the bottom-right, so the v values cross over in the arrays below.
void AddRect(UiMesh& mesh, const Matrix4x4& m, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color c,
             Vector2 (*toScreen)(const Matrix4x4&, Vector2)) {
    const Vector2 pos[4] = {toScreen(m, p0), toScreen(m, {p0.x, p1.y}), toScreen(m, p1), toScreen(m, {p1.x, p0.y})};
    const Vector2 uv[4] = {{uv0.x, uv1.y}, {uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}};
    mesh.AddQuad(pos, uv, c);
}

Vector2 Screen(const Matrix4x4& m, Vector2 p) {
    const Vector3 s = m.MultiplyPoint3x4({p.x, p.y, 0});
    return {s.x, s.y};
}

// Where a ray from the centre of r at `deg` leaves the rectangle.
Vector2 EdgePoint(Rect r, float deg) {
    const Vector2 c = r.center();
    const float dx = std::cos(deg * Mathf::Deg2Rad), dy = std::sin(deg * Mathf::Deg2Rad);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    float t = std::numeric_limits<float>::max();
    // The nearer crossing wins: in a 200 by 100 rectangle at 45 degrees the distances are about
    // 141 and 71, so the ray leaves 50 right and 50 up from the centre. A near-zero component is
    // skipped to avoid dividing by it; sine and cosine are never both that small, so t gets set.
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hx / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hy / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetRounded(float radius) {
    sprite = UiTexture::RoundedRect();
    type = ImageType::Sliced;
    // PopulateSliced divides the border by this multiplier, so a border of kRoundedRadius texture
    // pixels is drawn `radius` units wide.
    pixelsPerUnitMultiplier = radius > 0 ? static_cast<float>(UiTexture::kRoundedRadius) / radius : 1.0f;
}

void Image::Populate(UiMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    mesh.SetTexture(sprite ? sprite.get() : UiTexture::White().get());
    const Matrix4x4 m = transform()->localToWorldMatrix();
    switch (type) {
        case ImageType::Simple: PopulateSimple(mesh, m, r); break;
        case ImageType::Sliced: PopulateSliced(mesh, m, r); break;
        case ImageType::Filled: PopulateFilled(mesh, m, r); break;
    }
}

void Image::PopulateSimple(UiMesh& mesh, const Matrix4x4& m, Rect r) const {
    AddRect(mesh, m, r.position(), {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, drawColor(), Screen);
}

void Image::PopulateSliced(UiMesh& mesh, const Matrix4x4& m, Rect r) const {
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) {
        PopulateSimple(mesh, m, r);
        return;
    }
    const TextureBorder b = sprite->border;
    const float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // A rectangle smaller than its two borders shrinks them in proportion.
    if (left + right > r.width && left + right > 0) {
        // Width 30 with borders of 20 and 20 gives s = 0.75, so 15 each; the middle column is then
        // empty and the loop skips it.
        const float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    const float w = static_cast<float>(sprite->width()), h = static_cast<float>(sprite->height());
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // The texture is cut at the unscaled border, so a shrunk corner still shows its full piece of
    // the texture.
    const float us[4] = {0, b.left / w, 1 - b.right / w, 1};
    const float vs[4] = {1, 1 - b.bottom / h, b.top / h, 0};  // v runs top-down
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
            AddRect(mesh, m, {xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy]},
                    drawColor(), Screen);
        }
    }
}

void Image::PopulateFilled(UiMesh& mesh, const Matrix4x4& m, Rect r) const {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    const Color c = drawColor();
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 p0 = r.position(), p1 = {r.xMax(), r.yMax()};
        if (fillMethod == FillMethod::Horizontal) {
            // Origin 1 holds the far edge and moves the near one. At width 200 and amount 0.25
            // that leaves the rightmost 50 units.
            if (fillOrigin == 1) p0.x = r.xMax() - r.width * amount;
            else p1.x = r.xMin() + r.width * amount;
        } else {
            if (fillOrigin == 1) p0.y = r.yMax() - r.height * amount;
            else p1.y = r.yMin() + r.height * amount;
        }
        // Measured against the full rectangle, so a partial fill crops the texture and does not
        // squeeze it.
        const Vector2 uvA = UvOf(r, p0), uvB = UvOf(r, p1);
        AddRect(mesh, m, p0, p1, {uvA.x, uvB.y}, {uvB.x, uvA.y}, c, Screen);
        return;
    }
    // Radial: a fan from the centre over the swept angle, following the rectangle's edge.
    static constexpr float kOriginDeg[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kOriginDeg[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise sweep is negative. The early return on a zero
    // amount keeps the divisor below from being zero.
    const float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // Include every rectangle corner inside the sweep so the fan hugs the edge.
    const Vector2 ctr = r.center();
    float corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 cp = {i == 0 || i == 3 ? r.xMax() : r.xMin(), i < 2 ? r.yMax() : r.yMin()};
        corners[i] = std::atan2(cp.y - ctr.y, cp.x - ctr.x) * Mathf::Rad2Deg;
    }
    std::vector<float> inside;
    for (float cd : corners) {
        // atan2 stays within one turn while the sweep may run past it, so whole turns are added.
        // The strict limits drop corners that coincide with an end and would add empty triangles.
        for (int turn = -2; turn <= 2; ++turn) {
            const float a = cd + 360.0f * turn;
            const float rel = (a - start) / sweep;  // 0..1 along the sweep
            if (rel > 0 && rel < 1) inside.push_back(a);
        }
    }
    // Ordering by fraction of the sweep works in both directions. On a square, half a clockwise
    // fill from the top gives 90, 45, -45, -90: three triangles.
    std::sort(inside.begin(), inside.end(), [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(start + sweep);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vector2 a = EdgePoint(r, angles[i]), b = EdgePoint(r, angles[i + 1]);
        const Vector2 pos[3] = {Screen(m, ctr), Screen(m, a), Screen(m, b)};
        const Vector2 uv[3] = {UvOf(r, ctr), UvOf(r, a), UvOf(r, b)};
        mesh.AddTriangle(pos, uv, c);
    }
}

void Image::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, Image, fillAmount, color, raycastTarget);
}

}  // namespace vorin
