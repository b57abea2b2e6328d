/*
 * Keeps the driver figure in step with the manager's state and poses it in the animator's IK pass.
 * Update copies two flags from the manager and sets mesh, material, glasses and look target from
 * them; OnAnimatorIK reads the same flags and targets for hands and head. While the vehicle or the
 * manager is unresolved, Update ends after retrying the lookup, and the flags keep their last
 * values.
 */
#include "game/characters/CharacterIKController.h"

#include <cmath>

#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

void CharacterIKController::Awake() { LookUp(); }

void CharacterIKController::LookUp() {
    // A search walks the scene: it is repeated only once objects came, went or moved in the tree.
    if (lookedUpAt_ == Transform::structureVersion()) return;
    // Recorded whether or not the searches succeed, so a miss also waits for the next change of
    // the tree.
    lookedUpAt_ = Transform::structureVersion();
    if (!vehicle) vehicle = GetComponentInParent<VehicleController>();
    if (!mainManager)
        if (GameObject* go = GameObject::FindWithTag("Manager")) mainManager = go->GetComponent<MainManager>();
}

void CharacterIKController::Start() {
    // Relies on the lookup in Awake: if no vehicle is known by now, the reparenting is not tried
    // again.
    if (bonnets && vehicle) bonnets->SetParent(vehicle->transform(), true);
}

void CharacterIKController::Update() {
    // Runs before the retry below, so a manager found in this frame takes effect in the next one.
    if (!mainManager) {
        ToggleGlasses(false);
        if (skinMesh) skinMesh->SetEnabled(false);
    }
    if (!vehicle || !mainManager) {
        LookUp();
        return;
    }
    MainManager* m = mainManager;
    isActive = m->isInVehicle;
    isInteraction = m->CameraTypeChoise == MainManager::CameraType::Interior;
    if (SkinnedMeshRenderer* mesh = skinMesh) {
        if (mesh->enabled() != isActive) mesh->SetEnabled(isActive);
        if (isActive && materials.size() >= 2) mesh->SetMaterial(materials[isInteraction ? 1 : 0]);
    }
    ToggleGlasses(isInteraction);
    if (IKLooking.size() >= 3)
        if (Transform* look = IKLooking[2]) {
            const float steer = std::isfinite(vehicle->steerInput) ? vehicle->steerInput : 0.0f;
            const Vector3 p = look->localPosition();
            // A steerInput of 2.5 puts the target at x = 0.5; from 5 upwards it stays at 1, and
            // likewise at -1 on the other side.
            look->SetLocalPosition({Mathf::Clamp(steer / 5.0f, -1.0f, 1.0f), p.y, p.z});
        }
}

void CharacterIKController::OnAnimatorIK(int) {
    Animator* a = animator;
    if (!a || !isActive) return;
    // With fewer than four targets, the interior camera falls back to the left-hand target in slot
    // 0.
    const size_t leftIndex = isInteraction && IKLooking.size() >= 4 ? 3 : 0;
    if (leftIndex < IKLooking.size())
        if (Transform* t = IKLooking[leftIndex]) {
            a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
            a->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1.0f);
            a->SetIKPosition(AvatarIKGoal::LeftHand, t->position());
            a->SetIKRotation(AvatarIKGoal::LeftHand, t->rotation());
        }
    if (IKLooking.size() >= 2)
        if (Transform* t = IKLooking[1]) {
            a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
            a->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
            a->SetIKPosition(AvatarIKGoal::RightHand, t->position());
            a->SetIKRotation(AvatarIKGoal::RightHand, t->rotation());
        }
    if (IKLooking.size() >= 3)
        if (Transform* t = IKLooking[2]) {
            a->SetLookAtWeight(1.0f, 0.3f, 0.6f, 1.0f, 0.5f);
            a->SetLookAtPosition(t->position());
        }
}

void CharacterIKController::ToggleGlasses(bool interactionMode) {
    if (glasses.size() < 2) return;
    // The two tests are opposites: the outside pair is wrong when its state equals
    // interactionMode, the inside pair when it differs. SetActive is called only on a real change.
    if (GameObject* outside = glasses[0]; outside && outside->activeSelf() == interactionMode) outside->SetActive(!interactionMode);
    if (GameObject* inside = glasses[1]; inside && inside->activeSelf() != interactionMode) inside->SetActive(interactionMode);
}

void CharacterIKController::Reflect(TypeInfo& t) {
    using C = CharacterIKController;
    VORIN_FIELDS(t, C, isActive, isInteraction);
    VORIN_METHODS(t, C, ToggleGlasses);
}

}  // namespace dravenna
