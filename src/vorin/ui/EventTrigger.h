/*
 * Turns each pointer handler call into a lookup by event type. Every override passes its own type
 * to Fire, which runs the callbacks of the matching entries in list order. Entries come from Add
 * or from direct writes to the public list.
 */
#pragma once
// Pointer events handed to callback lists chosen per event type, for controls wired in the scene
// (the steering wheel adds its pointer down, drag and end-of-drag handlers here).
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/ui/EventHandlers.h"
#include "vorin/ui/PointerEventData.h"
#include "vorin/ui/UiEvent.h"

namespace vorin {

enum class EventTriggerType { PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4,
                              Drag = 5, InitializePotentialDrag = 12, BeginDrag = 13, EndDrag = 14 };

struct EventTriggerEntry {
    // An entry whose type is left unset answers clicks.
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UiEvent<PointerEventData&> callback;
};

// Implementing an interface is enough for the event system's search to stop here, with or without
// a matching entry. A press on this object therefore makes it the drag target, and a scrolling
// parent gets no drags from it.
class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
    VORIN_COMPONENT(EventTrigger)

    std::vector<EventTriggerEntry> triggers;

    // Appends an entry with one listener.
    void Add(EventTriggerType type, std::function<void(PointerEventData&)> fn);

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    // The event is passed by reference, so a callback can clear useDragThreshold before the first
    // drag step reads it.
    void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }

private:
    // Invokes a copy of each matching callback, since a callback that adds entries may reallocate
    // the list. Matching entries added that way run in the same pass.
    void Fire(EventTriggerType type, PointerEventData& e);
};

}  // namespace vorin
