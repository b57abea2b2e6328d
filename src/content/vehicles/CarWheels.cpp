#include "content/vehicles/CarWheels.h"

#include <string>

#include "content/vehicles/WheelModels.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/WheelAlignment.h"
#include "vorin/core/Log.h"
#include "vorin/core/Transform.h"

namespace dravenna {
using namespace vorin;

namespace {
constexpr const char* kCorner[4] = {"FL", "FR", "RL", "RR"};
constexpr const char* kModelName[4] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
}  // namespace

void AttachWheelAlignments(VehicleController& car, const std::array<WheelCollider*, 4>& colliders,
                           const std::array<Transform*, 4>& meshHolders) {
    std::array<WheelAlignment*, 4> wheels{};
    for (size_t i = 0; i < 4; ++i) {
        if (!colliders[i]) continue;
        auto* wheel = colliders[i]->gameObject()->AddComponent<WheelAlignment>();
        wheel->isLeftWheel = i % 2 == 0;
        wheel->wheelCollider = colliders[i];
        wheel->wheelTransform = meshHolders[i];
        wheels[i] = wheel;
    }
    car.allWheelColliders = {wheels[0], wheels[1], wheels[2], wheels[3]};
    car.frontWheelColliders = {wheels[0], wheels[1]};
    car.rearWheelColliders = {wheels[2], wheels[3]};
}

void AttachCarWheels(GameObject& root, const std::array<WheelCollider*, 4>& colliders, const WheelLook& look) {
    auto* car = root.GetComponent<VehicleController>();
    if (!car) {
        Log::Error("AttachCarWheels: the car has no VehicleController yet; its wheels stay unset.");
        return;
    }
    GameObject* group = GameObject::Create("Wheels Mesh", root.transform());
    std::array<Transform*, 4> holders{};
    for (size_t i = 0; i < 4; ++i) {
        WheelCollider* collider = colliders[i];
        if (!collider) continue;
        Transform* colliderObject = collider->transform();
        if (Transform* old = colliderObject->Find("Mesh")) {
            old->gameObject()->SetActive(false);
            Destroy(old->gameObject());
        }
        // The holder is what the alignment moves, scales and turns; the model inside it is what the
        // wheel-model modification swaps.
        GameObject* holder = GameObject::Create(std::string("WheelMesh") + kCorner[i], group->transform());
        const float restDrop = collider->suspensionDistance * (1.0f - collider->suspensionSpring.targetPosition);
        const Vector3 top = root.transform()->InverseTransformPoint(colliderObject->TransformPoint(collider->center));
        holder->transform()->SetLocalPosition(top - Vector3{0.0f, restDrop, 0.0f});
        AddWheelModel(holder->transform(), kModelName[i], look.model, look.radius, look.width, i % 2 == 0);
        holders[i] = holder->transform();
    }
    AttachWheelAlignments(*car, colliders, holders);
}

}  // namespace dravenna
