#include "vorin/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/platform/Application.h"
#include "vorin/ui/Canvas.h"

namespace vorin {

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Vector2 ScreenSize() { return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }

}  // namespace

void RectTransform::Place(Vector2 at, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = at;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->canvasSize();
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : ScreenSize();
    return Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::ApplyLayout() {
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
        c->ApplyScreenPlacement();
        return;
    }
    Transform* t = transform();
    Vector3 local = t->localPosition();
    // Someone moved the object through its Transform since our last layout: keep that move.
    if (applied_ && (local.x != lastApplied_.x || local.y != lastApplied_.y)) {
        anchoredPosition += Vector2(local.x - lastApplied_.x, local.y - lastApplied_.y);
    }
    const RectTransform* parent = parentRect();
    Rect parentRect = parent ? parent->rect() : Rect(0, 0, ScreenSize().x, ScreenSize().y);
    const Vector2 parentMin = parentRect.position();
    const Vector2 parentSize = parentRect.size();
    const Vector2 anchorRef = parentMin + Lerp2(Mul(anchorMin, parentSize), Mul(anchorMax, parentSize), pivot);
    const Vector2 p = anchorRef + anchoredPosition;
    local = Vector3(p.x, p.y, local.z);
    if (local != t->localPosition()) t->SetLocalPosition(local);
    lastApplied_ = local;
    applied_ = true;
}

void RectTransform::LayoutHierarchy() {
    ApplyLayout();
    for (Transform* child : transform()->children())
        if (RectTransform* r = child->gameObject()->GetComponent<RectTransform>()) r->LayoutHierarchy();
}

void RectTransform::LayoutUpwards() const {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = const_cast<RectTransform*>(this); r; r = r->parentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyLayout();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    LayoutUpwards();
    const Rect r = rect();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::ScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    LayoutUpwards();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // A zero scale (a bar shrunk to nothing) has no inverse and contains no point.
    const float det2 = m.At(0, 0) * m.At(1, 1) - m.At(0, 1) * m.At(1, 0);
    if (std::fabs(det2) < 1e-12f) return false;
    const Vector3 p = m.inverse().MultiplyPoint3x4({screen.x, screen.y, m.At(2, 3)});
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    if (!ScreenToLocal(screen, local)) return false;
    const Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace vorin
