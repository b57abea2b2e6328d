/*
 * Turns each frame's touches, and the mouse when it is a pointer of its own, into handler calls on
 * UI objects. Process gathers the pointers and hands each to Step, which updates its record,
 * hit-tests, sends exit and enter, and then presses, drags or releases. Records stay in pointers_
 * from first sight to release and remember the press and drag targets chosen at press time.
 * Pointers that disappear, or are still down when the component is disabled, are released without
 * a click.
 */
#include "vorin/ui/EventSystem.h"

#include <set>

#include "vorin/input/Input.h"
#include "vorin/ui/EventHandlers.h"
#include "vorin/ui/ExecuteEvents.h"

namespace vorin {

namespace {

EventSystem*& Current() {
    static EventSystem* current = nullptr;
    return current;
}

constexpr int kMousePointer = -1;

GameObject* TopmostHit(Vector2 screen) {
    const std::vector<UiRaycastHit> hits = UiRaycast::RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace

EventSystem* EventSystem::current() { return Current(); }

// The instance enabled last becomes current; disabling a different one leaves it in place.
void EventSystem::OnEnable() { Current() = this; }

void EventSystem::OnDisable() {
    // Comes before current is cleared, so handlers called by the release can still reach this
    // instance through current().
    ReleaseAll();
    if (Current() == this) Current() = nullptr;
}

void EventSystem::OnDestroy() {
    if (Current() == this) Current() = nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) return it->second.pointerEnter.get() != nullptr;
    // The mouse has a record only around button activity, so a hovering mouse is tested directly
    // at its position.
    if (pointerId == kMousePointer) return UiRaycast::IsOverUi(Vector2(Input::mousePosition().x, Input::mousePosition().y));
    return false;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::UpdateEnter(PointerEventData& p, GameObject* hit) {
    GameObject* old = p.pointerEnter.get();
    // Compares raw hits, not handler objects: moving between two children of one handler sends it
    // an exit and then an enter.
    if (old == hit) return;
    if (GameObject* h = FindHandlerObject<IPointerExitHandler>(old))
        ExecuteOn<IPointerExitHandler>(h, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
    // Set between the two calls, so exit handlers still see the old object and enter handlers see
    // the new one.
    p.pointerEnter = hit;
    if (GameObject* h = FindHandlerObject<IPointerEnterHandler>(hit))
        ExecuteOn<IPointerEnterHandler>(h, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
}

void EventSystem::Press(PointerEventData& p, GameObject* hit) {
    p.eligibleForClick = true;
    p.delta = Vector2::zero();
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.rawPointerPress = hit;
    // A down handler takes the press. Without one the nearest click handler takes it, so that
    // Release has an object to match the click against.
    GameObject* pressed = FindHandlerObject<IPointerDownHandler>(hit);
    if (pressed) ExecuteOn<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    else pressed = FindHandlerObject<IPointerClickHandler>(hit);
    p.pointerPress = pressed;
    // The drag target is fixed here, so drags keep going to it after the pointer has left its
    // rectangle.
    p.pointerDrag = FindHandlerObject<IDragHandler>(hit);
    if (GameObject* drag = p.pointerDrag.get())
        ExecuteOn<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Drag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.get();
    if (!drag || p.delta == Vector2::zero()) return;
    if (!p.dragging) {
        const float moved = (p.position - p.pressPosition).magnitude();
        // Distance counts from the press position, not from the last frame. With a threshold of
        // 10, a move of 6 pixels sends nothing, and 6 more in the same direction make 12 and begin
        // the drag.
        if (p.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
        ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    // A drag taken over by another object (a list scrolling under a button) ends that press.
    if (GameObject* press = p.pointerPress.get(); press && press != drag) {
        ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        // With the press cleared, Release sends no second up and no click. If one object holds
        // both press and drag, this block is skipped and the release can still click it.
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p, GameObject* hit) {
    GameObject* press = p.pointerPress.get();
    if (press) ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(hit);
    // A click needs the release to resolve to the same object that took the press; the up call
    // above is sent either way.
    if (press && press == clickTarget && p.eligibleForClick) {
        ++p.clickCount;
        ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging)
        ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
    // Sends the exit last, since both callers of Release for a vanished pointer and Step itself
    // drop the record afterwards.
    UpdateEnter(p, nullptr);
}

void EventSystem::Step(const Touch& t) {
    auto [it, isNew] = pointers_.try_emplace(t.fingerId);
    PointerEventData& p = it->second;
    p.pointerId = t.fingerId;
    p.used = false;
    // A new pointer has no earlier position, so its first delta is zero instead of a jump from the
    // default position.
    p.delta = isNew ? Vector2::zero() : t.position - p.position;
    p.position = t.position;
    GameObject* hit = TopmostHit(t.position);
    UpdateEnter(p, hit);
    const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A pointer first seen in a later phase is still pressed. A touch first seen as Ended is
    // pressed and released in this one step, so a quick tap can click.
    if (t.phase == TouchPhase::Began || isNew) Press(p, hit);
    if (released) {
        Release(p, hit);
        pointers_.erase(it);
    } else {
        Drag(p);
    }
}

void EventSystem::Process() {
    std::set<int> seen;
    std::vector<Touch> touches = Input::touches();
    // Without the mouse standing in for a finger it is a pointer of its own.
    if (!Input::simulateMouseWithTouches &&
        (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0))) {
        Touch m;
        m.fingerId = kMousePointer;
        m.position = {Input::mousePosition().x, Input::mousePosition().y};
        m.phase = Input::GetMouseButtonDown(0) ? TouchPhase::Began
                  : Input::GetMouseButtonUp(0) ? TouchPhase::Ended
                                               : TouchPhase::Moved;
        touches.push_back(m);
    }
    for (const Touch& t : touches) {
        seen.insert(t.fingerId);
        Step(t);
    }
    // A pointer that vanished without an end (input reset) lets go without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        // Release with no hit finds no click target anyway; clearing the flag also lets handlers
        // see that the press no longer counts.
        it->second.eligibleForClick = false;
        Release(it->second, nullptr);
        it = pointers_.erase(it);
    }
}

void EventSystem::ReleaseAll() {
    for (auto& [id, p] : pointers_) {
        p.eligibleForClick = false;
        Release(p, nullptr);
    }
    pointers_.clear();
}

}  // namespace vorin
