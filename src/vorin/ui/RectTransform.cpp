/*
 * Works out UI rectangles from their anchors and writes the resulting pivot positions into the
 * Transforms. Layout runs either down a subtree, handing each rectangle to its children, or along
 * the chain of parents to one object; both end in ApplyLayout, which does the writing. Sizes are
 * computed from the settings on request and need no layout, whereas queries in screen space first
 * lay out the chain so the matrices are current.
 */
#include "vorin/ui/RectTransform.h"

#include <algorithm>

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
    // The size is the parent's plus this delta: inset 10 makes it 20 smaller, and the centred
    // anchors and pivot split that into 10 on each side.
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Refresh() const {
    const unsigned long long version = Transform::hierarchyVersion();
    if (cachedVersion_ == version) return;
    Transform* p = transform()->parent();
    // Just the direct parent counts: if it has no RectTransform, this object is laid out against
    // the screen.
    parent_ = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    Canvas* c = GetComponent<Canvas>();
    rootCanvas_ = c && c->isRootCanvas() ? c : nullptr;
    cachedVersion_ = version;
}

RectTransform* RectTransform::parentRect() const {
    Refresh();
    return parent_;
}

Vector2 RectTransform::size() const {
    Refresh();
    // A root canvas supplies its own size; its anchors and size delta play no part.
    if (rootCanvas_) return rootCanvas_->canvasSize();
    const Vector2 parentSize = parent_ ? parent_->size() : ScreenSize();
    return Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    // The origin is the pivot: width 100 with pivot 0.25 spans -25 to 75.
    return {-pivot->x * s.x, -pivot->y * s.y, s.x, s.y};
}

Rect RectTransform::ParentRect() const {
    Refresh();
    return parent_ ? parent_->rect() : Rect(0, 0, ScreenSize().x, ScreenSize().y);
}

Rect RectTransform::ApplyLayout(const Rect& parentRect) {
    Refresh();
    // From now on a move of this object through its Transform asks for the next layout.
    transform()->WatchLayout();
    if (rootCanvas_) {
        rootCanvas_->ApplyScreenPlacement();
        const Vector2 s = rootCanvas_->canvasSize();
        return {-pivot->x * s.x, -pivot->y * s.y, s.x, s.y};
    }
    Transform* t = transform();
    Vector3 local = t->localPosition();
    // Someone moved the object through its Transform since our last layout: keep that move.
    if (applied_ && (local.x != lastApplied_.x || local.y != lastApplied_.y)) {
        // Last applied at x 50 and now at 65, the anchored position gains 15, so the object stays
        // at 65 if its anchors and parent are unchanged. On a first layout there is nothing to
        // compare with, and the anchors decide.
        anchoredPosition += Vector2(local.x - lastApplied_.x, local.y - lastApplied_.y);
    }
    const Vector2 parentMin = parentRect.position();
    const Vector2 parentSize = parentRect.size();
    // Parent space has its origin at the parent's pivot, hence parentMin. A parent spanning -200
    // to 200 with anchors 0 and 1 and pivot 0.5 gives -200 + 200 = 0.
    const Vector2 anchorRef = parentMin + Lerp2(Mul(anchorMin, parentSize), Mul(anchorMax, parentSize), pivot);
    const Vector2 p = anchorRef + anchoredPosition;
    local = Vector3(p.x, p.y, local.z);
    if (local != t->localPosition()) t->SetLocalPosition(local);
    // Must hold exactly what the layout left in the Transform, or the next pass would take the
    // difference for an outside move.
    lastApplied_ = local;
    applied_ = true;
    const Vector2 s = Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
    return {-pivot->x * s.x, -pivot->y * s.y, s.x, s.y};
}

// Top-down: each rectangle is worked out once from its parent's, which is handed down.
void RectTransform::LayoutSubtree(const Rect& parentRect, bool includeInactive) {
    const Rect own = ApplyLayout(parentRect);
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        RectTransform* r = go->GetComponent<RectTransform>();
        // A child without a RectTransform ends the descent, so UI objects below it are not reached
        // from here.
        if (!r) continue;
        if (!includeInactive && !go->activeInHierarchy()) {
            // Laid out once it shows: switching it on must ask for a layout.
            child->WatchLayout();
            continue;
        }
        r->LayoutSubtree(own, includeInactive);
    }
}

void RectTransform::LayoutHierarchy(bool includeInactive) { LayoutSubtree(ParentRect(), includeInactive); }

Rect RectTransform::LayoutChain() {
    Refresh();
    const Rect parentRect = parent_ ? parent_->LayoutChain() : Rect(0, 0, ScreenSize().x, ScreenSize().y);
    return ApplyLayout(parentRect);
}

// Const for the callers' sake, yet it can move Transforms and change anchored positions along the
// chain.
void RectTransform::LayoutUpwards() const { const_cast<RectTransform*>(this)->LayoutChain(); }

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
    // All four corners are needed because of rotation: a 100 by 100 square turned 45 degrees has
    // bounds about 141 wide.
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
    // The determinant goes with the square of a uniform scale, so the limit is a scale of about
    // 0.000001. `local` is left unwritten.
    if (std::fabs(det2) < 1e-12f) return false;
    const Vector3 p = m.inverse().MultiplyPoint3x4({screen.x, screen.y, m.At(2, 3)});
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    if (!ScreenToLocal(screen, local)) return false;
    const Rect r = rect();
    // Tested in the rectangle's own space, so rotation needs no extra care. Points on the edges
    // count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace vorin
