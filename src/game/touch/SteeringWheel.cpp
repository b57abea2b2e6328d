#include "game/touch/SteeringWheel.h"

#include <cmath>

#include "vorin/core/Mathf.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/ui/EventTrigger.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/PointerEventData.h"
#include "vorin/ui/RectTransform.h"

namespace dravenna {

using namespace vorin;

void SteeringWheel::Awake() {
    steeringWheelTexture = GetComponent<Image>();
    steeringWheelGameObject = gameObject();
    eventTrigger = GetComponent<EventTrigger>();
    // Without a trigger no finger would ever reach the wheel; give it one rather than a dead control.
    if (!eventTrigger) eventTrigger = gameObject()->AddComponent<EventTrigger>();
}

void SteeringWheel::SetUp() {
    if (steeringWheelRect || !steeringWheelTexture) return;
    steeringWheelRect = steeringWheelTexture->GetComponent<RectTransform>();
    if (!steeringWheelRect) return;
    UpdateCentre();
    EventTrigger* trigger = eventTrigger.get();
    if (!trigger) return;
    // The trigger may outlive this component on the same object; the weak handle keeps the
    // callbacks from reaching a destroyed wheel.
    Ref<SteeringWheel> self(this);
    trigger->Add(EventTriggerType::PointerDown, [self](PointerEventData& e) {
        if (SteeringWheel* w = self.get()) w->OnPointerDown(e);
    });
    trigger->Add(EventTriggerType::Drag, [self](PointerEventData& e) {
        if (SteeringWheel* w = self.get()) w->OnDrag(e);
    });
    trigger->Add(EventTriggerType::EndDrag, [self](PointerEventData& e) {
        if (SteeringWheel* w = self.get()) w->OnEndDrag(e);
    });
}

void SteeringWheel::UpdateCentre() {
    RectTransform* rect = steeringWheelRect.get();
    if (!rect) return;
    rect->LayoutUpwards();
    const Vector3 p = rect->transform()->position();
    steeringWheelCenter = {p.x, p.y};
    steeringWheelTempAngle = 0.0f;
}

float SteeringWheel::Bearing(Vector2 screen) const { return Vector2::Angle({0, 1}, screen - steeringWheelCenter); }

void SteeringWheel::OnPointerDown(PointerEventData& e) {
    e.Use();
    steeringWheelPressed = true;
    UpdateCentre();
    steeringWheelTouchPos = e.position;
    steeringWheelTempAngle = Bearing(e.position);
}

void SteeringWheel::OnDrag(PointerEventData& e) {
    e.Use();
    steeringWheelTouchPos = e.position;
}

// Lifting a finger that never dragged sends no end of drag, so the wheel stays held where it is
// until a later drag ends.
void SteeringWheel::OnEndDrag(PointerEventData&) { steeringWheelPressed = false; }

void SteeringWheel::Update() {
    SetUp();
    RectTransform* rect = steeringWheelRect.get();
    GameObject* wheelObject = steeringWheelGameObject.get();
    if (rect && wheelObject && wheelObject->activeInHierarchy()) {
        if (steeringWheelPressed) Turn();
        else if (!Mathf::Approximately(steeringWheelAngle, 0.0f)) ReturnToCentre();
        // Screen y is up, so a clockwise look is a negative turn about the view axis.
        rect->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -steeringWheelAngle));
    }
    horizontal = GetSteeringWheelInput();
}

// The bearing is unsigned; the finger's side of the centre gives the sense of the change, so
// circling clockwise keeps turning the wheel clockwise across the top and the bottom.
void SteeringWheel::Turn() {
    steeringWheelNewAngle = Bearing(steeringWheelTouchPos);
    if (Vector2::Distance(steeringWheelCenter, steeringWheelTouchPos) > steeringWheelCenterDeadZoneRadius) {
        const float change = steeringWheelNewAngle - steeringWheelTempAngle;
        if (steeringWheelTouchPos.x > steeringWheelCenter.x) steeringWheelAngle += change;
        else steeringWheelAngle -= change;
    }
    steeringWheelTempAngle = steeringWheelNewAngle;
    steeringWheelAngle =
        Mathf::Clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
}

void SteeringWheel::ReturnToCentre() {
    const float step = steeringWheelResetPosSpeed * Time::deltaTime();
    if (std::fabs(step) > std::fabs(steeringWheelAngle)) steeringWheelAngle = 0.0f;
    else steeringWheelAngle = Mathf::MoveTowards(steeringWheelAngle, 0.0f, step);
}

float SteeringWheel::GetSteeringWheelInput() const {
    // A zero lock would divide by zero; such a wheel cannot steer.
    if (steeringWheelMaximumsteerAngle == 0.0f) return 0.0f;
    return Mathf::Clamp(steeringWheelAngle / steeringWheelMaximumsteerAngle, -1.0f, 1.0f);
}

void SteeringWheel::ResetSteeringAngle() {
    steeringWheelPressed = false;
    steeringWheelAngle = 0.0f;
    horizontal = 0.0f;
}

void SteeringWheel::UpdateAngle(int dropdownIndex) {
    if (dropdownIndex < 0 || dropdownIndex >= static_cast<int>(angleOptions.size())) return;
    steeringWheelMaximumsteerAngle = angleOptions[static_cast<std::size_t>(dropdownIndex)];
}

void SteeringWheel::OnDisable() { ResetSteeringAngle(); }

void SteeringWheel::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, SteeringWheel, steeringWheelAngle, steeringWheelMaximumsteerAngle,
                                   steeringWheelResetPosSpeed, steeringWheelCenterDeadZoneRadius, horizontal,
                                   steeringWheelPressed, steeringWheelCenter, steeringWheelTouchPos,
                                   steeringWheelTempAngle, steeringWheelNewAngle);
    t.Property("GetSteeringWheelInput", &SteeringWheel::GetSteeringWheelInput);
    t.Property("isSteeringWheelPressed", &SteeringWheel::isSteeringWheelPressed);
    VORIN_METHODS(t, SteeringWheel, ResetSteeringAngle, UpdateAngle);
}

}  // namespace dravenna
