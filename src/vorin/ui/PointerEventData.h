#pragma once
// What a pointer handler learns about one finger (or the mouse): where it is, how far it moved
// this frame, where it went down, and which objects it pressed and drags.
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"

namespace vorin {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // moved since the previous frame
    Vector2 pressPosition;  // where it went down
    Ref<GameObject> pointerEnter;     // topmost object under the pointer
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object actually hit by the press
    Ref<GameObject> pointerDrag;      // the object receiving drag events
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool used = false;
    int clickCount = 0;

    // A handler marks the event as taken.
    void Use() { used = true; }
};

}  // namespace vorin
