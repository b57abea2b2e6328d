/*
 * Registers a scene whose builder lays out the town, fills it with simple traffic, starts one
 * police car on a waypoint loop and adds a camera. The camera holds no pointer to its target:
 * LateUpdate looks `follow` up by name, so the police car's name has to match that field's
 * default. The camera moves only itself; the car is driven by its own controller from the path
 * points set here.
 */
#include "content/traffic/TrafficPreview.h"

#include "content/map/TownMap.h"
#include "content/traffic/TownTraffic.h"
#include "content/traffic/TrafficCars.h"
#include "game/driving/MainManager.h"
#include "game/traffic/ArtificialVehicleController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/render/Camera.h"

namespace dravenna {
using namespace vorin;

// Works from the heading flattened onto the ground, so a pitching car doesn't swing the camera up
// or down. `ahead` flips only the distance, so `side` still means the car's own right. With no
// target the camera stays where it was.
void TrafficPreviewCamera::LateUpdate() {
    GameObject* target = GameObject::Find(follow);
    if (!target) return;
    const Transform* t = target->transform();
    Vector3 flat = t->forward();
    flat.y = 0.0f;
    flat = flat.normalized();
    // A car pointing straight up or down has no level heading; without this both the distance and
    // the side offset would collapse to zero.
    if (flat.sqrMagnitude() == 0.0f) flat = Vector3::forward();
    const Vector3 right = Vector3::Cross(Vector3::up(), flat);
    const Vector3 at = t->position() + (ahead ? flat : -flat) * distance + Vector3::up() * height + right * side;
    transform()->SetPosition(at);
    transform()->LookAt(t->position() + Vector3::up() * 0.8f);
}

void TrafficPreviewCamera::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, TrafficPreviewCamera, follow, distance, height, side, ahead);
}

void RegisterTrafficPreview() {
    SceneManager::Register(kTrafficPreviewScene, [] {
        TownMap map = BuildTownMap();
        // A manager without a car: the simple traffic needs none, and nobody chases the markers.
        GameObject* managerObject = GameObject::Create("Manager");
        auto* manager = managerObject->AddComponent<MainManager>();
        TrafficPlan plan = MainTrafficPlan();
        plan.laneFollowers = false;
        BuildTownTraffic(map, *manager, plan);

        // The police car on its beat round the middle of town.
        if (const Template* police = Templates::Find(kPoliceCarTemplate)) {
            Transform* loop = map.traffic.pathVehicleRight;
            const int start = 4;
            const Vector3 a = loop->GetChild(start)->position(), b = loop->GetChild(start + 1)->position();
            GameObject* car = Instantiate(police, a + Vector3{0, 0.5f, 0}, Quaternion::LookRotation((b - a).normalized()));
            car->name = "Preview Police";
            auto* c = car->GetComponent<ArtificialVehicleController>();
            c->followVehicle = false;
            c->isMoving = true;
            c->maxSpeed = 26.0f;  // speed value: 13 m/s, round the corners of the loop
            for (int i = 0; i < loop->childCount(); ++i) c->pathPoints.emplace_back(loop->GetChild(i));
            c->pathPoints.erase(c->pathPoints.begin());  // the template's one empty slot
            // With the empty slot erased, path indices equal child indices: the car starts over
            // child 4 and heads for child 5, which it already faces. The loop therefore needs at
            // least six children.
            c->currentPathIndex = start + 1;
        }

        GameObject* cameraObject = GameObject::Create("Preview Camera");
        cameraObject->tag = "MainCamera";
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 50.0f;
        camera->farClipPlane = 750.0f;
        cameraObject->AddComponent<TrafficPreviewCamera>();
    });
}

}  // namespace dravenna
