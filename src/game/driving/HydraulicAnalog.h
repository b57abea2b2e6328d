#pragma once
// Hydraulic suspension for the driving scene's car: each activation throws one corner (front,
// rear, right, left) or the whole car upward with an impulse and plays the pump; a cool-down
// swallows presses that come too soon. It works on whichever car the scene manager has spawned,
// picking up a car spawned later on the next frame.
//
// The on-screen pad calls ApplyHydraulicAt with its corner; ApplyHydraulic picks one at random.
// Keys: H a random hop, 1 front, 2 rear, 3 left, 4 right, 5 the whole car.
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/physics/Rigidbody.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class MainManager;

class HydraulicAnalog final : public vorin::Component {
    VORIN_COMPONENT(HydraulicAnalog)
public:
    // Direction index: which corner the impulse lifts.
    enum Direction { Front = 0, Rear = 1, Right = 2, Left = 3, Center = 4 };
    static constexpr float kCornerOffset = 1.5f;  // m from the car's position to a corner
    static constexpr float kWholeBodySpeed = 10.0f;  // m/s: from here on every hop lifts the whole car

    vorin::Ref<MainManager> mainManager;        // set in the scene: source of the spawned car
    vorin::Ref<vorin::AudioSource> hydraulicSound;  // set in the scene: the pump
    float hydraulicForce = 3000.0f;  // N s, impulse along the car's up direction
    float jumpCooldown = 0.5f;       // s before the next activation is accepted
    bool canJump = true;
    vorin::Ref<vorin::Rigidbody> carRigidbody;  // the spawned car's body

    void Start() override;
    void Update() override;

    // One activation on a corner chosen at random, each of the five equally likely.
    void ApplyHydraulic();
    // One activation on `direction` (0 front, 1 rear, 2 right, 3 left, 4 centre); others do nothing.
    void ApplyHydraulicAt(int direction);
    void ResetJump();

    static void Reflect(vorin::TypeInfo& t);

private:
    void FindCar();
    void KeyboardHops();
};

}  // namespace dravenna
