#include "content/traffic/TrafficCars.h"

#include <algorithm>
#include <array>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "content/vehicles/CarBody.h"
#include "content/vehicles/CarParts.h"
#include "content/vehicles/Catalogue.h"
#include "content/vehicles/StillParts.h"
#include "content/vehicles/WheelModels.h"
#include "game/traffic/ArtificialVehicleController.h"
#include "game/traffic/IntelligenceCarController.h"
#include "game/traffic/IntelligenceVehicleController.h"
#include "game/traffic/PoliceBeacon.h"
#include "game/traffic/TrafficCulling.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/audio/SynthSiren.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/WheelCollider.h"
#include "vorin/render/Light.h"
#include "vorin/render/MeshRenderer.h"

namespace dravenna {
using namespace vorin;
using namespace carparts;

namespace {

struct Shell {
    GameObject* body = nullptr;
    GameObject* collider = nullptr;
    std::array<Transform*, 4> wheels{};  // FL, FR, RL, RR holders
    GameObject* brakeLights = nullptr;
    GameObject* nightLights = nullptr;
    AudioSource* engine = nullptr;
    std::vector<Transform*> moving;  // kept apart when the rest is merged: they turn or switch
};

constexpr std::array<const char*, 4> kWheelNames = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};

Vector3 WheelPosition(const CarDesign& d, size_t i) {
    return {(i % 2 == 0 ? -0.5f : 0.5f) * d.wheels.track, 0.0f, i < 2 ? d.wheels.frontAxleZ : d.wheels.rearAxleZ};
}

float RoofHeight(const CarDesign& d) {
    float top = d.body.hoodY;
    for (Vector2 p : d.body.cabin) top = std::max(top, p.y);
    return top;
}

// What every traffic car has: body, collider, rims, lamps and the engine loop.
// The physics-driven cars' collider has the player's car's name, so the simple traffic stops for
// them as it does for the player instead of gliding into cars that cannot pass through it.
Shell BuildShell(const CarDesign& design, Transform* car, const char* colliderName = "Body Collider") {
    Shell s;
    CarDesign plain = design;
    plain.trims.clear();  // the catalogue's extra trim is the player's version
    GameObject* carObject = GameObject::Create("Car", car);
    s.body = BuildCarBody(plain, carObject->transform(), MakeCarLook(plain)).body;

    const CarBodyDesign& b = design.body;
    const float top = RoofHeight(design);
    GameObject* colliderObject = GameObject::Create(colliderName, car);
    s.collider = colliderObject;
    auto* box = colliderObject->AddComponent<BoxCollider>();
    box->center = {0.0f, (b.floorY + top) * 0.5f, (b.frontZ + b.rearZ) * 0.5f};
    box->size = {b.width, top - b.floorY, b.frontZ - b.rearZ};

    const CarWheelDesign& w = design.wheels;
    const float restDrop = w.travel * (1.0f - w.targetPosition);
    GameObject* meshes = GameObject::Create("Wheels Mesh", car);
    for (size_t i = 0; i < 4; ++i) {
        GameObject* holder = GameObject::Create(kWheelNames[i], meshes->transform());
        holder->transform()->SetLocalPosition(WheelPosition(design, i) + Vector3{0.0f, -restDrop, 0.0f});
        GameObject* wheel = AddWheelModel(holder->transform(), "Rim", w.defaultModel, w.radius, w.width, i % 2 == 0);
        auto* renderer = wheel->GetComponent<MeshRenderer>();
        renderer->farMesh = WheelModelFarMesh(w.defaultModel, w.radius, w.width);
        renderer->farDistance = kWheelFarDistance;
        s.wheels[i] = holder->transform();
    }
    s.moving.push_back(meshes->transform());

    GameObject* lights = GameObject::Create("Lights", car);
    s.brakeLights = GameObject::Create("Brake Lights", lights->transform());
    s.nightLights = GameObject::Create("Night Lights", lights->transform());
    s.moving.push_back(lights->transform());
    const auto red = Lamp(Color::FromHex("#FF2A1F"), 1.4f);
    const auto white = Lamp(Color::FromHex("#FFF6E0"), 1.2f);
    for (float side : {-1.0f, 1.0f}) {
        AddBox(s.brakeLights->transform(), "Lamp", {b.taillamp.z, b.tailHeight + 0.02f, 0.055f}, red,
               {side * b.taillamp.x, b.taillamp.y, b.rearZ - 0.01f});
        AddBox(s.nightLights->transform(), "Lamp", {b.headlamp.z, b.lampHeight, 0.065f}, white,
               {side * b.headlamp.x, b.headlamp.y, b.frontZ - 0.005f});
    }
    // Each group switches as a whole: its lamps can share one draw.
    MergeStillParts(s.brakeLights->transform(), {});
    MergeStillParts(s.nightLights->transform(), {});
    s.brakeLights->SetActive(false);
    s.nightLights->SetActive(false);

    GameObject* sound = GameObject::Create("Engine Sound", car);
    s.engine = sound->AddComponent<AudioSource>();
    if (const synth::EngineClips* clips = GameSounds().Engine(design.engineSound)) s.engine->clip = clips->low;
    s.engine->loop = true;
    s.engine->volume = 0.45f;
    s.engine->spatialBlend = 1.0f;
    s.engine->minDistance = 4.0f;   // m: a passing car, not a second engine of the player's own
    s.engine->maxDistance = 80.0f;
    return s;
}

// Far from the camera the car leaves the physics world and only moves.
void AddCulling(GameObject& root, Rigidbody* body, std::initializer_list<GameObject*> colliders) {
    auto* c = root.AddComponent<TrafficCulling>();
    c->body = body;
    for (GameObject* go : colliders) c->colliders.emplace_back(go);
}

Rigidbody* KinematicBody(GameObject& root, const CarDesign& design) {
    auto* rb = root.AddComponent<Rigidbody>();
    rb->mass = design.mass;
    rb->isKinematic = true;
    rb->SetCenterOfMass(design.centerOfMass);
    return rb;
}

// The simple cars glide at one height over the road whatever their springs: the car is built
// under "Model", lifted or lowered so its wheels touch the road.
Transform* Model(const CarDesign& design, GameObject& root) {
    GameObject* model = GameObject::Create("Model", root.transform());
    model->transform()->SetLocalPosition({0.0f, RestHeight(design) - kTrafficRideHeight, 0.0f});
    return model->transform();
}

void BuildRayCar(const CarDesign& design, GameObject& root) {
    Rigidbody* rb = KinematicBody(root, design);
    const Shell s = BuildShell(design, Model(design, root));
    AddCulling(root, rb, {s.collider});
    auto* c = root.AddComponent<IntelligenceCarController>();
    for (Transform* w : s.wheels) c->WheelTransforms.emplace_back(w);
    c->BrakeLights = s.brakeLights;
    c->EngineSound = s.engine;
    c->WheelSpeed = 2.5f;
    c->EnginePower = 11.0f;  // m/s, 40 km/h through town
    // From the car's origin past its nose: about 2.5 m of clear road ahead.
    c->RayLength = design.body.frontZ + 2.5f;
    MergeStillParts(root.transform(), s.moving);
    MergeStillShadows(root.transform(), s.moving);
}

void BuildZoneCar(const CarDesign& design, GameObject& root) {
    Rigidbody* rb = KinematicBody(root, design);
    const Shell s = BuildShell(design, Model(design, root));
    GameObject* com = GameObject::Create("Center of Mass", root.transform());
    com->transform()->SetLocalPosition(design.centerOfMass);
    GameObject* zone = GameObject::Create("Trigger Zone", root.transform());
    // A car's length of road in front of the bumper, a lane wide.
    const float length = 4.0f;
    zone->transform()->SetLocalPosition({0.0f, 0.3f, design.body.frontZ + length * 0.5f + 0.2f});
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {design.body.width, 1.4f, length};
    AddCulling(root, rb, {s.collider, zone});
    auto* c = root.AddComponent<IntelligenceVehicleController>();
    for (Transform* w : s.wheels) c->wheelTransforms.emplace_back(w);
    c->centerOfMass = com->transform();
    c->brakeLights = s.brakeLights;
    c->nightLights = s.nightLights;
    c->engineSound = s.engine;
    c->steeringSpeed = 2.5f;
    c->maxMotorTorque = 11.0f;  // m/s
    c->isMoving = true;
    MergeStillParts(root.transform(), s.moving);
    MergeStillShadows(root.transform(), s.moving);
}

ArtificialVehicleController* BuildFollower(const CarDesign& design, GameObject& root, Shell& s) {
    auto* rb = root.AddComponent<Rigidbody>();
    rb->mass = design.mass;
    rb->drag = 0.05f;
    rb->angularDrag = 1.0f;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    s = BuildShell(design, root.transform(), "Collision Box");
    GameObject* com = GameObject::Create("Center of Mass", root.transform());
    com->transform()->SetLocalPosition(design.centerOfMass);

    auto* c = root.AddComponent<ArtificialVehicleController>();
    GameObject* wheels = GameObject::Create("Wheels", root.transform());
    const CarWheelDesign& w = design.wheels;
    for (size_t i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create(kWheelNames[i], wheels->transform());
        go->transform()->SetLocalPosition(WheelPosition(design, i));
        auto* wc = go->AddComponent<WheelCollider>();
        wc->radius = w.radius;
        wc->suspensionDistance = w.travel;
        wc->suspensionSpring.targetPosition = w.targetPosition;
        // The player's everyday grip, so the engine's torque turns into pace, not wheelspin.
        wc->forwardFriction = {0.4f, 1.0f, 0.8f, 0.75f, 1.75f};
        wc->sidewaysFriction = {0.25f, 1.0f, 0.5f, 0.75f, 2.0f};
        c->wheelColliders.emplace_back(wc);
        c->wheelTransforms.emplace_back(s.wheels[i]);
    }
    c->centerOfMass = com->transform();
    c->brakeLights = s.brakeLights;
    c->nightLights = s.nightLights;
    c->engineSound = s.engine;
    if (AudioSource* e = s.engine) e->volume = 0.6f;
    return c;
}

// A light bar across the roof: the left half red, the right half blue, each with a glow that
// lights the road and the cars around it.
void BuildRoofBar(const CarDesign& design, GameObject& root, PoliceBeacon& beacon, std::vector<Transform*>& moving) {
    const float roof = RoofHeight(design);
    float roofZ = 0.0f;
    for (Vector2 p : design.body.cabin)
        if (p.y >= roof - 0.02f) roofZ = p.x;
    GameObject* bar = GameObject::Create("Light Bar", root.transform());
    bar->transform()->SetLocalPosition({0.0f, roof + 0.06f, roofZ});
    AddBox(bar->transform(), "Base", {1.05f, 0.05f, 0.26f}, Matte(Color::FromHex("#2B2F36"), 0.4f), {});
    const struct {
        const char* name;
        const char* hex;
        float side;
    } halves[] = {{"Red Lights", "#FF2238", -1.0f}, {"Blue Lights", "#2A6BFF", 1.0f}};
    for (const auto& h : halves) {
        GameObject* group = GameObject::Create(h.name, bar->transform());
        AddBox(group->transform(), "Lamp", {0.46f, 0.09f, 0.22f}, Lamp(Color::FromHex(h.hex), 2.0f),
               {h.side * 0.26f, 0.06f, 0.0f});
        GameObject* glow = GameObject::Create("Glow", group->transform());
        glow->transform()->SetLocalPosition({h.side * 0.26f, 0.3f, 0.0f});
        auto* light = glow->AddComponent<Light>();
        light->type = LightType::Point;
        light->color = Color::FromHex(h.hex);
        light->intensity = 1.4f;
        light->range = 7.0f;
        group->SetActive(false);
        (h.side < 0 ? beacon.redLights : beacon.blueLights) = group;
        moving.push_back(group->transform());
    }
}

void BuildPolice(const CarDesign& design, GameObject& root) {
    Shell s;
    ArtificialVehicleController* c = BuildFollower(design, root, s);
    c->isPolice = true;
    c->maxSpeed = 80.0f;  // speed value: 144 km/h, a chase the player can still shake off
    PaintTrafficCar(root, Color::FromHex("#E4E7EA"));
    // A navy band along both flanks: a police car at a glance, lights on or off.
    const CarBodyDesign& b = design.body;
    const auto navy = Paint(Color::FromHex("#1F3A78"));
    const float bandZ = (design.wheels.frontAxleZ + design.wheels.rearAxleZ) * 0.5f;
    const float bandLength = (b.frontZ - b.rearZ) * 0.62f;
    for (float side : {-1.0f, 1.0f})
        AddBox(root.transform(), side < 0 ? "Band Left" : "Band Right", {0.02f, 0.16f, bandLength}, navy,
               {side * (b.width * 0.5f + 0.012f), (b.floorY + b.hoodY) * 0.5f + 0.04f, bandZ});
    auto* beacon = root.AddComponent<PoliceBeacon>();
    beacon->car = c;
    BuildRoofBar(design, root, *beacon, s.moving);
    GameObject* sirenObject = GameObject::Create("Siren", root.transform());
    auto* siren = sirenObject->AddComponent<AudioSource>();
    static const AudioClipPtr clip = AudioClip::Deferred([] { return synth::Siren(); });
    siren->clip = clip;
    siren->loop = true;
    siren->playOnAwake = false;
    siren->volume = 0.7f;
    siren->spatialBlend = 1.0f;
    siren->minDistance = 8.0f;  // m: it should be heard well before it is seen
    siren->maxDistance = 250.0f;
    beacon->siren = siren;
    MergeStillParts(root.transform(), s.moving);
    MergeStillShadows(root.transform(), s.moving);
}

const CarDesign& PoliceDesign() {
    for (const CarDesign* d : TrafficDesigns())
        if (d->kind == "Sports sedan") return *d;
    return *TrafficDesigns().front();
}

}  // namespace

std::string TrafficCarTemplate(const std::string& design) { return "Traffic Car " + design; }
std::string TrafficVehicleTemplate(const std::string& design) { return "Traffic Vehicle " + design; }
std::string LaneFollowerTemplate(const std::string& design) { return "Lane Follower " + design; }

std::vector<const CarDesign*> TrafficDesigns() {
    std::vector<const CarDesign*> out;
    for (const CarDesign& d : CatalogueDesigns())
        if (!d.trailerSlot) out.push_back(&d);
    return out;
}

const std::vector<Color>& TrafficPaints() {
    static const std::vector<Color> paints{
        Color::FromHex("#D9DCDF"),  // pale silver
        Color::FromHex("#8E979F"),  // gunmetal
        Color::FromHex("#2F4A6D"),  // navy
        Color::FromHex("#7C2F35"),  // wine
        Color::FromHex("#3F6B4E"),  // bottle green
        Color::FromHex("#C9B98F"),  // sand
        Color::FromHex("#5B5F66"),  // graphite
        Color::FromHex("#A9C4D6"),  // powder blue
        Color::FromHex("#E0D4C0"),  // cream
        Color::FromHex("#B86B3E"),  // rust orange
    };
    return paints;
}

void PaintTrafficCar(GameObject& car, Color paint) {
    Transform* body = car.transform()->Find("Car/Body");
    if (!body) body = car.transform()->Find("Model/Car/Body");
    if (!body) return;
    // Body, cabin and mirrors share the one paint material.
    if (auto* r = body->GetComponent<MeshRenderer>()) r->material()->color = paint;
}

void RegisterTrafficTemplates() {
    for (const CarDesign* d : TrafficDesigns()) {
        Templates::Register(TrafficCarTemplate(d->name), [d](GameObject& root) { BuildRayCar(*d, root); });
        Templates::Register(TrafficVehicleTemplate(d->name), [d](GameObject& root) { BuildZoneCar(*d, root); });
        Templates::Register(LaneFollowerTemplate(d->name), [d](GameObject& root) {
            Shell s;
            BuildFollower(*d, root, s);
            MergeStillParts(root.transform(), s.moving);
            MergeStillShadows(root.transform(), s.moving);
        });
    }
    Templates::Register(kPoliceCarTemplate, [](GameObject& root) { BuildPolice(PoliceDesign(), root); });
}

}  // namespace dravenna
