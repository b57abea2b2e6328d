/*
 * Registers a scene builder that makes the whole town, parks the starter car on its spawn point
 * and adds a camera for the fixed views.
 */
#include "content/map/TownMap.h"
#include "content/map/TownPreviewCamera.h"
#include "content/vehicles/StarterHatch.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Camera.h"

namespace dravenna {
using namespace vorin;

void RegisterTownPreview() {
    SceneManager::Register(kTownPreviewScene, [] {
        TownMap map = BuildTownMap();

        // The starter car parked on the spawn gives the views their scale.
        if (const auto* hatch = Templates::Find(kStarterHatchTemplate)) {
            // Raised by the car's rest height because the spawn point lies on the ground. If the
            // template is absent, the scene is built without a car.
            const Vector3 at = map.spawnPoint->position() + Vector3{0, StarterHatchRestHeight(), 0};
            if (GameObject* car = Instantiate(hatch, at, map.spawnPoint->rotation(), map.spawnArea)) car->name = "Vehicle";
        }

        GameObject* cameraObject = GameObject::Create("Preview Camera");
        cameraObject->tag = "MainCamera";
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        // Must outreach the overhead view, whose eye is about 554 m from the point it looks at.
        camera->farClipPlane = 1200.0f;
        cameraObject->AddComponent<TownPreviewCamera>();
    });
}

}  // namespace dravenna
