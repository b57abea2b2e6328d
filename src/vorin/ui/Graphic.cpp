/*
 * Finds a graphic's rectangle and canvas afresh on each call and hit-tests by rectangle alone, so
 * a fully transparent graphic can still catch pointers.
 */
#include "vorin/ui/Graphic.h"

#include "vorin/core/GameObject.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/RectTransform.h"

namespace vorin {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screen) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* r = rectTransform();
    return r && r->ContainsScreenPoint(screen);
}

}  // namespace vorin
