#pragma once
// The base of everything a canvas draws (images, texts): a colour and whether pointers can hit it.
// `tint` is the widgets' own multiplier (pressed, disabled), kept apart from `color` so game code
// that reads or restores colours sees only its own values.
#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Rect.h"

namespace vorin {

class Canvas;
class RectTransform;
class UiMesh;

class Graphic : public Component {
    VORIN_COMPONENT(Graphic)

    Color color = Color::white();
    bool raycastTarget = true;
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour drawn: color x tint.
    Color drawColor() const { return color * tint; }
    // Whether a pointer at this screen position hits this graphic (active, enabled, raycast target,
    // inside the rectangle).
    bool Raycast(Vector2 screen) const;
    // Appends this graphic's triangles in screen pixels (the layout must be current).
    virtual void Populate(UiMesh& mesh) const = 0;

protected:
    // Maps a point of the rectangle's own space to screen pixels.
    static Vector2 ToScreen(const Matrix4x4& m, Vector2 p) {
        const Vector3 s = m.MultiplyPoint3x4({p.x, p.y, 0});
        return {s.x, s.y};
    }
};

}  // namespace vorin
