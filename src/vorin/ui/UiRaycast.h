#pragma once
// Which UI graphics lie under a screen position, topmost first: canvases from the highest sorting
// order down, and within a canvas from the last drawn graphic back.
#include <vector>

#include "vorin/core/Vector.h"

namespace vorin {

class Canvas;
class GameObject;
class Graphic;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw index within its canvas
};

class UiRaycast {
public:
    static std::vector<UiRaycastHit> RaycastAll(Vector2 screen);
    static bool IsOverUi(Vector2 screen) { return !RaycastAll(screen).empty(); }
    // The graphics of one canvas layer in draw order (nested layers excluded).
    static void CollectGraphics(Canvas* layer, std::vector<Graphic*>& out);
};

}  // namespace vorin
