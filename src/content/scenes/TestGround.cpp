#include "content/scenes/TestGround.h"

#include <cmath>
#include <string>

#include "content/scenes/TestGroundCamera.h"
#include "content/vehicles/CarParts.h"
#include "content/vehicles/StarterHatch.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Light.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/render/SkidmarkRenderer.h"

namespace dravenna {
using namespace vorin;
using carparts::AddBox;
using carparts::AddPart;
using carparts::Matte;

namespace {

constexpr float kLotSize = 300.0f;  // m, the asphalt square
const Vector3 kSpawn{0.0f, 0.0f, -40.0f};  // m, on the asphalt, facing +Z toward the ramp

// A solid slab of `size` whose top face starts at `lowEdge` (the middle of its near edge) and
// rises along +Z at `gradeDeg` degrees.
GameObject* AddSlab(const std::string& name, const std::string& tag, Vector3 size, Color color, Vector3 lowEdge,
                    float gradeDeg) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    const Quaternion rot = Quaternion::Euler(-gradeDeg, 0.0f, 0.0f);  // rising along +Z
    const Vector3 center = lowEdge - rot * Vector3{0.0f, size.y * 0.5f, -size.z * 0.5f};
    go->transform()->SetPositionAndRotation(center, rot);
    go->AddComponent<BoxCollider>()->size = size;
    AddPart(go->transform(), "Surface", Primitives::Box(size), Matte(color, 0.15f), {});
    return go;
}

void AddLanePaint(Transform* parent) {
    const auto white = Matte(Color::FromHex("#E6E6E0"), 0.2f);
    const auto yellow = Matte(Color::FromHex("#E8C547"), 0.2f);
    // A straight with dashed centre line and solid edges, along Z through the spawn.
    for (int i = -12; i <= 12; ++i)
        AddBox(parent, "Dash", {0.15f, 0.01f, 3.0f}, white, {0.0f, 0.005f, static_cast<float>(i) * 9.0f});
    AddBox(parent, "Edge Left", {0.15f, 0.01f, 220.0f}, yellow, {-3.6f, 0.005f, 0.0f});
    AddBox(parent, "Edge Right", {0.15f, 0.01f, 220.0f}, yellow, {3.6f, 0.005f, 0.0f});
    // A painted circle on the open pad for handbrake turns.
    const int segments = 48;
    const float radius = 18.0f;
    for (int i = 0; i < segments; ++i) {
        const float a = static_cast<float>(i) / segments * 360.0f;
        const float rad = a * Mathf::Deg2Rad;
        AddBox(parent, "Circle", {0.2f, 0.01f, 2.0f * Mathf::PI * radius / segments * 0.6f}, white,
               {-60.0f + radius * std::cos(rad), 0.005f, -60.0f + radius * std::sin(rad)},
               Quaternion::Euler(0.0f, -a, 0.0f));
    }
}

void AddTree(Vector3 at, float scale) {
    GameObject* tree = GameObject::Create("Tree");
    tree->transform()->SetPosition(at);
    auto* trunkCollider = tree->AddComponent<BoxCollider>();
    trunkCollider->center = {0.0f, 1.0f * scale, 0.0f};
    trunkCollider->size = {0.5f * scale, 2.0f * scale, 0.5f * scale};
    AddPart(tree->transform(), "Trunk", Primitives::Cylinder(0.22f * scale, 2.0f * scale, 7, true),
            Matte(Color::FromHex("#7A5535"), 0.1f), {0.0f, 1.0f * scale, 0.0f});
    AddPart(tree->transform(), "Crown", Primitives::Sphere(1.6f * scale, 8, 6, true),
            Matte(Color::FromHex("#4E8A3A"), 0.1f), {0.0f, 3.0f * scale, 0.0f});
    AddPart(tree->transform(), "Crown Top", Primitives::Sphere(1.0f * scale, 7, 5, true),
            Matte(Color::FromHex("#6FA34B"), 0.1f), {0.3f * scale, 4.1f * scale, 0.2f * scale});
}

}  // namespace

void BuildTestGroundTrack() {
    RenderSettings::Reset();  // the sunny sky gradient and horizon fog

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(35.0f, -35.0f, 0.0f));  // 35 deg above the horizon
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color::FromHex("#FFF1D6");
    light->intensity = 1.1f;
    light->shadows = LightShadows::Soft;

    GameObject* asphalt = GameObject::Create("Asphalt");
    asphalt->tag = "Asphalt";
    asphalt->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    asphalt->AddComponent<BoxCollider>()->size = {kLotSize, 1.0f, kLotSize};
    AddPart(asphalt->transform(), "Surface", Primitives::Box({kLotSize, 1.0f, kLotSize}),
            Matte(Color::FromHex("#3A3D42"), 0.1f), {});
    GameObject* paint = GameObject::Create("Lane Paint");
    AddLanePaint(paint->transform());

    // Grass sits 2 cm proud of the asphalt so its top is the surface the wheels meet there.
    GameObject* grass = GameObject::Create("Grass");
    grass->tag = "Grass";
    grass->transform()->SetPosition({70.0f, -0.48f, 0.0f});
    grass->AddComponent<BoxCollider>()->size = {60.0f, 1.0f, 60.0f};
    AddPart(grass->transform(), "Surface", Primitives::Box({60.0f, 1.0f, 60.0f}), Matte(Color::FromHex("#6FA34B"), 0.05f), {});
    AddBox(grass->transform(), "Dark Patch", {18.0f, 1.0f, 12.0f}, Matte(Color::FromHex("#5E8F3F"), 0.05f),
           {-8.0f, 0.005f, 10.0f});

    // A 10 % slope up to a plateau 4 m high, for hill starts and the handbrake hold.
    const float slopeDeg = std::atan(0.10f) * Mathf::Rad2Deg;
    const float slopeLength = 40.0f;
    const float rise = slopeLength * std::sin(slopeDeg * Mathf::Deg2Rad);
    const float run = slopeLength * std::cos(slopeDeg * Mathf::Deg2Rad);
    AddSlab("Slope", "Asphalt", {10.0f, 1.0f, slopeLength}, Color::FromHex("#44474D"), {-60.0f, 0.0f, 20.0f}, slopeDeg);
    AddSlab("Plateau", "Asphalt", {10.0f, rise, 24.0f}, Color::FromHex("#44474D"), {-60.0f, rise, 20.0f + run}, 0.0f);

    // A kicker ramp 2 m high ahead of the spawn.
    AddSlab("Ramp", "Untagged", {8.0f, 1.0f, 10.0f}, Color::FromHex("#C9694A"), {0.0f, 0.0f, 60.0f}, 12.0f);
    const auto kerbRed = Matte(Color::FromHex("#C0392B"), 0.2f);
    const auto kerbWhite = Matte(Color::FromHex("#D8D8D8"), 0.2f);
    for (int i = 0; i < 8; ++i)
        AddBox(paint->transform(), "Kerb", {1.0f, 0.01f, 0.5f}, i % 2 == 0 ? kerbRed : kerbWhite,
               {-3.5f + static_cast<float>(i), 0.006f, 59.6f});

    // Trees round the lot, outside the driving lines.
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) / 14.0f * 2.0f * Mathf::PI;
        const float r = 125.0f + 10.0f * std::sin(3.0f * a);
        AddTree({r * std::cos(a), 0.0f, r * std::sin(a)}, 1.0f + 0.25f * std::cos(5.0f * a));
    }
}

void RegisterTestGround() {
    SceneManager::Register(kTestGroundScene, [] {
        BuildTestGroundTrack();

        // The scene manager first, so the car finds it by its tag when it wakes.
        GameObject* managerObject = GameObject::Create("Manager");
        managerObject->tag = "Manager";
        auto* manager = managerObject->AddComponent<MainManager>();
        manager->mobileController = false;  // keyboard

        // The one skidmark strip renderer the wheels find; the gain turns the small slip figures
        // they pass into visible rubber.
        GameObject::Create("Skidmarks")->AddComponent<SkidmarkRenderer>()->intensityGain = 25.0f;
        GameObject* car = Instantiate(Templates::Find(kStarterHatchTemplate),
                                      kSpawn + Vector3{0.0f, StarterHatchRestHeight(), 0.0f}, Quaternion::identity());
        if (car) {
            car->name = "Vehicle";
            manager->vehicle = car->GetComponent<VehicleController>();
        }

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        camera->farClipPlane = 800.0f;
        cameraObject->AddComponent<AudioListener>();  // the car is heard from the chase view
        auto* chase = cameraObject->AddComponent<TestGroundCamera>();
        if (car) chase->target = car->transform();
        cameraObject->transform()->SetPosition(kSpawn + Vector3{0.0f, 2.8f, -7.0f});
    });
}

}  // namespace dravenna
