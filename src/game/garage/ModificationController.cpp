#include "game/garage/ModificationController.h"

#include "vorin/core/SceneManager.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

const std::vector<std::string>& ModificationController::ModificationNames() {
    static const std::vector<std::string> names = {"Paint",  "Color",  "Wheel",  "Spoiler", "Neon",   "Hood",
                                                   "Roof",   "Glass",  "Height", "Angle",   "Damper", "Camber",
                                                   "Offset", "Size",   "Metallic", "Glossiness"};
    return names;
}

void ModificationController::Awake() {
    // The garage and the driving scene treat the car differently; the scene it was made in says
    // which one this is.
    sceneName = SceneManager::activeSceneName();
}

void ModificationController::Reflect(TypeInfo& t) {
    using M = ModificationController;
    VORIN_FIELD(t, M, maxSpeed);
    VORIN_FIELD(t, M, engineTorque);
    VORIN_FIELD(t, M, minSuspension);
    VORIN_FIELD(t, M, maxSuspension);
    VORIN_FIELD(t, M, suspDistance);
    VORIN_FIELD(t, M, suspAngle);
    VORIN_FIELD(t, M, suspDamper);
    VORIN_FIELD(t, M, wheelOffset);
    VORIN_FIELD(t, M, wheelScale);
    VORIN_FIELD(t, M, wheelCaster);
    VORIN_FIELD(t, M, loadDefaultDatabase);
    VORIN_FIELD(t, M, totalModificationData);
    VORIN_FIELD(t, M, defaultDatabaseIndex);
    VORIN_FIELD(t, M, sceneName);
    VORIN_FIELD(t, M, bodyPatern);
    VORIN_FIELD(t, M, steerAngle);
    VORIN_FIELD(t, M, wheelCamber);
    VORIN_FIELD(t, M, wheelSide);
    VORIN_FIELD(t, M, wheelSize);
}

}  // namespace dravenna
