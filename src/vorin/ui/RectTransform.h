#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle by anchors, pivot, anchored
// position and size delta. It sits beside the object's Transform: rotation and scale are the
// Transform's local ones, and the layout writes the Transform's local x and y, so on a screen-overlay
// canvas transform()->position() of a UI object is its pivot in screen pixels.
//
// Game code that moves a UI object through its Transform is respected: the next layout takes the
// change into the anchored position.
#include "vorin/core/Component.h"
#include "vorin/core/Rect.h"
#include "vorin/core/Vector.h"
#include "vorin/ui/LayoutField.h"

namespace vorin {

class RectTransform final : public Component {
    VORIN_COMPONENT(RectTransform)

    // Fractions of the parent's rectangle; equal min and max pin a point, different ones stretch.
    LayoutField<Vector2> anchorMin = Vector2{0.5f, 0.5f};
    LayoutField<Vector2> anchorMax = Vector2{0.5f, 0.5f};
    LayoutField<Vector2> pivot = Vector2{0.5f, 0.5f};  // fraction of this rectangle the position refers to
    LayoutField<Vector2> anchoredPosition;  // pivot offset from the anchor reference point, canvas units
    LayoutField<Vector2> sizeDelta = Vector2{100, 100};  // size beyond the anchors' span, canvas units

    // Convenience: pin to a point of the parent (anchor = pivot = `at`) with a size and offset.
    void Place(Vector2 at, Vector2 position, Vector2 size);
    // Fill the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0.0f);

    // This rectangle in its own space (origin at the pivot), canvas units.
    Rect rect() const;
    Vector2 size() const;
    // Corners bottom-left, top-left, top-right, bottom-right in screen pixels (after layout).
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners, screen pixels.
    Rect ScreenRect() const;
    Vector2 ScreenCenter() const { return ScreenRect().center(); }
    // Screen pixel -> this rectangle's own space; false when the transform cannot be inverted.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    RectTransform* parentRect() const;
    // Recomputes the local position of this object and of every UI object under it (only the
    // shown ones unless asked: a hidden panel is laid out once it shows, before it is drawn).
    void LayoutHierarchy(bool includeInactive = true);
    // Lays out this object's chain of parents and itself, so world positions are current.
    void LayoutUpwards() const;

private:
    // Lays this object out inside its parent's rectangle (parent space) and returns its own.
    Rect ApplyLayout(const Rect& parentRect);
    void LayoutSubtree(const Rect& parentRect, bool includeInactive);
    Rect LayoutChain();
    Rect ParentRect() const;
    // The parent's RectTransform and this object's own Canvas when it is a root canvas, looked
    // up again only when the hierarchy or the set of components changed.
    void Refresh() const;
    mutable unsigned long long cachedVersion_ = 0;
    mutable RectTransform* parent_ = nullptr;
    mutable class Canvas* rootCanvas_ = nullptr;
    Vector3 lastApplied_{};
    bool applied_ = false;
};

}  // namespace vorin
