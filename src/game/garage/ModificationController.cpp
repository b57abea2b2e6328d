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
    VORIN_FIELDS(t, M, maxSpeed, engineTorque, minSuspension, maxSuspension, suspDistance, suspAngle,
                       suspDamper, wheelOffset, wheelScale, wheelCaster, loadDefaultDatabase,
                       totalModificationData, defaultDatabaseIndex, sceneName, bodyPatern, steerAngle,
                       wheelCamber, wheelSide, wheelSize);
}

}  // namespace dravenna
