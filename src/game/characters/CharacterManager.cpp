#include "game/characters/CharacterManager.h"

#include <cmath>

#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"
#include "vorin/physics/CharacterController.h"

namespace dravenna {
using namespace vorin;

namespace {

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void CharacterManager::Start() { SetInitialCharacter(); }

void CharacterManager::Update() {
    if (Input::GetKeyDown(KeyCode::R)) SwitchCharacter();
    CheckFall();
}

void CharacterManager::SetInitialCharacter() {
    // A first-person start asked for in a scene that has no first-person set-up keeps the
    // character on foot in the third-person one rather than leaving the player without a body.
    if (firstPersonMode && (!firstPersonController || !firstPersonReference)) firstPersonMode = false;
    if (firstPersonMode) {
        SetActive(firstPersonController, true);
        SetActive(thirdPersonController, false);
        selectedCharacter = firstPersonReference;
    } else {
        SetActive(thirdPersonController, true);
        SetActive(firstPersonController, false);
        selectedCharacter = thirdPersonReference;
    }
}

void CharacterManager::SwitchCharacter() {
    const bool wasFirst = firstPersonMode;
    Transform* newBody = wasFirst ? thirdPersonReference.get() : firstPersonReference.get();
    Transform* oldBody = wasFirst ? firstPersonReference.get() : thirdPersonReference.get();
    GameObject* newRoot = wasFirst ? thirdPersonController.get() : firstPersonController.get();
    if (!newBody || !newRoot) return;
    firstPersonMode = !wasFirst;
    // Copied while the new set-up is still inactive, so its first frame starts in place.
    if (oldBody) {
        newBody->SetPosition(oldBody->position());
        newBody->SetRotation(oldBody->rotation());
    }
    SetActive(firstPersonController, !wasFirst);
    SetActive(thirdPersonController, wasFirst);
    selectedCharacter = newBody;
}

void CharacterManager::CheckFall() {
    Transform* body = selectedCharacter;
    if (!body) return;
    const float y = body->position().y;
    if (!(y < fallThreshold) && std::isfinite(y)) return;
    Transform* marker = respawnPosition;
    Transform* spot = marker && marker->childCount() > 0 ? marker->GetChild(0) : nullptr;
    if (!spot) {
        if (!warnedNoRespawn_)
            Log::Warning("CharacterManager: there is no respawn point in this scene; the character stays where it fell.");
        warnedNoRespawn_ = true;
        return;
    }
    body->SetPosition(spot->position());
    body->SetRotation(spot->rotation());
    if (auto* controller = body->GetComponent<CharacterController>()) {
        // The capsule is taken out of the world and put back at the new pose, so it does not
        // sweep from where it fell.
        controller->SetEnabled(false);
        controller->transform()->SetPosition(spot->position());
        controller->transform()->SetRotation(spot->rotation());
        controller->SetEnabled(true);
    }
}

void CharacterManager::Reflect(TypeInfo& t) {
    using C = CharacterManager;
    VORIN_FIELDS(t, C, firstPersonMode, fallThreshold);
    VORIN_METHODS(t, C, SwitchCharacter, CheckFall);
}

}  // namespace dravenna
