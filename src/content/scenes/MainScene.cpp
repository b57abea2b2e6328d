#include "content/scenes/MainScene.h"

#include <string>
#include <vector>

#include "content/map/TownMap.h"
#include "content/scenes/CameraLabel.h"
#include "content/scenes/HydraulicControls.h"
#include "content/scenes/MainCameras.h"
#include "content/scenes/MainWeather.h"
#include "content/scenes/MainControls.h"
#include "content/scenes/TrailerButton.h"
#include "content/traffic/TownTraffic.h"
#include "content/scenes/TuningPanelUi.h"
#include "content/scenes/MainHud.h"
#include "content/scenes/OnFootRig.h"
#include "content/scenes/MissionContent.h"
#include "content/scenes/RenderCounters.h"
#include "content/vehicles/Catalogue.h"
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

// The design of the car the manager will spawn: the stored one when it may be driven.
const CarDesign& StoredCarDesign() {
    static const CarDesign fallback{};
    const auto& designs = CatalogueDesigns();
    if (designs.empty()) return fallback;
    const int index = DrivableVehicle(PlayerPrefs::GetInt(keys::Vehicle), static_cast<int>(designs.size()));
    return designs[static_cast<size_t>(index)];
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
    const CarDesign& design = StoredCarDesign();
    map.characterSpawnPosition->SetPosition(spawn + Vector3{0.0f, RestHeight(design), 0.0f});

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

    // After the manager, so the lane markers find the car its Awake spawns.
    BuildTownTraffic(map, *m, MainTrafficPlan());

    managerObject->AddComponent<RenderCounters>();
    // On a phone the system bars stay hidden while driving.
    managerObject->AddComponent<ImmersiveMode>();

    GameObject* look = GameObject::Create("Touch Input");
    m->touchManager = look->AddComponent<TouchInputController>();

    BuildMainCameras(*m, spawn, design, kDrawDistance);

    Canvas* hud = UiBuilder::CreateCanvas("HUD");
    hud->transform()->SetParent(managerObject->transform(), false);
    UiBuilder::CreateEventSystem();
    m->canvas = hud->gameObject();
    BuildMainControls(hud->transform(), *m);
    BuildMainHud(hud->transform(), *m);
    BuildHydraulics(hud->transform(), *m);
    BuildTrailerButton(hud->transform(), *m);
    BuildTuningPanel(hud->transform(), *m);
    BuildCameraLabel(hud->transform(), *m);
    if (m->pausePanel) BuildWeatherChoice(m->pausePanel->transform(), *m);
    BuildMainWeather(*m, map.sun);
    BuildOnFootRig(*m, hud->transform(), spawn);
    BuildLooseCrates(spawn, map.characterSpawnPosition->eulerAngles().y);
    m->darkPage = BuildDarkPage();
    BuildMissions(map, RestHeight(design));
}

}  // namespace

void RegisterMainScene() { SceneManager::Register(kMainScene, BuildMain); }

}  // namespace dravenna
