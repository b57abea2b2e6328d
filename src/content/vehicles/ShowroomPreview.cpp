/*
 * Registers a scene whose builder lays the floor, places one car per catalogue design on a grid
 * and hands the cars to the camera and parts components. The car templates must be registered
 * before the scene is built, because a design whose template is not found is skipped. Both car
 * lists are filled in the same loop, so an index means the same car in each.
 */
#include "content/vehicles/ShowroomPreview.h"

#include "content/vehicles/CarParts.h"
#include "content/vehicles/Catalogue.h"
#include "content/vehicles/ShowroomCamera.h"
#include "content/vehicles/ShowroomParts.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Light.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/RenderSettings.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kSpacing = 5.0f;  // m between car centres in a row
// Car i stands in row i / 4, column i % 4. A ninth car would open a third row at z = -10.5, behind
// the stage, which ends at z = -8.4.
constexpr int kPerRow = 4;        // two rows: the small cars in front, the big ones behind
constexpr float kRowGap = 7.0f;   // m between the rows

void BuildFloor() {
    RenderSettings::Reset();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(35.0f, -145.0f, 0.0f));  // behind the camera's shoulder
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color::FromHex("#FFF1D6");
    light->intensity = 1.1f;
    light->shadows = LightShadows::Soft;

    GameObject* floor = GameObject::Create("Floor");
    floor->tag = "Asphalt";
    // Half the 1 m thickness down, so the floor's top face lies at y = 0, the level the cars' rest
    // height is measured from.
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
    carparts::AddPart(floor->transform(), "Surface", Primitives::Box({200.0f, 1.0f, 200.0f}),
                      carparts::Matte(Color::FromHex("#8A9099"), 0.25f), {});
    // A pale stage under the line-up so the cars stand out from the floor.
    carparts::AddPart(floor->transform(), "Stage", Primitives::Box({kSpacing * 5.0f, 1.0f, kRowGap * 2.4f}),
                      carparts::Matte(Color::FromHex("#C9CCD1"), 0.35f), {0.0f, 0.004f, 0.0f});
}

}  // namespace

void RegisterShowroomPreview() {
    SceneManager::Register(kShowroomPreviewScene, [] {
        BuildFloor();
        const std::vector<CarDesign>& designs = CatalogueDesigns();
        // -0.5 * 5 * 3 = -7.5, which centres the four columns on x = 0.
        const float first = -0.5f * kSpacing * static_cast<float>(kPerRow - 1);
        std::vector<Ref<Transform>> cars;
        std::vector<Ref<GameObject>> carObjects;
        for (size_t i = 0; i < designs.size(); ++i) {
            // The grid slot of a skipped design stays empty, since row and column come from i. The
            // lists close up, though, so ShowroomCamera's focus equals the catalogue index only
            // while each design has its template.
            const Template* t = Templates::Find(designs[i].name);
            if (!t) continue;
            // Angled toward the camera so each shows its nose and one side.
            const int row = static_cast<int>(i) / kPerRow, column = static_cast<int>(i) % kPerRow;
            // Columns run from +x to -x: car 0 stands at x = 7.5, z = 3.5 and car 5 (row 1, column
            // 1) at x = 2.5, z = -3.5. The extra 2 cm lets a car settle onto its springs instead
            // of starting in the floor.
            const Vector3 at{-first - kSpacing * static_cast<float>(column), RestHeight(designs[i]) + 0.02f,
                             kRowGap * (0.5f - static_cast<float>(row))};
            if (GameObject* car = Instantiate(t, at, Quaternion::Euler(0.0f, 35.0f, 0.0f))) {
                car->name = designs[i].name;
                cars.push_back(car->transform());
                carObjects.push_back(car);
            }
        }
        GameObject* cameraObject = GameObject::Create("Showroom Camera");
        cameraObject->tag = "MainCamera";
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 50.0f;
        camera->farClipPlane = 400.0f;
        cameraObject->AddComponent<ShowroomCamera>()->cars = cars;
        cameraObject->AddComponent<ShowroomParts>()->cars = carObjects;
    });
}

}  // namespace dravenna
