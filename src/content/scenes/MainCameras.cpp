#include "content/scenes/MainCameras.h"

#include <string>

#include "content/vehicles/CarBuilder.h"
#include "content/vehicles/CarViewpoints.h"
#include "game/cameras/CinematicCamera.h"
#include "game/cameras/InteriorCamera.h"
#include "game/cameras/VehicleCamera.h"
#include "game/driving/MainManager.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Camera.h"

namespace dravenna {
using namespace vorin;

namespace {

// One chase-camera view. Distances and heights are metres; for the orbit views the elevation is
// the pitch in degrees.
struct ChaseView {
    const char* name;
    bool freeAxis;
    bool speedDistance;   // distance and field of view follow the speed
    bool compact;         // short, nearly constant distance
    bool speedRotation;   // swing speed follows the speed
    float distance;       // with neither speed distance nor compact mode
    float height;
    float elevation;
    float fieldOfView;    // deg, when the speed does not set it
    float heightSmoothing;
    float rotationSmoothing;
};

// Normal: the everyday view behind the car. Overhead: high and steep, the town laid out ahead.
// Drift: lower and slower to swing, so a slide is seen from the side instead of chased.
// Orbit: the player turns it; it trails the car's heading slowly. Closer: low, near the bumper.
constexpr ChaseView kNormal{"Normal Camera", false, true, false, true, 0, 2.4f, 0.9f, 50, 2.0f, 3.0f};
constexpr ChaseView kOverhead{"Overhead Camera", false, false, false, true, 7.0f, 11.0f, 0.0f, 55, 1.5f, 3.0f};
constexpr ChaseView kDrift{"Drift Camera", false, false, true, false, 0, 2.2f, 0.7f, 56, 2.5f, 1.4f};
constexpr ChaseView kOrbit{"Orbit Camera", true, false, false, false, 10.5f, 1.8f, 10.0f, 52, 0.8f, 2.0f};
constexpr ChaseView kCloser{"Closer Camera", true, false, false, false, 4.6f, 0.35f, 6.0f, 62, 1.6f, 2.5f};

constexpr float kInteriorNearClip = 0.05f;  // m: the dashboard is a hand's width away

Camera* AddCamera(GameObject* go, float fieldOfView, float drawDistance) {
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = fieldOfView;
    cam->farClipPlane = drawDistance;
    // Whichever camera is on is the main one and the ears of the scene.
    go->tag = "MainCamera";
    go->AddComponent<AudioListener>();
    return cam;
}

void Register(MainManager& m, Camera* cam, GameObject* object) {
    m.cameras.emplace_back(cam);
    m.allCameras.emplace_back(object);
    m.gameCameras.emplace_back(cam);
}

void AddChase(MainManager& m, Transform* root, const ChaseView& v, Vector3 spawn, float drawDistance) {
    GameObject* go = GameObject::Create(v.name, root);
    Camera* cam = AddCamera(go, v.fieldOfView, drawDistance);
    auto* chase = go->AddComponent<VehicleCamera>();
    chase->mainManager = &m;
    chase->enableFreeAxis = v.freeAxis;
    chase->enableSpeedBasedDistance = v.speedDistance;
    chase->enableCompactMode = v.compact;
    chase->enableSpeedBasedRotation = v.speedRotation;
    chase->baseDistance = v.distance > 0 ? v.distance : chase->baseDistance;
    chase->cameraHeight = v.height;
    chase->cameraElevation = v.elevation;
    chase->heightSmoothingSpeed = v.heightSmoothing;
    chase->rotationSmoothingSpeed = v.rotationSmoothing;
    // Start behind the car, so the first frames already frame it.
    go->transform()->SetPosition(spawn + Vector3{0.0f, v.height + 0.6f, -7.0f});
    go->transform()->LookAt(spawn + Vector3{0.0f, 0.6f, 0.0f});
    Register(m, cam, go);
}

void AddInterior(MainManager& m, Transform* root, float drawDistance) {
    GameObject* go = GameObject::Create("Interior Camera", root);
    Camera* cam = AddCamera(go, 65.0f, drawDistance);
    cam->nearClipPlane = kInteriorNearClip;
    cam->cullingMask &= ~(1u << kVehicleGlassLayer);
    auto* interior = go->AddComponent<InteriorCamera>();
    interior->mainManager = &m;
    m.interiorCamera = cam;
    Register(m, cam, go);
}

void AddAction(MainManager& m, Transform* root, float drawDistance) {
    GameObject* go = GameObject::Create("Action Camera", root);
    Camera* cam = AddCamera(go, 60.0f, drawDistance);
    auto* action = go->AddComponent<CinematicCamera>();
    action->mainManager = &m;
    action->enableActionMode = true;
    Register(m, cam, go);
}

// Rig / holder / camera: the rig swings round the car, the holder lifts the camera to the car's
// roof line and tilts it down a little.
void AddCinematic(MainManager& m, Transform* root, const CarViewpoints& views, float drawDistance) {
    GameObject* rig = GameObject::Create("Cinematic Camera", root);
    GameObject* holder = GameObject::Create("Holder", rig->transform());
    holder->transform()->SetLocalPosition({0.0f, views.cinematicHeight, 0.0f});
    holder->transform()->SetLocalEulerAngles({views.cinematicPitch, 0.0f, 0.0f});
    GameObject* go = GameObject::Create("Camera", holder->transform());
    Camera* cam = AddCamera(go, 40.0f, drawDistance);
    auto* cinematic = rig->AddComponent<CinematicCamera>();
    cinematic->mainManager = &m;
    cinematic->enableActionMode = false;
    cinematic->enableCinematicMode = true;
    cinematic->cameraTransform = go->transform();
    m.cameras.emplace_back(cam);
    m.allCameras.emplace_back(rig);
    m.gameCameras.emplace_back(cam);
}

// The rig rides on the car; its camera sits at one of the car's viewpoints at a time.
void AddPhoto(MainManager& m, Transform* root, const CarViewpoints& views, float drawDistance) {
    GameObject* rig = GameObject::Create("Photo Camera", root);
    GameObject* go = GameObject::Create("Camera", rig->transform());
    Camera* cam = AddCamera(go, 50.0f, drawDistance);
    auto* photo = rig->AddComponent<CinematicCamera>();
    photo->mainManager = &m;
    photo->enableActionMode = false;
    photo->enableCinematicMode = false;
    photo->enablePhotoMode = true;
    photo->cameraTransform = go->transform();
    photo->predefinedPositions = views.photoPositions;
    photo->predefinedRotations = views.photoRotations;
    photo->positionSwitchInterval = 6.0f;
    photo->photoTimer = 6.0f;
    m.cameras.emplace_back(cam);
    m.allCameras.emplace_back(rig);
    m.gameCameras.emplace_back(cam);
}

}  // namespace

void BuildMainCameras(MainManager& m, Vector3 spawn, const CarDesign& design, float drawDistance) {
    GameObject* root = GameObject::Create("Vehicle Cameras");
    m.vehicleCameras = root;
    Transform* r = root->transform();
    const CarViewpoints views = MakeCarViewpoints(design);
    AddChase(m, r, kNormal, spawn, drawDistance);
    AddChase(m, r, kOverhead, spawn, drawDistance);
    AddChase(m, r, kDrift, spawn, drawDistance);
    AddInterior(m, r, drawDistance);
    AddAction(m, r, drawDistance);
    AddCinematic(m, r, views, drawDistance);
    AddPhoto(m, r, views, drawDistance);
    AddChase(m, r, kOrbit, spawn, drawDistance);
    AddChase(m, r, kCloser, spawn, drawDistance);
}

}  // namespace dravenna
