#pragma once
// The truck's side of towing: in a driving scene it brings its trailer out at the start, coupled
// at the truck's trailer slot by a hitch joint that lets the trailer yaw and pitch within limits.
// U uncouples it, and the trailer stays where it is, braked and resting on its stand; U again
// close to the kingpin couples it back. A parked trailer that has come to rest is held where it
// stands until it is coupled again. The garage shows the truck alone. The trailer goes when
// the truck goes.
#include <string>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/core/Vector.h"

namespace vorin {
class TypeInfo;
class HitchJoint;
}  // namespace vorin

namespace dravenna {

class TrailerTruck;
class VehicleController;

class TrailerHitch final : public vorin::Component {
    VORIN_COMPONENT(TrailerHitch)
public:
    std::string trailerTemplate;               // template: the trailer it brings out
    vorin::Ref<vorin::Transform> trailerSlot;  // template: the coupling point on the truck
    vorin::Vector3 kingpin;                    // template: m, the trailer's coupling point in its own frame
    float couplingReach = 0.8f;                // m: how close kingpin and slot must be to couple again
    float parkingBrakeTorque = 20000.0f;       // N m on each wheel of a parked trailer
    float yawLimit = 70.0f;                    // deg either way before the trailer stops
    float pitchLimit = 12.0f;                  // deg either way
    static constexpr float kRestSpeed = 0.1f;       // m/s and rad/s: a parked trailer slower is at rest
    static constexpr float kRestTime = 1.0f;        // s at rest before it is held where it stands
    static constexpr float kReseatDistance = 1.5f;  // m: a coupled kingpin this far off was left behind

    vorin::Ref<TrailerTruck> trailer;          // the trailer brought out; null: none (the garage)
    bool coupled = false;
    float restTime = 0.0f;                     // s the parked trailer has been at rest

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Ties the trailer to the slot when the two points are within reach (or always, with `force`).
    bool Couple(bool force = false);
    void Uncouple();
    // Couples a parked trailer within reach, uncouples a coupled one.
    void ToggleCoupling();
    // m between the trailer's kingpin and the truck's slot; a large number without a trailer.
    float kingpinDistance() const;

    static void Reflect(vorin::TypeInfo& t);

private:
    void BringOutTrailer();
    void SeatBehindTruck();
    vorin::HitchJoint* Joint() const;
};

}  // namespace dravenna
