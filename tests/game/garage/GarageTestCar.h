/*
 * Builds the objects the garage tests run on and shares them through a few free functions.
 * RegisterTestCars stores a builder under each car's name, and MakeGarage looks the same names up
 * for the manager's prefab list, so registration has to come first. BuildTestCar lays out one car
 * and fills the controller's wheel and model lists with pointers into that same hierarchy.
 * Textures and neon materials come from one SharedLook for the whole program, which lets a test
 * compare pointers, while paint, glass and wheel materials are made afresh in each build.
 */
#pragma once
// A small hand-built car for the garage tests: the hierarchy names the part discovery looks for,
// four aligned wheels, a ModificationController with known template values, and a garage
// manager with its widgets, so the tests can see every apply step on real objects.
#include <memory>
#include <string>

#include "game/core/DatabaseKeys.h"
#include "game/garage/GarageManager.h"
#include "game/garage/ModificationController.h"
#include "game/vehicle/WheelAlignment.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Template.h"
#include "vorin/core/World.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/WheelCollider.h"
#include "vorin/render/Material.h"
#include "vorin/render/Mesh.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/Projector.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Text.h"

namespace dravenna::garagetest {

// Template values of the test cars (car N adds N / 10 to the ride height so cars differ).
inline constexpr float kSuspDistance = 0.05f, kSuspAngle = 1.5f, kSuspDamper = 0.25f, kWheelScale = 1.1f,
                       kWheelCaster = 2.0f;
inline constexpr int kVariants = 3;      // hoods, roofs and spoilers per car
inline constexpr int kWheelModels = 3;

struct SharedLook {
    std::shared_ptr<vorin::Texture2D> bodyTexture = std::make_shared<vorin::Texture2D>(4, 4);
    std::vector<std::shared_ptr<vorin::Texture2D>> patterns;
    std::vector<vorin::GameObject*> wheelModels;  // built per car
    std::shared_ptr<vorin::Material> neonOn = std::make_shared<vorin::Material>();
    std::shared_ptr<vorin::Material> neonOff = std::make_shared<vorin::Material>();
    SharedLook() {
        // Slot 0 stays null so that the index equals the stored paint value: a stored paint of 3
        // is expected to put patterns[3] on the body. When no paint was chosen the tests expect
        // bodyTexture instead.
        patterns.push_back(nullptr);
        for (int i = 1; i < 5; ++i) patterns.push_back(std::make_shared<vorin::Texture2D>(2, 2));
    }
};

// The look is built on the first call and lives until the program ends. Whatever is written to one
// of its materials is therefore still there in the next test.
inline SharedLook& Look() {
    static SharedLook look;
    return look;
}

inline vorin::GameObject* Node(vorin::Transform* parent, const std::string& name) {
    return vorin::GameObject::Create(name, parent);
}

// Gives the node exactly one material, in slot 0, which is the slot the tests read. The default
// mesh expression is evaluated anew at each call that leaves the argument out.
inline vorin::GameObject* Drawn(vorin::Transform* parent, const std::string& name, std::shared_ptr<vorin::Material> m,
                                std::shared_ptr<vorin::Mesh> mesh = vorin::Primitives::Box({1, 1, 1})) {
    vorin::GameObject* go = Node(parent, name);
    go->AddComponent<vorin::MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<vorin::MeshRenderer>()->materials = {std::move(m)};
    return go;
}

// Builds the car into `root`; `listParts` fills the controller's lists instead of leaving them
// for discovery.
inline void BuildTestCar(vorin::GameObject& root, int index, bool listParts = false) {
    using namespace vorin;
    root.AddComponent<Rigidbody>()->mass = 1000;
    // The body and all nine hoods, roofs and spoilers are handed this one material object, and the
    // two panes share the glass one.
    auto paint = std::make_shared<Material>(Color::white());
    paint->mainTexture = Look().bodyTexture;
    auto glass = std::make_shared<Material>(Color(0.5f, 0.5f, 0.5f, 0.5f));

    // Tests reach parts by paths such as "ConfigurableJoints/Chassis/Vehicle/Car/Body", so a
    // renamed or moved node here breaks their lookups as well as the discovery.
    Transform* joints = Node(root.transform(), "ConfigurableJoints")->transform();
    Transform* chassis = Node(joints, "Chassis")->transform();
    // An empty node, there because the controller's stance shows on it: the tests read its local
    // height and its x angle.
    Node(chassis, "Follow");
    Transform* vehicle = Node(chassis, "Vehicle")->transform();
    Transform* car = Node(vehicle, "Car")->transform();
    GameObject* body = Drawn(car, "Body", paint);
    Drawn(body->transform(), "Glass 0", glass);
    Drawn(body->transform(), "Glass 1", glass);
    Transform* mods = Node(vehicle, "Modifications")->transform();
    // Only variant 0 of each group starts active, so a test that finds variant 2 showing knows
    // that the controller switched it.
    for (const char* group : {"Hoods", "Roofs", "Spoilers"}) {
        Transform* g = Node(mods, group)->transform();
        for (int i = 0; i < kVariants; ++i) Drawn(g, std::string(group) + " " + std::to_string(i), paint)->SetActive(i == 0);
    }
    GameObject* collider = Node(root.transform(), "Collider");
    collider->AddComponent<BoxCollider>()->size = {1.6f, 0.5f, 3.6f};
    GameObject* neon = Node(Node(root.transform(), "Substrate")->transform(), "Mesh");
    neon->AddComponent<Projector>()->material = Look().neonOff;

    auto* mc = root.AddComponent<ModificationController>();
    Transform* meshes = Node(root.transform(), "Wheels Mesh")->transform();
    Transform* wheels = Node(root.transform(), "Wheels")->transform();
    // The drawn wheel and its collider object share a leaf name but sit under different parents,
    // as in "Wheels Mesh/WheelMeshFL/WheelFrontLeft" and "Wheels/WheelFrontLeft". The arithmetic
    // in the loop depends on this order.
    const char* groups[] = {"WheelMeshFL", "WheelMeshFR", "WheelMeshRL", "WheelMeshRR"};
    const char* names[] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
    for (int i = 0; i < 4; ++i) {
        // Even numbers are left wheels and the first two are front wheels. Wheel 2 gets x = -0.75
        // and z = -1.2, the rear left.
        const float x = i % 2 == 0 ? -0.75f : 0.75f, z = i < 2 ? 1.2f : -1.2f;
        GameObject* mesh = Drawn(Node(meshes, groups[i])->transform(), names[i], std::make_shared<Material>());
        mesh->transform()->SetLocalPosition({x, 0, z});
        GameObject* w = Node(wheels, names[i]);
        w->transform()->SetLocalPosition({x, 0, z});
        auto* collider3 = w->AddComponent<WheelCollider>();
        collider3->radius = 0.3f;
        collider3->suspensionDistance = 0.2f;
        auto* align = w->AddComponent<WheelAlignment>();
        align->wheelCollider = collider3;
        align->wheelTransform = mesh->transform();
        align->isLeftWheel = i % 2 == 0;
        // Every wheel goes into the full list and into one axle list. Index 3 of the full list is
        // thus the rear right, which is index 1 of the rear list.
        mc->allWheelColliders.emplace_back(align);
        (i < 2 ? mc->frontWheelColliders : mc->rearWheelColliders).emplace_back(align);
    }
    Transform* models = Node(root.transform(), "Wheel Models")->transform();
    for (int i = 0; i < kWheelModels; ++i) {
        // The last argument runs 6, 8, 10, so each model is built with different geometry.
        GameObject* model = Drawn(models, "Model " + std::to_string(i), std::make_shared<Material>(),
                                  Primitives::Cylinder(0.3f, 0.2f, 6 + 2 * i));
        // Models stay hidden because they only lend their mesh: the tests expect a car's wheels to
        // point at the chosen model's sharedMesh.
        model->SetActive(false);
        mc->wheelModels.emplace_back(model);
    }
    // Car 1 gets a top speed of 190 and, below, a ride height of 0.15, against 180 and 0.05 for
    // car 0.
    mc->maxSpeed = 180.0f + static_cast<float>(index) * 10.0f;
    mc->engineTorque = 2500.0f;
    mc->suspDistance = kSuspDistance + static_cast<float>(index) * 0.1f;
    mc->suspAngle = kSuspAngle;
    mc->suspDamper = kSuspDamper;
    mc->wheelScale = kWheelScale;
    mc->wheelCaster = kWheelCaster;
    mc->wheelOffset = 1.0f;
    mc->totalModificationData = 16;
    // The trailing space belongs to the key. The car's number is appended to it, giving "Test
    // Defaults 1" for car 1.
    mc->loadDefaultDatabase = "Test Defaults ";
    // These are key prefixes, again ending in a space. After set-up the tests expect the first
    // entry to read "Paint Vehicle 1" for car 1, so the number is added to the entry in place.
    for (const char* n : keys::kModificationNames) mc->modificationData.push_back(std::string(n) + " Vehicle ");
    mc->paintTextures = Look().patterns;
    mc->neonMaterials = {Look().neonOn, Look().neonOff};
    mc->bodyTexture = Look().bodyTexture;
    mc->bodyMaterial = body->GetComponent<MeshRenderer>();
    // Hoods, roofs, spoilers and the second pane are left out of the lists, so a test can tell a
    // listed part from one that discovery would have found.
    if (listParts) {
        mc->paintParts = {body};
        mc->colorParts = {body};
        mc->glassParts = {body->transform()->Find("Glass 0")->gameObject()};
    }
}

inline std::string TestCarName(int i) { return "Garage Test Car " + std::to_string(i); }

inline void RegisterTestCars(int count) {
    // The number is captured by value so that each builder keeps its own after the loop has moved
    // on.
    for (int i = 0; i < count; ++i)
        vorin::Templates::Register(TestCarName(i), [i](vorin::GameObject& root) { BuildTestCar(root, i); });
}

// A manager with the widgets the code drives: texts, the purchase button, sliders, unlock
// buttons and price labels, eight category panels and lock icons.
struct TestGarage {
    GarageManager* manager = nullptr;
    vorin::GameObject* purchaseButton = nullptr;
    // The same objects in the same order as the manager's modificationPanels, from Paint at 0 to
    // Glass at 7.
    std::vector<vorin::GameObject*> categoryPanels;
};

inline vorin::Slider* MakeSlider(const std::string& name, float min, float max) {
    auto* s = vorin::GameObject::Create(name)->AddComponent<vorin::Slider>();
    s->SetMinValue(min);
    s->SetMaxValue(max);
    return s;
}

inline vorin::Text* MakeText(const std::string& name) { return vorin::GameObject::Create(name)->AddComponent<vorin::Text>(); }

// Expects at least `cars` test cars to be registered, since the prefab list is filled by looking
// up their names.
inline TestGarage MakeGarage(int cars) {
    using namespace vorin;
    TestGarage g;
    // The scope lasts until the function returns, so every object and field below is set while it
    // is open.
    World::ConstructionScope scope;
    GameObject* go = GameObject::Create("Garage Manager");
    GarageManager* m = go->AddComponent<GarageManager>();
    for (int i = 0; i < cars; ++i) m->vehiclePrefabs.push_back(Templates::Find(TestCarName(i)));
    m->moneyText = MakeText("Money");
    m->bestDriftScoreText = MakeText("Best Drift");
    m->vehicleNameText = MakeText("Name");
    m->maxSpeedText = MakeText("Speed");
    m->motorTorqueText = MakeText("Torque");
    m->unlockPriceText = MakeText("Price");
    g.purchaseButton = GameObject::Create("Buy");
    m->purchaseVehicleButton = g.purchaseButton;
    m->spawnArea = GameObject::Create("Spawn Area")->transform();
    m->mainCamera = GameObject::Create("Camera")->transform();
    m->performanceSliders = {MakeSlider("Speed Bar", 0, 300), MakeSlider("Torque Bar", 0, 6000)};
    // The position in this list is what tells the sliders apart. Offset and Size are centred on 1,
    // the other four on 0.
    m->suspensionSliders = {MakeSlider("Height", -1, 1),    MakeSlider("Angle", -4, 4),     MakeSlider("Damper", -1, 1),
                            MakeSlider("Camber", -10, 10),  MakeSlider("Offset", 0.5f, 1.5f), MakeSlider("Size", 0.5f, 1.5f)};
    m->reflectionSliders = {MakeSlider("Metallic", 0, 1), MakeSlider("Glossiness", 0, 1)};
    // Button and label with the same index belong to the same modification value.
    for (int i = 0; i < GarageManager::kTotalModificationValues; ++i) {
        m->unlockButtons.emplace_back(GameObject::Create("Unlock " + std::to_string(i)));
        m->modificationPriceText.emplace_back(MakeText("Price " + std::to_string(i)));
    }
    for (const char* name : {"Paint", "Color", "Wheel", "Spoiler", "Neon", "Hood", "Roof", "Glass"}) {
        GameObject* panel = GameObject::Create(name);
        panel->SetActive(false);
        g.categoryPanels.push_back(panel);
        m->modificationPanels.emplace_back(panel);
    }
    for (int i = 0; i < 11; ++i) m->lockedItems.emplace_back(GameObject::Create("Lock " + std::to_string(i)));
    for (int i = 0; i < 6; ++i) m->menuPanels.emplace_back(GameObject::Create("Menu " + std::to_string(i)));
    g.manager = m;
    return g;
}

}  // namespace dravenna::garagetest
