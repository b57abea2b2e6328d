/*
 * Turns key presses and calls by name into upward impulses on the spawned car's rigid body. Both
 * the random and the chosen hop end in ApplyHydraulicAt, which needs a body from FindCar and
 * canJump set. An accepted hop clears canJump, and a delayed ResetJump sets it again.
 */
#include "game/driving/HydraulicAnalog.h"

#include "game/driving/MainManager.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Random.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"
#include "vorin/physics/ForceMode.h"

namespace dravenna {
using namespace vorin;

void HydraulicAnalog::Start() { FindCar(); }

void HydraulicAnalog::FindCar() {
    MainManager* manager = mainManager.get();
    GameObject* car = manager ? manager->spawnedVehicle.get() : nullptr;
    if (car) carRigidbody = car->GetComponent<Rigidbody>();
}

// Looks for the body again only while none is held, so the component search stops once it
// succeeds.
void HydraulicAnalog::Update() {
    MainManager* manager = mainManager.get();
    if (manager && manager->spawnedVehicle && !carRigidbody) FindCar();
    KeyboardHops();
}

void HydraulicAnalog::KeyboardHops() {
    // Hops are for the driver: not while paused or on foot.
    MainManager* manager = mainManager.get();
    if (manager && (manager->pause || manager->isHuman)) return;
    if (Input::GetKeyDown(KeyCode::H)) ApplyHydraulic();
    const struct {
        KeyCode key;
        Direction direction;
    } keys[] = {{KeyCode::Alpha1, Front}, {KeyCode::Alpha2, Rear}, {KeyCode::Alpha3, Left}, {KeyCode::Alpha4, Right},
                {KeyCode::Alpha5, Center}};
    // With several keys down in one frame only the first hop lands, because it clears canJump
    // before the next is tried.
    for (const auto& k : keys)
        if (Input::GetKeyDown(k.key)) ApplyHydraulicAt(k.direction);
}

void HydraulicAnalog::ApplyHydraulic() {
    if (!carRigidbody || !canJump) return;
    // The upper bound is excluded, so this draws 0 to 4, the Direction values.
    ApplyHydraulicAt(Random::Range(0, 5));
}

void HydraulicAnalog::ApplyHydraulicAt(int direction) {
    Rigidbody* body = carRigidbody.get();
    // A refused call returns before the sound and the cool-down, so it costs the player nothing.
    if (!body || !canJump || direction < Front || direction > Center) return;
    const Transform* car = body->transform();
    const Vector3 force = car->up() * hydraulicForce;
    const float speed = body->velocity().magnitude();  // m/s
    // Relies on the enum order: Front to Left are the corners, Center comes after them. With 3000
    // N s, a corner hop at 5 m/s gets 3000 off centre, which also tips the car; Center at that
    // speed gets 6000 through the centre of mass, and any direction at 15 m/s gets 15000.
    if (direction <= Left && speed < kWholeBodySpeed) {
        Vector3 offset;
        switch (direction) {
            case Front: offset = car->forward() * kCornerOffset; break;
            case Rear: offset = car->forward() * -kCornerOffset; break;
            case Right: offset = car->right() * kCornerOffset; break;
            default: offset = car->right() * -kCornerOffset; break;
        }
        body->AddForceAtPosition(force, car->position() + offset, ForceMode::Impulse);
    } else {
        // Fast cars only ever hop whole, and harder.
        body->AddForceAtPosition(force * (speed > kWholeBodySpeed ? 5.0f : 2.0f), body->worldCenterOfMass(),
                                 ForceMode::Impulse);
    }
    if (AudioSource* sound = hydraulicSound.get()) {
        sound->pitch = Random::Range(0.8f, 1.2f);
        sound->volume = Random::Range(0.7f, 1.0f);
        sound->Play();
    }
    canJump = false;
    // canJump stays false until this delayed call, 0.5 s later by default.
    Invoke([this] { ResetJump(); }, jumpCooldown, "ResetJump");
}

void HydraulicAnalog::ResetJump() { canJump = true; }

void HydraulicAnalog::Reflect(TypeInfo& t) {
    using H = HydraulicAnalog;
    t.Field("hydraulicForce", &H::hydraulicForce);
    t.Field("jumpCooldown", &H::jumpCooldown);
    t.Field("canJump", &H::canJump);
    t.Method("ApplyHydraulic", &H::ApplyHydraulic);
    t.Method("ApplyHydraulicAt", &H::ApplyHydraulicAt);
    t.Method("ResetJump", &H::ResetJump);
}

}  // namespace dravenna
