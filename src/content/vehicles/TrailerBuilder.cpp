#include "content/vehicles/TrailerBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/vehicles/CarParts.h"
#include "content/vehicles/WheelModels.h"
#include "game/vehicle/TrailerTruck.h"
#include "game/vehicle/WheelAlignment.h"
#include "vorin/core/Color.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/SprungMass.h"
#include "vorin/physics/WheelCollider.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
using namespace vorin;
using namespace carparts;

namespace {

// Kingpin frame: the coupling point at the origin, the trailer reaching back along -Z. The truck's
// slot stands 1.37 m over the road, so the road is at y = -1.37 and the wheel objects (top of
// travel, like the truck's) at -0.74.
constexpr float kMass = 2600.0f;          // kg, an empty box trailer
constexpr float kWidth = 2.30f;           // m
constexpr float kFront = 0.60f;           // m ahead of the kingpin: clear of the cab when it swings
constexpr float kRear = -8.60f;           // m
constexpr float kFloor = 0.05f;           // m, underside of the box
constexpr float kHeight = 2.30f;          // m, of the box
constexpr float kWheelY = -0.74f;         // m, wheel objects
constexpr float kRadius = 0.50f;          // m
constexpr float kWheelWidth = 0.32f;      // m
constexpr float kTrack = 1.90f;           // m
constexpr float kTravel = 0.25f;          // m
constexpr float kTarget = 0.5f;
constexpr float kFrequency = 8.5f;        // rad/s
constexpr float kDamping = 0.30f;
constexpr std::array<float, 2> kAxleZ = {-6.90f, -7.90f};
constexpr float kStandZ = -1.70f;         // m, the landing legs
constexpr float kStandFoot = -1.20f;      // m: a hand over the road while coupled
const Vector3 kCenterOfMass{0.0f, 0.80f, -5.5f};

void AddBoxCollider(Transform* parent, const char* name, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* box = go->AddComponent<BoxCollider>();
    box->center = center;
    box->size = size;
    // Rubber feet on the stand: a parked trailer must not slide (the body takes one friction for
    // all its colliders).
    box->material.dynamicFriction = 1.0f;
}

// The box behind the truck's tail, the nose above the truck's deck (high enough to clear it when
// the trailer pitches over a bump) and the stand the trailer rests on when parked.
void AddColliders(Transform* root) {
    Transform* c = GameObject::Create("Collider", root)->transform();
    const float boxFront = -1.25f;
    AddBoxCollider(c, "Box", {0.0f, kFloor + kHeight * 0.5f, (boxFront + kRear) * 0.5f}, {kWidth, kHeight, boxFront - kRear});
    const float noseBottom = 1.0f;
    AddBoxCollider(c, "Nose", {0.0f, (noseBottom + kFloor + kHeight) * 0.5f, (kFront + boxFront) * 0.5f},
                   {kWidth, kFloor + kHeight - noseBottom, kFront - boxFront});
    AddBoxCollider(c, "Stand", {0.0f, kStandFoot * 0.5f, kStandZ}, {1.9f, -kStandFoot, 0.25f});
}

void AddBody(Transform* root) {
    Transform* body = GameObject::Create("Body", root)->transform();
    const auto panel = Paint(Color::FromHex("#E8E4DA"));
    const auto stripe = Paint(Color::FromHex("#C9694A"));
    const auto dark = Matte(Color::FromHex("#3A3D42"), 0.3f);
    const auto steel = Matte(Color::FromHex("#8C9096"), 0.6f);
    const float length = kFront - kRear, midZ = (kFront + kRear) * 0.5f;
    AddPart(body, "Box", Primitives::BevelledBox({kWidth, kHeight, length}, 0.05f), panel,
            {0.0f, kFloor + kHeight * 0.5f, midZ});
    for (float side : {-1.0f, 1.0f})
        AddBox(body, side < 0 ? "Stripe Left" : "Stripe Right", {0.02f, 0.32f, length - 0.6f}, stripe,
               {side * (kWidth * 0.5f + 0.005f), kFloor + 0.55f, midZ});
    AddBox(body, "Rails", {1.0f, 0.22f, length - 1.6f}, dark, {0.0f, kFloor - 0.11f, midZ - 0.6f});
    AddBox(body, "Kingpin Plate", {1.2f, 0.05f, 1.2f}, dark, {0.0f, kFloor - 0.03f, 0.0f});
    AddBox(body, "Bumper", {kWidth - 0.3f, 0.14f, 0.12f}, dark, {0.0f, kWheelY - 0.05f, kRear + 0.25f});
    for (float side : {-1.0f, 1.0f}) {
        AddBox(body, "Tail Lamp", {0.30f, 0.12f, 0.04f}, Lamp(Color::FromHex("#E0302A"), 0.6f),
               {side * 0.85f, kWheelY + 0.2f, kRear - 0.02f});
        AddBox(body, "Leg", {0.12f, -kStandFoot, 0.12f}, steel, {side * 0.85f, kStandFoot * 0.5f, kStandZ});
        AddBox(body, "Foot", {0.30f, 0.05f, 0.30f}, dark, {side * 0.85f, kStandFoot + 0.025f, kStandZ});
        AddBox(body, "Mud Flap", {0.50f, 0.50f, 0.03f}, dark, {side * kTrack * 0.5f, kWheelY - 0.2f, kAxleZ[1] - 0.75f});
    }
    AddBox(body, "Stand Brace", {1.6f, 0.08f, 0.08f}, steel, {0.0f, kStandFoot * 0.5f, kStandZ});
}

std::vector<WheelAlignment*> AddWheels(Transform* root) {
    Transform* wheels = GameObject::Create("Wheels", root)->transform();
    Transform* meshes = GameObject::Create("Wheels Mesh", root)->transform();
    const float restDrop = kTravel * (1.0f - kTarget);
    // The kingpin carries part of the weight, the axles the rest. The wheel model shares the whole
    // mass among the wheels it knows of; the rest point of each spring is moved by the difference,
    // so the trailer still stands level at half travel.
    const float axleZ = (kAxleZ[0] + kAxleZ[1]) * 0.5f;
    const float perWheel = kMass * (kCenterOfMass.z / axleZ) / 4.0f;  // kg
    std::vector<Vector3> offsets;
    for (float z : kAxleZ)
        for (float x : {-0.5f * kTrack, 0.5f * kTrack}) offsets.push_back(Vector3{x, kWheelY, z} - kCenterOfMass);
    const std::vector<float> modelShare = ComputeSprungMasses(offsets, kMass);
    const float spring = perWheel * kFrequency * kFrequency;  // N/m
    std::vector<WheelAlignment*> out;
    for (size_t axle = 0; axle < kAxleZ.size(); ++axle)
        for (int side = 0; side < 2; ++side) {
            const bool left = side == 0;
            const std::string tag = std::to_string(axle + 1) + (left ? "L" : "R");
            const Vector3 at{(left ? -0.5f : 0.5f) * kTrack, kWheelY, kAxleZ[axle]};
            GameObject* go = GameObject::Create("Wheel " + tag, wheels);
            go->transform()->SetLocalPosition(at);
            auto* c = go->AddComponent<WheelCollider>();
            c->radius = kRadius;
            c->suspensionDistance = kTravel;
            const float extra = (modelShare[out.size()] - perWheel) * 9.81f / spring;  // m
            c->suspensionSpring.spring = spring;
            c->suspensionSpring.damper = 2.0f * kDamping * std::sqrt(spring * perWheel);
            c->suspensionSpring.targetPosition = std::clamp(kTarget + extra / kTravel, 0.0f, 1.0f);
            c->forceAppPointDistance = kCenterOfMass.y - kWheelY + kRadius - 0.25f;
            GameObject* holder = GameObject::Create("WheelMesh" + tag, meshes);
            holder->transform()->SetLocalPosition(at + Vector3{0.0f, -restDrop, 0.0f});
            AddWheelModel(holder->transform(), "Wheel" + tag, 3, kRadius, kWheelWidth, left);
            auto* w = go->AddComponent<WheelAlignment>();
            w->isLeftWheel = left;
            w->wheelCollider = c;
            w->wheelTransform = holder->transform();
            out.push_back(w);
        }
    return out;
}

}  // namespace

GameObject* BuildHaulerTrailer(GameObject& root) {
    root.tag = "Trailer";
    Transform* t = root.transform();
    auto* body = root.AddComponent<Rigidbody>();
    body->mass = kMass;
    body->drag = 0.05f;
    body->angularDrag = 1.0f;
    AddColliders(t);
    AddBody(t);
    GameObject* com = GameObject::Create("Center of Mass", t);
    com->transform()->SetLocalPosition(kCenterOfMass);
    const std::vector<WheelAlignment*> wheels = AddWheels(t);
    auto* trailer = root.AddComponent<TrailerTruck>();
    for (WheelAlignment* w : wheels) trailer->wheelColliders.emplace_back(w);
    trailer->antiRoll = 10000.0f;
    trailer->centerOfMass = com->transform();
    return &root;
}

void RegisterTrailers() {
    Templates::Register(kHaulerTrailerTemplate, [](GameObject& root) { BuildHaulerTrailer(root); });
}

}  // namespace dravenna
