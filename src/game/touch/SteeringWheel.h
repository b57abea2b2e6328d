#pragma once
// The on-screen steering wheel: a round image the player grabs and turns with one finger. The
// finger's circling round the image centre becomes a signed angle (degrees, + clockwise = steer
// right) within the lock; the image turns with it and springs back to the centre at a fixed rate
// once let go. The car reads steeringWheelAngle against steeringWheelMaximumsteerAngle.
//
// The centre is compared with pointer positions in screen pixels, so the wheel must sit on a
// screen-overlay canvas.
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"
#include "vorin/ui/EventTrigger.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"

namespace vorin {
class TypeInfo;
struct PointerEventData;
}  // namespace vorin

namespace dravenna {

class SteeringWheel final : public vorin::Component {
    VORIN_COMPONENT(SteeringWheel)
public:
    vorin::Ref<vorin::Image> steeringWheelTexture;          // the wheel image on this object
    vorin::Ref<vorin::GameObject> steeringWheelGameObject;  // this object; turns only while active
    std::vector<float> angleOptions{150, 180, 270, 360, 450, 540};  // selectable locks, degrees
    float steeringWheelAngle = 0.0f;                // deg, + clockwise (steer right)
    float steeringWheelMaximumsteerAngle = 270.0f;  // deg, the lock: full steering
    float steeringWheelResetPosSpeed = 200.0f;      // deg/s back to the centre when let go
    float steeringWheelCenterDeadZoneRadius = 5.0f;  // screen px round the centre that do not turn
    float horizontal = 0.0f;                        // clamp(angle / lock, -1, 1), every frame
    vorin::Ref<vorin::EventTrigger> eventTrigger;   // carries the pointer callbacks
    bool steeringWheelPressed = false;
    vorin::Ref<vorin::RectTransform> steeringWheelRect;  // unset until the first frame's set-up
    vorin::Vector2 steeringWheelCenter;     // screen px
    vorin::Vector2 steeringWheelTouchPos;   // last finger position, screen px
    float steeringWheelTempAngle = 0.0f;    // finger bearing at the previous update, deg
    float steeringWheelNewAngle = 0.0f;     // finger bearing at this update, deg

    // Centres the wheel and lets go (getting into the car, before an advertisement).
    void ResetSteeringAngle();
    // Picks a lock from angleOptions (a settings drop-down); indices outside it are ignored.
    void UpdateAngle(int dropdownIndex);
    float GetSteeringWheelInput() const;
    bool isSteeringWheelPressed() const { return steeringWheelPressed; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    void SetUp();
    void UpdateCentre();
    // Unsigned angle (0..180) between screen up and the line from the centre to `screen`.
    float Bearing(vorin::Vector2 screen) const;
    void OnPointerDown(vorin::PointerEventData& e);
    void OnDrag(vorin::PointerEventData& e);
    void OnEndDrag(vorin::PointerEventData& e);
    void Turn();
    void ReturnToCentre();
};

}  // namespace dravenna
