/*
 * Flattens a canvas layer's object tree, parents before children, into a draw-order list and tests
 * that list from its end to gather hits. UiSystem::BuildMesh draws from the same CollectGraphics
 * list, so drawing and hit order agree.
 */
#include "vorin/ui/UiRaycast.h"

#include "vorin/core/GameObject.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Graphic.h"

namespace vorin {

namespace {

void Collect(GameObject* go, Canvas* layer, std::vector<Graphic*>& out) {
    if (!go->activeInHierarchy()) return;
    // Without the c != layer test the walk would stop at its own starting canvas.
    if (Canvas* c = go->GetComponent<Canvas>(); c && c != layer && c->isLayer()) return;  // drawn on its own
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), layer, out);
}

}  // namespace

void UiRaycast::CollectGraphics(Canvas* layer, std::vector<Graphic*>& out) { Collect(layer->gameObject(), layer, out); }

std::vector<UiRaycastHit> UiRaycast::RaycastAll(Vector2 screen) {
    std::vector<UiRaycastHit> hits;
    const std::vector<Canvas*> layers = Canvas::SortedLayers();
    std::vector<Graphic*> graphics;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        graphics.clear();
        CollectGraphics(*it, graphics);
        // Going backwards keeps i equal to the draw index: hits on 0 and 2 come out as depth 2,
        // then 0.
        for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
            Graphic* g = graphics[static_cast<size_t>(i)];
            if (g->Raycast(screen)) hits.push_back({g, g->gameObject(), (*it)->sortingOrder, i});
        }
    }
    return hits;
}

}  // namespace vorin
