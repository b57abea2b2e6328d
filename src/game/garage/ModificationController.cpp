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
    t.Field("maxSpeed", &M::maxSpeed);
    t.Field("engineTorque", &M::engineTorque);
    t.Field("minSuspension", &M::minSuspension);
    t.Field("maxSuspension", &M::maxSuspension);
    t.Field("suspDistance", &M::suspDistance);
    t.Field("suspAngle", &M::suspAngle);
    t.Field("suspDamper", &M::suspDamper);
    t.Field("wheelOffset", &M::wheelOffset);
    t.Field("wheelScale", &M::wheelScale);
    t.Field("wheelCaster", &M::wheelCaster);
    t.Field("loadDefaultDatabase", &M::loadDefaultDatabase);
    t.Field("totalModificationData", &M::totalModificationData);
    t.Field("defaultDatabaseIndex", &M::defaultDatabaseIndex);
    t.Field("sceneName", &M::sceneName);
    t.Field("bodyPatern", &M::bodyPatern);
    t.Field("steerAngle", &M::steerAngle);
    t.Field("wheelCamber", &M::wheelCamber);
    t.Field("wheelSide", &M::wheelSide);
    t.Field("wheelSize", &M::wheelSize);
}

}  // namespace dravenna
