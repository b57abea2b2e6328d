#include "content/scenes/MainScene.h"

#include <string>
#include <vector>

#include "content/map/TownMap.h"
#include "content/scenes/HydraulicControls.h"
#include "content/scenes/MainControls.h"
#include "content/scenes/TrailerButton.h"
#include "content/scenes/MainHud.h"
#include "content/scenes/RenderCounters.h"
#include "content/vehicles/Catalogue.h"
#include "game/cameras/VehicleCamera.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/DrivableVehicle.h"
#include "game/driving/DesktopTouch.h"
#include "game/diagnostics/ImmersiveMode.h"
#include "game/driving/MainManager.h"
#include "game/touch/TouchInputController.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/SceneManager.h"
#include "vorin/render/SkidmarkRenderer.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/input/Input.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/render/Camera.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kDrawDistance = 750.0f;  // m, the first-run far plane

// The catalogue's templates by vehicle index.
std::vector<const Template*> CatalogueTemplates() {
    std::vector<const Template*> out;
    for (const std::string& name : VehicleCatalogue()) {
        const Template* t = Templates::Find(name);
        if (!t) Log::Error("Main: the vehicle template \"" + name + "\" is not registered.");
        out.push_back(t);
    }
    return out;
}

// How high the origin of the car the manager will spawn rests over the road.
float StoredCarRestHeight() {
    const auto& designs = CatalogueDesigns();
    if (designs.empty()) return 0.5f;
    const int index = DrivableVehicle(PlayerPrefs::GetInt(keys::Vehicle), static_cast<int>(designs.size()));
    return RestHeight(designs[static_cast<size_t>(index)]);
}

struct CameraSetting {
    const char* name;
    bool chase;          // carries the chase/orbit camera
    bool freeAxis;
    bool compact;
    float height;        // m above the follow point
    float elevation;     // m looked at above the follow point (orbit: degrees of pitch)
};

// In camera-type order. The interior, action, cinematic and photo cameras have components of
// their own and join with them; their slots stay empty meanwhile.
constexpr CameraSetting kCameras[] = {
    {"Normal Camera", true, false, false, 2.4f, 0.9f},
    {"Overhead Camera", true, false, false, 7.5f, 0.0f},
    {"Drift Camera", true, false, true, 3.2f, 0.6f},
    {"Interior Camera", false, false, false, 0, 0},
    {"Action Camera", false, false, false, 0, 0},
    {"Cinematic Camera", false, false, false, 0, 0},
    {"Photo Camera", false, false, false, 0, 0},
    {"Orbit Camera", true, true, false, 1.5f, 12.0f},
    {"Closer Camera", true, true, true, 1.0f, 8.0f},
};

void BuildCameras(MainManager& m, Vector3 spawn) {
    GameObject* root = GameObject::Create("Vehicle Cameras");
    m.vehicleCameras = root;
    for (const CameraSetting& s : kCameras) {
        if (!s.chase) {
            m.cameras.emplace_back();
            m.allCameras.emplace_back();
            continue;
        }
        GameObject* go = GameObject::Create(s.name, root->transform());
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = 50.0f;
        cam->farClipPlane = kDrawDistance;
        auto* chase = go->AddComponent<VehicleCamera>();
        chase->mainManager = &m;
        chase->enableFreeAxis = s.freeAxis;
        chase->enableCompactMode = s.compact;
        chase->enableSpeedBasedDistance = !s.compact;
        chase->cameraHeight = s.height;
        chase->cameraElevation = s.elevation;
        // Start behind the car, so the first frames already frame it.
        go->transform()->SetPosition(spawn + Vector3{0.0f, s.height + 0.6f, -7.0f});
        go->transform()->LookAt(spawn + Vector3{0.0f, 0.6f + s.elevation, 0.0f});
        if (std::string(s.name) == "Normal Camera") {
            go->tag = "MainCamera";
            go->AddComponent<AudioListener>();
        }
        m.cameras.emplace_back(cam);
        m.allCameras.emplace_back(go);
        m.gameCameras.emplace_back(cam);
    }
}

// Black over everything while the scene comes in and during the walk to and from the car.
GameObject* BuildDarkPage() {
    Canvas* cover = UiBuilder::CreateCanvas("Cover", 50);
    Image* page = UiBuilder::CreateImage(cover->transform(), "Dark Page", Color::FromHex("#07090C"), {});
    page->GetComponent<RectTransform>()->Stretch();
    return page->gameObject();
}

void BuildMain() {
    TownMap map = BuildTownMap();
    // The one skidmark strip renderer the wheels find; the gain turns the small slip figures they
    // pass into visible rubber.
    GameObject::Create("Skidmarks")->AddComponent<SkidmarkRenderer>()->intensityGain = 25.0f;
    // The car's origin rests this high over the road on its springs.
    const Vector3 spawn = map.characterSpawnPosition->position();
    map.characterSpawnPosition->SetPosition(spawn + Vector3{0.0f, StoredCarRestHeight(), 0.0f});

    // Tagged before the car is made, so the car finds its driver inputs when it wakes.
    GameObject* managerObject = GameObject::Create("Manager");
    managerObject->tag = "Manager";
    auto* m = managerObject->AddComponent<MainManager>();
    m->mobileController = DesktopTouch::requested || Input::touchSupported();
    m->vehicles = CatalogueTemplates();
    m->vehicleDatabase = keys::Vehicle;
    m->spawnArea = map.spawnArea;
    m->characterSpawnPosition = map.characterSpawnPosition;
    m->currentWeather = MainManager::WeatherType::Sunny;

    managerObject->AddComponent<RenderCounters>();
    // On a phone the system bars stay hidden while driving.
    managerObject->AddComponent<ImmersiveMode>();

    GameObject* look = GameObject::Create("Touch Input");
    m->touchManager = look->AddComponent<TouchInputController>();

    BuildCameras(*m, spawn);

    Canvas* hud = UiBuilder::CreateCanvas("HUD");
    hud->transform()->SetParent(managerObject->transform(), false);
    UiBuilder::CreateEventSystem();
    m->canvas = hud->gameObject();
    BuildMainControls(hud->transform(), *m);
    BuildMainHud(hud->transform(), *m);
    BuildHydraulics(hud->transform(), *m);
    BuildTrailerButton(hud->transform(), *m);
    m->darkPage = BuildDarkPage();
}

}  // namespace

void RegisterMainScene() { SceneManager::Register(kMainScene, BuildMain); }

}  // namespace dravenna
