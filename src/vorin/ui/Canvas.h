#pragma once
// A screen-overlay canvas: the root of a tree of UI objects drawn over the 3-D scene. A root canvas
// covers the screen; its Transform sits at the screen centre with the canvas scale, so the UI
// objects under it have world x/y in screen pixels. Canvases draw in ascending sortingOrder; a
// canvas nested in another draws as part of it unless overrideSorting gives it its own layer.
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Vector.h"

namespace vorin {

class CanvasScaler;

class Canvas final : public Component {
    VORIN_COMPONENT(Canvas)

    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only: draw as an own layer at sortingOrder

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Own draw layer: a root canvas, or a nested one with overrideSorting.
    bool isLayer() const { return isRootCanvas() || overrideSorting; }
    // Canvas units to screen pixels (from the CanvasScaler on the root, else 1).
    float scaleFactor() const;
    // The root canvas's size in canvas units (screen size / scale factor).
    Vector2 canvasSize() const;
    // Places the root canvas's Transform over the screen (the layout pass calls it).
    void ApplyScreenPlacement();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Enabled canvases in the order they were enabled.
    static const std::vector<Canvas*>& all();
    // Layers sorted by sortingOrder, ties in enable order: the draw order (raycasts go backwards).
    static std::vector<Canvas*> SortedLayers();

private:
    // Which canvas is this one's root and the root's scaler, looked up again only when the
    // hierarchy or the set of components changed.
    void Refresh() const;
    mutable unsigned long long cachedVersion_ = 0;
    mutable Canvas* root_ = nullptr;
    mutable const CanvasScaler* scaler_ = nullptr;
};

}  // namespace vorin
