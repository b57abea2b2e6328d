#include "content/vehicles/StarterHatch.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/vehicles/CarParts.h"
#include "content/vehicles/VehicleSounds.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/SprungMass.h"
#include "vorin/physics/WheelCollider.h"
#include "vorin/render/Light.h"
#include "vorin/render/ParticleSystem.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
using namespace vorin;
using namespace carparts;

namespace {

// --- dimensions (car frame: origin at the wheel centres' top of travel, +Z forward) -----------
constexpr float kMass = 1200.0f;             // kg
constexpr float kWheelRadius = 0.31f;        // m
constexpr float kWheelWidth = 0.21f;         // m
constexpr float kTrack = 1.46f;              // m, between the left and right wheel centres
constexpr float kFrontAxleZ = 1.20f;         // m
constexpr float kRearAxleZ = -1.24f;         // m (wheelbase 2.44 m)
constexpr float kTravel = 0.20f;             // m, suspension distance
constexpr float kTargetPosition = 0.5f;      // rest compression, share of the travel
constexpr float kNaturalFrequency = 10.1f;   // rad/s, the springs of a mid suspension setting
constexpr float kDampingRatio = 0.22f;
constexpr float kForcePointShift = 0.25f;    // m
const Vector3 kCenterOfMass{0.0f, 0.0f, 0.05f};  // m, low and a touch forward: the engine is in front
// Wheel centres hang this far below their objects at rest.
constexpr float kRestDrop = kTravel * (1.0f - kTargetPosition);

// Side profile of the lower body (z, y) with both wheel arches cut out.
std::vector<Vector2> LowerBodyProfile() {
    std::vector<Vector2> p = {{1.90f, -0.08f}, {1.94f, 0.18f}, {1.86f, 0.40f}, {1.55f, 0.48f}, {0.95f, 0.53f},
                              {-1.60f, 0.56f}, {-1.84f, 0.50f}, {-1.88f, 0.20f}, {-1.84f, -0.10f}, {-1.70f, -0.16f}};
    auto arch = [&p](float centerZ) {
        const float r = kWheelRadius + 0.08f;
        const float cy = -kRestDrop;
        p.push_back({centerZ - r, -0.16f});
        for (int a = 180; a >= 0; a -= 30) {
            const float rad = static_cast<float>(a) * Mathf::Deg2Rad;
            p.push_back({centerZ + r * std::cos(rad), cy + r * std::sin(rad)});
        }
        p.push_back({centerZ + r, -0.16f});
    };
    arch(kRearAxleZ);
    arch(kFrontAxleZ);
    p.push_back({1.80f, -0.14f});
    return p;
}

// The cabin over the belt line: windscreen, roof, the steep hatch.
std::vector<Vector2> CabinProfile() { return {{0.95f, 0.50f}, {0.25f, 0.98f}, {-1.30f, 1.02f}, {-1.72f, 0.54f}}; }
// The side windows, inset from the cabin outline.
std::vector<Vector2> SideWindowProfile() { return {{0.84f, 0.57f}, {0.28f, 0.93f}, {-1.24f, 0.96f}, {-1.60f, 0.59f}}; }

// A flat panel lying on the cabin face from `from` to `to` (z, y), pushed `out` metres along the
// panel's +Z (outward for the windscreen, inward for the hatch, which faces the other way).
Matrix4x4 PanelPose(Vector2 from, Vector2 to, float out) {
    const Vector2 mid = (from + to) * 0.5f;
    const Vector2 along = (to - from).normalized();
    // Euler x turns the panel's Y axis to (0, cos, sin) in (y, z): match the face direction.
    const float angle = std::atan2(along.x, along.y) * Mathf::Rad2Deg;
    const Quaternion rot = Quaternion::Euler(angle, 0, 0);
    const Vector3 normal = rot * Vector3::forward();
    return Matrix4x4::TRS(Vector3{0, mid.y, mid.x} + normal * out, rot, Vector3::one());
}

std::shared_ptr<Mesh> WindscreenAndRearWindow() {
    auto mesh = std::make_shared<Mesh>("Glass 1");
    const std::vector<Vector2> c = CabinProfile();
    auto panel = [](Vector2 a, Vector2 b, float width) {
        return Primitives::Box({width, (b - a).magnitude() * 0.92f, 0.02f});
    };
    // Windscreen: from its base up to the roof; rear window: from the roof down the hatch.
    mesh->Append(*panel(c[0], c[1], 1.26f), PanelPose(c[0], c[1], 0.012f));
    mesh->Append(*panel(c[3], c[2], 1.20f), PanelPose(c[3], c[2], -0.012f));
    return mesh;
}

void AddParticles(GameObject* go, Color a, Color b, MinMax size, MinMax speed, MinMax lifetime, float rate,
                  BlendMode blend, bool playOnAwake) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startColor = a;
    ps->startColorB = b;
    ps->endColor = {1, 1, 1, 0};
    ps->startSize = size;
    ps->startSpeed = speed;
    ps->startLifetime = lifetime;
    ps->rateOverTime = rate;
    ps->endSizeMultiplier = 2.5f;
    ps->shapeAngle = 12.0f;
    ps->blend = blend;
    ps->playOnAwake = playOnAwake;
}

Ref<AudioSource> AddSound(Transform* parent, const std::string& name, AudioClipPtr clip, bool loop, float volume,
                          bool playOnAwake) {
    GameObject* go = GameObject::Create(name, parent);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    s->volume = volume;
    s->playOnAwake = playOnAwake;
    s->spatialBlend = 1.0f;
    s->minDistance = 3.0f;
    return s;
}

}  // namespace

float StarterHatchRestHeight() { return kWheelRadius + kRestDrop; }

void BuildStarterHatch(GameObject& root) {
    root.tag = "Player";
    Transform* car = root.transform();

    // --- physics -------------------------------------------------------------------------------
    auto* body = root.AddComponent<Rigidbody>();
    body->mass = kMass;
    body->drag = 0.05f;
    body->angularDrag = 1.5f;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    body->SetCenterOfMass(kCenterOfMass);
    auto* lowerBox = root.AddComponent<BoxCollider>();
    lowerBox->center = {0.0f, 0.17f, 0.02f};
    lowerBox->size = {1.70f, 0.66f, 3.76f};
    GameObject* cabinCollider = GameObject::Create("Cabin Collider", car);
    auto* cabinBox = cabinCollider->AddComponent<BoxCollider>();
    cabinBox->center = {0.0f, 0.76f, -0.40f};
    cabinBox->size = {1.38f, 0.52f, 2.0f};

    // --- look ----------------------------------------------------------------------------------
    const auto paint = Paint(Color::FromHex("#E8A33D"));  // warm saffron
    const auto trim = Matte(Color::FromHex("#3B3F45"), 0.3f);
    const auto glass = Glass();
    const auto interiorTrim = Matte(Color::FromHex("#30343A"), 0.2f);

    GameObject* chassis = GameObject::Create("Chassis", car);
    chassis->tag = "Chassis";
    Transform* ch = chassis->transform();
    AddPart(ch, "Body", Primitives::Extrude(LowerBodyProfile(), 1.70f, 0.07f), paint, {});
    AddPart(ch, "Cabin", Primitives::Extrude(CabinProfile(), 1.40f, 0.06f), paint, {});
    AddPart(ch, "Glass 0", Primitives::Extrude(SideWindowProfile(), 1.42f, 0.0f), glass, {});
    AddPart(ch, "Glass 1", WindscreenAndRearWindow(), glass, {});
    AddBox(ch, "Front Bumper", {1.72f, 0.22f, 0.16f}, trim, {0.0f, -0.02f, 1.90f});
    AddBox(ch, "Rear Bumper", {1.72f, 0.22f, 0.16f}, trim, {0.0f, -0.02f, -1.86f});
    AddBox(ch, "Sill Left", {0.04f, 0.10f, 1.40f}, trim, {-0.86f, -0.10f, -0.02f});
    AddBox(ch, "Sill Right", {0.04f, 0.10f, 1.40f}, trim, {0.86f, -0.10f, -0.02f});
    AddBox(ch, "Mirror Left", {0.16f, 0.09f, 0.11f}, paint, {-0.80f, 0.60f, 0.82f});
    AddBox(ch, "Mirror Right", {0.16f, 0.09f, 0.11f}, paint, {0.80f, 0.60f, 0.82f});
    AddBox(ch, "Grille", {0.70f, 0.12f, 0.03f}, trim, {0.0f, 0.16f, 1.935f});
    // Lamp housings stay visible when the lamps are dark.
    const auto headHousing = Matte(Color::FromHex("#D9DDE0"), 0.9f);
    const auto tailHousing = Matte(Color::FromHex("#7A1F1F"), 0.8f);
    for (float side : {-1.0f, 1.0f}) {
        AddBox(ch, side < 0 ? "Headlight Left" : "Headlight Right", {0.34f, 0.11f, 0.06f}, headHousing,
               {side * 0.56f, 0.30f, 1.89f});
        AddBox(ch, side < 0 ? "Taillight Left" : "Taillight Right", {0.30f, 0.13f, 0.05f}, tailHousing,
               {side * 0.62f, 0.34f, -1.865f});
    }
    // Cabin: dashboard, seats and the steering wheel. The column carries the tilt so the wheel
    // itself turns about its own axis.
    AddBox(ch, "Dashboard", {1.30f, 0.16f, 0.30f}, interiorTrim, {0.0f, 0.55f, 0.66f});
    AddBox(ch, "Seat Left", {0.46f, 0.50f, 0.50f}, interiorTrim, {-0.36f, 0.35f, -0.25f});
    AddBox(ch, "Seat Right", {0.46f, 0.50f, 0.50f}, interiorTrim, {0.36f, 0.35f, -0.25f});
    GameObject* column = GameObject::Create("Steering Column", ch);
    column->transform()->SetLocalPosition({-0.36f, 0.62f, 0.45f});
    column->transform()->SetLocalRotation(Quaternion::Euler(-25.0f, 0.0f, 0.0f));
    GameObject* steeringWheel = GameObject::Create("Steering Wheel", column->transform());
    AddPart(steeringWheel->transform(), "Rim", Primitives::Cylinder(0.18f, 0.03f, 14, true), trim, {},
            Quaternion::Euler(90.0f, 0.0f, 0.0f));
    AddBox(steeringWheel->transform(), "Spoke", {0.34f, 0.04f, 0.04f}, headHousing, {0.0f, 0.0f, -0.02f});

    GameObject* follow = GameObject::Create("Follow", car);
    follow->tag = "Follow";
    follow->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
    GameObject* interior = GameObject::Create("Interior", car);
    interior->tag = "Interior";
    interior->transform()->SetLocalPosition({-0.36f, 0.86f, -0.20f});

    // --- wheels --------------------------------------------------------------------------------
    GameObject* wheels = GameObject::Create("Wheels", car);
    const std::array<const char*, 4> wheelNames = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    std::vector<Vector3> offsets;
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * kTrack;
        const float z = i < 2 ? kFrontAxleZ : kRearAxleZ;
        offsets.push_back(Vector3{x, 0.0f, z} - kCenterOfMass);
    }
    const std::vector<float> sprung = ComputeSprungMasses(offsets, kMass);
    std::array<WheelCollider*, 4> colliders{};
    for (size_t i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * kTrack;
        const float z = i < 2 ? kFrontAxleZ : kRearAxleZ;
        GameObject* go = GameObject::Create(wheelNames[i], wheels->transform());
        go->transform()->SetLocalPosition({x, 0.0f, z});
        auto* w = go->AddComponent<WheelCollider>();
        w->radius = kWheelRadius;
        w->suspensionDistance = kTravel;
        const float m = sprung[i];
        w->suspensionSpring.spring = m * kNaturalFrequency * kNaturalFrequency;               // N/m
        w->suspensionSpring.damper = 2.0f * kDampingRatio * std::sqrt(w->suspensionSpring.spring * m);  // N s/m
        w->suspensionSpring.targetPosition = kTargetPosition;
        // From the wheel's base up to the centre of mass height, less the shift.
        w->forceAppPointDistance = kCenterOfMass.y + kWheelRadius - kForcePointShift;
        colliders[i] = w;
        AddWheelMesh(go->transform(), "Mesh", kWheelRadius, kWheelWidth, i % 2 == 0, {0.0f, -kRestDrop, 0.0f});
    }

    // --- lamps ---------------------------------------------------------------------------------
    GameObject* lamps = GameObject::Create("Lights", car);
    GameObject* head = GameObject::Create("Head Lights", lamps->transform());
    GameObject* brake = GameObject::Create("Brake Lights", lamps->transform());
    GameObject* reverse = GameObject::Create("Reverse Lights", lamps->transform());
    GameObject* indicators = GameObject::Create("Indicator Lights", lamps->transform());
    const auto headGlow = Lamp(Color::FromHex("#FFF6E0"), 1.2f);
    const auto brakeGlow = Lamp(Color::FromHex("#FF2A1F"), 1.4f);
    const auto reverseGlow = Lamp(Color::FromHex("#F4F4F0"), 1.0f);
    const auto amber = Lamp(Color::FromHex("#FFA41B"), 1.4f);
    for (float side : {-1.0f, 1.0f}) {
        AddBox(head->transform(), "Lamp", {0.35f, 0.12f, 0.065f}, headGlow, {side * 0.56f, 0.30f, 1.895f});
        GameObject* beam = GameObject::Create("Beam", head->transform());
        beam->transform()->SetLocalPosition({side * 0.56f, 0.30f, 1.95f});
        beam->transform()->SetLocalRotation(Quaternion::Euler(6.0f, 0.0f, 0.0f));
        auto* light = beam->AddComponent<Light>();
        light->type = LightType::Spot;
        light->color = Color::FromHex("#FFF1D6");
        light->intensity = 2.0f;
        light->range = 45.0f;     // m
        light->spotAngle = 60.0f; // deg
        AddBox(brake->transform(), "Lamp", {0.31f, 0.14f, 0.055f}, brakeGlow, {side * 0.62f, 0.34f, -1.87f});
        AddBox(reverse->transform(), "Lamp", {0.10f, 0.06f, 0.05f}, reverseGlow, {side * 0.36f, 0.0f, -1.93f});
    }
    auto addPointLight = [](Transform* parent, Color c, Vector3 at, float range) {
        GameObject* go = GameObject::Create("Glow", parent);
        go->transform()->SetLocalPosition(at);
        auto* light = go->AddComponent<Light>();
        light->type = LightType::Point;
        light->color = c;
        light->intensity = 1.0f;
        light->range = range;  // m
    };
    addPointLight(brake->transform(), Color::FromHex("#FF2A1F"), {0.0f, 0.34f, -2.1f}, 4.0f);
    addPointLight(reverse->transform(), Color::FromHex("#F4F4F0"), {0.0f, 0.1f, -2.1f}, 5.0f);
    // Indicator lamps 0 and 1 are on the left, 2 and 3 on the right.
    AddBox(indicators->transform(), "Front Left", {0.09f, 0.06f, 0.05f}, amber, {-0.80f, 0.30f, 1.85f});
    AddBox(indicators->transform(), "Rear Left", {0.09f, 0.06f, 0.05f}, amber, {-0.80f, 0.34f, -1.84f});
    AddBox(indicators->transform(), "Front Right", {0.09f, 0.06f, 0.05f}, amber, {0.80f, 0.30f, 1.85f});
    AddBox(indicators->transform(), "Rear Right", {0.09f, 0.06f, 0.05f}, amber, {0.80f, 0.34f, -1.84f});
    for (GameObject* group : {head, brake, reverse}) group->SetActive(false);
    for (Transform* lamp : indicators->transform()->children()) lamp->gameObject()->SetActive(false);

    // --- exhaust and effects -------------------------------------------------------------------
    AddPart(ch, "Exhaust Tip", Primitives::Cylinder(0.045f, 0.16f, 10, true), Matte(Color::FromHex("#8C9096"), 0.7f),
            {-0.45f, -0.12f, -1.90f}, Quaternion::Euler(90.0f, 0.0f, 0.0f));
    GameObject* exhaust = GameObject::Create("Exhaust", car);
    exhaust->transform()->SetLocalPosition({-0.45f, -0.12f, -2.0f});
    exhaust->transform()->SetLocalRotation(Quaternion::Euler(-5.0f, 180.0f, 0.0f));  // +Z out of the tip
    GameObject* normalGas = GameObject::Create("Normal Exhaust Gas", exhaust->transform());
    AddParticles(normalGas, Color{0.85f, 0.85f, 0.85f, 0.35f}, Color{0.75f, 0.75f, 0.78f, 0.3f}, {0.08f, 0.14f},
                 {0.6f, 1.0f}, {0.8f, 1.4f}, 12.0f, BlendMode::Transparent, true);
    GameObject* heavyParent = GameObject::Create("Heavy Exhaust", exhaust->transform());
    GameObject* heavyGas = GameObject::Create("Heavy Exhaust Gas", heavyParent->transform());
    AddParticles(heavyGas, Color{0.45f, 0.45f, 0.47f, 0.45f}, Color{0.35f, 0.35f, 0.37f, 0.4f}, {0.12f, 0.2f},
                 {1.5f, 2.5f}, {0.6f, 1.0f}, 25.0f, BlendMode::Transparent, false);
    GameObject* boostGas = GameObject::Create("Boost Exhaust Gas", exhaust->transform());
    AddParticles(boostGas, Color{0.4f, 0.6f, 1.0f, 0.9f}, Color{1.0f, 0.55f, 0.2f, 0.9f}, {0.08f, 0.12f},
                 {4.0f, 6.0f}, {0.1f, 0.2f}, 80.0f, BlendMode::Additive, true);
    boostGas->SetActive(false);
    GameObject* fireGas = GameObject::Create("Fire Exhaust Gas", exhaust->transform());
    AddParticles(fireGas, Color{1.0f, 0.6f, 0.15f, 1.0f}, Color{1.0f, 0.3f, 0.05f, 1.0f}, {0.1f, 0.16f}, {3.0f, 4.0f},
                 {0.08f, 0.15f}, 60.0f, BlendMode::Additive, true);
    fireGas->SetActive(false);

    GameObject* effects = GameObject::Create("Effects", car);
    GameObject* spark = GameObject::Create("Spark", effects->transform());
    AddParticles(spark, Color{1.0f, 0.85f, 0.4f, 1.0f}, Color{1.0f, 0.6f, 0.2f, 1.0f}, {0.03f, 0.05f}, {3.0f, 6.0f},
                 {0.2f, 0.4f}, 0.0f, BlendMode::Additive, false);
    GameObject* smoke = GameObject::Create("Asphalt Smoke", effects->transform());
    AddParticles(smoke, Color{0.9f, 0.9f, 0.9f, 0.5f}, Color{0.8f, 0.8f, 0.82f, 0.45f}, {0.4f, 0.7f}, {0.5f, 1.2f},
                 {1.2f, 2.0f}, 30.0f, BlendMode::Transparent, true);
    GameObject* dirt = GameObject::Create("Grass Dirt", effects->transform());
    AddParticles(dirt, Color::FromHex("#7A6040"), Color::FromHex("#5E8A3A"), {0.15f, 0.3f}, {1.0f, 2.0f}, {0.6f, 1.0f},
                 30.0f, BlendMode::Transparent, true);
    // Templates for the wheels to copy; never shown themselves.
    effects->SetActive(false);

    // --- sounds --------------------------------------------------------------------------------
    const VehicleSounds& sounds = VehicleSounds::Get();
    GameObject* soundRoot = GameObject::Create("Sounds", car);
    Transform* sr = soundRoot->transform();

    // --- the controller ------------------------------------------------------------------------
    auto* vc = root.AddComponent<VehicleController>();
    vc->allWheelColliders = {colliders[0], colliders[1], colliders[2], colliders[3]};
    vc->frontWheelColliders = {colliders[0], colliders[1]};
    vc->rearWheelColliders = {colliders[2], colliders[3]};
    vc->steeringAngle = 40.0f;        // deg at standstill
    vc->steeringLock = 10.0f;         // deg at speed
    vc->steeringSensitivity = 100.0f; // the lock is reached at 33.3 m/s
    vc->steeringWheel = steeringWheel->transform();
    vc->totalGears = 5;
    vc->engineTorque = 2500.0f;       // N m
    vc->brakeTorque = 4000.0f;        // N m
    vc->maxSpeed = 180.0f;            // speed units (90 m/s of gear table; 190 after start)
    vc->maxReverseSpeed = 40.0f;      // speed units (20 m/s)
    vc->maxAngularVelocity = 1.0f;    // rad/s
    vc->chassis = chassis;
    vc->chassisVerticalLean = 2.0f;
    vc->chassisHorizontalLean = 3.0f;
    vc->driveType = VehicleController::DriveType::RearWheelDrive;
    vc->controllerType = VehicleController::ControllerType::Default;
    vc->setSuspDistance = false;
    vc->suspensionProfile = 0.0f;
    vc->stability = 0.3f;
    vc->downForce = 15.0f;
    vc->forcePointShift = kForcePointShift;
    vc->wheelSlipSounds = {sounds.tyreSqueal, sounds.groundSlide};
    vc->engineSoundIdle = AddSound(sr, "Engine Idle", sounds.engineIdle, true, 0.0f, true);
    vc->engineSoundLow = AddSound(sr, "Engine Low", sounds.engineLow, true, 0.0f, true);
    vc->engineSoundHigh = AddSound(sr, "Engine High", sounds.engineHigh, true, 0.0f, true);
    vc->engineStartSound = AddSound(sr, "Engine Start", sounds.starter, false, 0.8f, false);
    vc->gearSound = AddSound(sr, "Gear", sounds.gear, false, 0.6f, false);
    vc->windSound = AddSound(sr, "Wind", sounds.wind, true, 0.0f, true);
    vc->brakeSound = AddSound(sr, "Brake", sounds.brake, true, 0.0f, true);
    vc->wheelSlipAudio = AddSound(sr, "Wheel Slip", sounds.tyreSqueal, true, 0.0f, false);
    vc->indicatorSound = AddSound(sr, "Indicator", sounds.indicator, true, 0.7f, false);
    vc->indicatorSound->mute = true;
    vc->crashSound = AddSound(sr, "Crash", sounds.crash, false, 1.0f, false);
    vc->minPitchSound = 0.5f;
    vc->maxPitchSound = 1.5f;
    vc->rateOfPitchChange = 1.0f;
    vc->headLights = head;
    vc->brakeLights = brake;
    vc->reverseLights = reverse;
    vc->indicatorLights = indicators;
    vc->boostExhaustGas = boostGas;
    vc->fireExhaustGas = fireGas;
    vc->normalExhaustGas = normalGas;
    vc->heavyExhaustGas = heavyGas;
    vc->sparkParticleFX = spark;
    vc->asphaltParticleFX = smoke;
    vc->grassParticleFX = dirt;
}

}  // namespace dravenna
