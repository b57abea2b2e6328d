/*
 * Builds a small tree under the player's spawned car: one root with three tagged children, which
 * ride along because their offsets are local to it.
 */
#include "game/traffic/LaneMarkers.h"

#include "game/driving/MainManager.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Transform.h"

namespace dravenna {
using namespace vorin;

void LaneMarkers::Awake() {
    if (!Place()) Log::Warning("LaneMarkers: there is no player car to put the lane markers on.");
}

bool LaneMarkers::Place() {
    MainManager* m = mainManager;
    GameObject* car = m ? m->spawnedVehicle.get() : nullptr;
    // Nothing has been created at this point, so Place can be called again once the car exists.
    if (!car) return false;
    // The root's name marks the work as done, so a repeated call adds no second set.
    if (car->transform()->Find("Lane Markers")) return true;
    GameObject* root = GameObject::Create("Lane Markers", car->transform());
    const struct {
        const char* name;
        const char* tag;
        Vector3 at;
    } markers[] = {
        {"Lane Left", "pathVehicleLeft", leftOffset},
        {"Lane Middle", "pathVehicleMiddle", middleOffset},
        {"Lane Right", "pathVehicleRight", rightOffset},
    };
    for (const auto& k : markers) {
        GameObject* go = GameObject::Create(k.name, root->transform());
        go->tag = k.tag;
        go->transform()->SetLocalPosition(k.at);
    }
    return true;
}

}  // namespace dravenna
