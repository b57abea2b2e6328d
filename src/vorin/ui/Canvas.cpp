/*
 * Tracks the enabled canvases, finds the root of each and maps that root onto the screen. Queries
 * such as scaleFactor and isRootCanvas first call Refresh, which caches the root and its scaler
 * until the hierarchy version changes. OnEnable and OnDisable maintain a shared registry of
 * non-owning pointers, from which SortedLayers derives the draw order.
 */
#include "vorin/ui/Canvas.h"

#include <algorithm>

#include "vorin/core/GameObject.h"
#include "vorin/platform/Application.h"
#include "vorin/ui/CanvasScaler.h"
#include "vorin/ui/RectTransform.h"

namespace vorin {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::Refresh() const {
    const unsigned long long version = Transform::hierarchyVersion();
    if (cachedVersion_ == version) return;
    Canvas* root = const_cast<Canvas*>(this);
    // The walk doesn't stop at the first match but goes on to the top, so the outermost canvas
    // wins.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    root_ = root;
    scaler_ = root->GetComponent<CanvasScaler>();
    cachedVersion_ = version;
}

bool Canvas::isRootCanvas() const {
    Refresh();
    return root_ == this;
}

Canvas* Canvas::rootCanvas() {
    Refresh();
    return root_;
}

float Canvas::scaleFactor() const {
    Refresh();
    if (const CanvasScaler* s = scaler_; s && s->enabled())
        return s->ScaleFor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    return 1.0f;
}

Vector2 Canvas::canvasSize() const {
    const float s = scaleFactor();
    // A 1920 x 1080 screen at scale 1.5 is 1280 x 720 canvas units.
    return Vector2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / s;
}

void Canvas::ApplyScreenPlacement() {
    if (!isRootCanvas()) return;
    const float s = scaleFactor();
    Transform* t = transform();
    const Vector3 pos(Screen::width * 0.5f, Screen::height * 0.5f, 0.0f);
    if (t->localPosition() != pos) t->SetLocalPosition(pos);
    if (t->localScale() != Vector3(s, s, 1)) t->SetLocalScale({s, s, 1});
    if (t->localRotation() != Quaternion::identity()) t->SetLocalRotation(Quaternion::identity());
    if (RectTransform* r = GetComponent<RectTransform>()) {
        r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
        r->anchoredPosition = {0, 0};
        // The size is in canvas units because the local scale set above multiplies it back to
        // pixels.
        r->sizeDelta = canvasSize();
    }
}

void Canvas::OnEnable() {
    auto& reg = Registry();
    if (std::find(reg.begin(), reg.end(), this) == reg.end()) reg.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }
// Erasing a pointer that OnDisable already removed does nothing, so both may run.
void Canvas::OnDestroy() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::all() { return Registry(); }

std::vector<Canvas*> Canvas::SortedLayers() {
    std::vector<Canvas*> layers;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isLayer()) layers.push_back(c);
    // A stable sort keeps canvases with equal sortingOrder in registry order; std::sort could swap
    // them.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return layers;
}

}  // namespace vorin
