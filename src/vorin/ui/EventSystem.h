#pragma once
// Routes pointers to the UI: one pointer per finger (the mouse is finger 0 while the input layer
// lets it stand in for touches, else pointer -1). Each frame, right after input is read, it finds
// the topmost raycast-target graphic under each pointer and sends down, up, click, begin drag, drag
// and end drag to the handlers on that object or its nearest parent that has one.
//
// One EventSystem object per scene; without one no pointer reaches the UI and nothing counts as
// over the UI.
#include <map>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/ui/PointerEventData.h"
#include "vorin/ui/UiRaycast.h"

namespace vorin {

struct Touch;

class EventSystem final : public Component {
    VORIN_COMPONENT(EventSystem)

    int pixelDragThreshold = 10;  // pixels a pointer must move before a drag begins

    static EventSystem* current();

    // Whether the pointer (finger id; -1 the mouse) is over a UI graphic this frame.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    std::vector<UiRaycastHit> RaycastAll(Vector2 screen) const { return UiRaycast::RaycastAll(screen); }
    // The live state of a pointer that is down, or null.
    const PointerEventData* GetPointer(int pointerId) const;

    // One frame of pointer routing (the UI system calls it at frame start).
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Press(PointerEventData& p, GameObject* hit);
    void Drag(PointerEventData& p);
    void Release(PointerEventData& p, GameObject* hit);
    void UpdateEnter(PointerEventData& p, GameObject* hit);
    void Step(const Touch& t);
    void ReleaseAll();
    std::map<int, PointerEventData> pointers_;
};

}  // namespace vorin
