#include "content/vehicles/CarBuilder.h"

#include <string>

#include "content/garage/PaintPatterns.h"
#include "content/vehicles/CarAxles.h"
#include "content/vehicles/CarBody.h"
#include "content/vehicles/CarCockpit.h"
#include "content/vehicles/CarDamage.h"
#include "content/vehicles/CarDriver.h"
#include "content/vehicles/CarEffects.h"
#include "content/vehicles/CarLamps.h"
#include "content/vehicles/CarModParts.h"
#include "content/vehicles/CarParts.h"
#include "content/vehicles/CarWheels.h"
#include "content/vehicles/TrailerBuilder.h"
#include "content/vehicles/WheelModels.h"
#include "game/diagnostics/ProjectorSetup.h"
#include "game/garage/ModificationController.h"
#include "game/vehicle/TrailerHitch.h"
#include "game/vehicle/CockpitGauges.h"
#include "game/vehicle/StillPartsBatch.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/MeshCollider.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/Projector.h"

namespace dravenna {
using namespace vorin;

namespace {

GameObject* Child(Transform* parent, const char* name, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    return go;
}

// The lower body as a box and the cabin as a convex hull: the two objects other systems know
// the player's car by when it touches them.
void AddColliders(const CarDesign& design, Transform* car) {
    GameObject* collider = Child(car, "Collider");
    GameObject* boxObject = Child(collider->transform(), "Collision Box");
    auto* box = boxObject->AddComponent<BoxCollider>();
    const CarBodyDesign& b = design.body;
    // Up to just under the bonnet line; the cabin hull covers what is above.
    const float top = b.hoodY - 0.03f;
    // A tow truck's bare deck behind the cab is low, so a trailer's floor can swing over it: the
    // box then ends at the cab and the deck has a flat box of its own.
    const float boxRear = design.trailerSlot && !b.cabin.empty() ? b.cabin.back().x : b.rearZ;
    box->center = {0.0f, (b.floorY + top) * 0.5f, (b.frontZ + boxRear) * 0.5f};
    box->size = {b.width, top - b.floorY, b.frontZ - boxRear};
    if (boxRear != b.rearZ) {
        auto* deck = Child(collider->transform(), "Collision Deck")->AddComponent<BoxCollider>();
        const float deckTop = design.hitch.y - 0.08f;
        deck->center = {0.0f, (b.floorY + deckTop) * 0.5f, (boxRear + b.rearZ) * 0.5f};
        deck->size = {b.width, deckTop - b.floorY, boxRear - b.rearZ};
    }

    GameObject* meshObject = Child(collider->transform(), "Collision Mesh");
    auto* hull = meshObject->AddComponent<MeshCollider>();
    hull->convex = true;
    auto physicsMesh = std::make_shared<PhysicsMesh>();
    const auto cabin = Primitives::Extrude(b.cabin, b.cabinWidth - 0.04f, 0.0f);
    physicsMesh->vertices = cabin->vertices();
    for (int i : cabin->triangles()) physicsMesh->indices.push_back(static_cast<std::uint32_t>(i));
    hull->SetSharedMesh(physicsMesh);
}

// The neon glow thrown down onto the road from under the body.
GameObject* AddNeon(const CarDesign& design, Transform* car, std::vector<std::shared_ptr<Material>>& materials) {
    GameObject* substrate = Child(car, "Substrate", {0.0f, design.body.floorY, 0.0f});
    GameObject* mesh = Child(substrate->transform(), "Mesh",
                             {0.0f, 0.0f, (design.wheels.frontAxleZ + design.wheels.rearAxleZ) * 0.5f});
    // +Z of the projector points at the ground; its up runs along the car.
    mesh->transform()->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto glow = std::make_shared<Material>(Color::FromHex("#38B6FF"));
    glow->name = "Neon";
    glow->blend = BlendMode::Additive;
    // Neon "off": adds nothing to the road.
    auto off = std::make_shared<Material>(Color{0.0f, 0.0f, 0.0f, 1.0f});
    off->name = "Neon Off";
    off->blend = BlendMode::Additive;
    materials = {glow, off};
    auto* projector = mesh->AddComponent<Projector>();
    projector->material = off;
    const float length = design.body.frontZ - design.body.rearZ;
    projector->nearClipPlane = 0.0f;
    projector->farClipPlane = 1.5f;
    // The glow covers the car's length (the projector's up) and a little more than its width.
    auto* size = mesh->AddComponent<ProjectorSetup>();
    size->width = length;
    size->length = design.body.width + 0.6f;
    size->Update();  // sized before its first frame, so the garage's first picture has it right
    return mesh;
}

// Where the exhaust effects come out: behind a tail pipe, or straight up out of a stack.
CarEffectsLook ExhaustLook(const CarDesign& design) {
    CarEffectsLook look;
    look.engine = design.engineSound;
    if (design.body.stackHeight > 0.0f) {
        look.exhaustPosition = design.body.exhaust + Vector3{0.0f, design.body.stackHeight + 0.05f, 0.0f};
        look.exhaustRotation = Quaternion::Euler(-90.0f, 0.0f, 0.0f);  // +Z up
    } else {
        look.exhaustPosition = design.body.exhaust + Vector3{0.0f, 0.0f, -0.10f};
    }
    return look;
}

void ApplyTuning(const CarDesign& design, VehicleController& vc) {
    const CarTuning& t = design.tuning;
    vc.steeringAngle = t.steeringAngle;
    vc.steeringLock = t.steeringLock;
    vc.steeringSensitivity = t.steeringSensitivity;
    vc.totalGears = t.totalGears;
    vc.engineTorque = t.engineTorque;
    vc.brakeTorque = t.brakeTorque;
    vc.maxSpeed = t.maxSpeed;
    vc.maxReverseSpeed = t.maxReverseSpeed;
    vc.maxAngularVelocity = t.maxAngularVelocity;
    vc.chassisVerticalLean = t.chassisVerticalLean;
    vc.chassisHorizontalLean = t.chassisHorizontalLean;
    vc.driveType = t.driveType;
    vc.controllerType = t.controllerType;
    vc.setSuspDistance = false;
    vc.suspensionProfile = design.display.suspDamper;
    vc.stability = t.stability;
    vc.downForce = t.downForce;
    vc.forcePointShift = t.forcePointShift;
    vc.minPitchSound = t.minPitchSound;
    vc.maxPitchSound = t.maxPitchSound;
    vc.rateOfPitchChange = t.rateOfPitchChange;
}

ModificationController::ObjectList ChildrenOf(GameObject* parent) {
    ModificationController::ObjectList list;
    for (Transform* t : parent->transform()->children()) list.push_back(t->gameObject());
    return list;
}

void Append(ModificationController::ObjectList& to, const ModificationController::ObjectList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

GameObject* BuildCar(const CarDesign& design, GameObject& root) {
    root.tag = "Player";
    Transform* car = root.transform();

    auto* rigidbody = root.AddComponent<Rigidbody>();
    rigidbody->mass = design.mass;
    rigidbody->drag = 0.05f;
    rigidbody->angularDrag = 1.5f;
    rigidbody->interpolation = RigidbodyInterpolation::Interpolate;
    rigidbody->SetCenterOfMass(design.centerOfMass);
    AddColliders(design, car);
    Child(car, "Center of Mass", design.centerOfMass)->tag = "CenterofMass";

    // --- the body, on the leaning chassis -----------------------------------------------------
    const CarLook look = MakeCarLook(design);
    GameObject* joints = Child(car, "ConfigurableJoints");
    GameObject* chassis = Child(joints->transform(), "Chassis");
    chassis->tag = "Chassis";
    GameObject* vehicle = Child(chassis->transform(), "Vehicle");
    GameObject* carObject = Child(vehicle->transform(), "Car");
    const CarBodyParts body = BuildCarBody(design, carObject->transform(), look);
    const CarCockpitParts cockpit = BuildCarCockpit(design, body.body->transform(), look);
    // This car keeps its parts apart, so what is closed in the cabin skips the shadow pass
    // (a traffic car merges the same parts into a casting mesh of their finish: a draw less).
    for (const char* inside : {"Dashboard", "Seat Left", "Seat Right", "Steering Column"})
        if (Transform* part = body.body->transform()->Find(inside)) carparts::CastsNoShadow(part->gameObject());
    for (const char* glass : {"Glass 0", "Glass 1"})
        if (Transform* g = body.body->transform()->Find(glass)) g->gameObject()->layer = kVehicleGlassLayer;
    GameObject* driver = BuildCarDriver(design, body.body->transform());  // after the body: the hands find the wheel
    const CarModParts mods = BuildCarModParts(design, vehicle->transform(), look);
    GameObject* follow = Child(chassis->transform(), "Follow", {0.0f, design.body.followHeight, 0.0f});
    follow->tag = "Follow";
    // The cockpit camera's point sits at the driver's eyes on a pivot of its own, which takes the
    // body's roll without turning the car.
    // At the driver's eyes, looking a few degrees down the bonnet.
    GameObject* interiorPivot = Child(car, "Interior Pivot", design.body.driverSeat + kCockpitEye);
    interiorPivot->transform()->SetLocalEulerAngles({kCockpitEyePitch, 0.0f, 0.0f});
    Child(interiorPivot->transform(), "Interior")->tag = "Interior";

    // --- wheels, lamps, effects, neon ---------------------------------------------------------
    const CarAxleParts axles = BuildCarAxles(design, car);
    const std::vector<GameObject*> wheelModels = AddWheelModelSet(car, design.wheels.radius, design.wheels.width);
    const CarLampGroups lamps = BuildCarLamps(design, car);
    const CarEffectObjects effects = BuildCarEffects(ExhaustLook(design), car);
    std::vector<std::shared_ptr<Material>> neonMaterials;
    GameObject* neon = AddNeon(design, car, neonMaterials);
    GameObject* trailerSlot = design.trailerSlot ? Child(car, kTrailerSlotName, design.hitch) : nullptr;

    // --- the controller -----------------------------------------------------------------------
    auto* vc = root.AddComponent<VehicleController>();
    AttachWheelAlignments(*vc, axles.colliders, axles.meshHolders);
    vc->steeringWheel = body.steeringWheel;
    auto* gauges = root.AddComponent<CockpitGauges>();
    gauges->vehicle = vc;
    gauges->speedNeedle = cockpit.speedNeedle;
    gauges->revNeedle = cockpit.revNeedle;
    vc->chassis = chassis;
    ApplyTuning(design, *vc);
    AttachCarSounds(root, design.engineSound);
    vc->headLights = lamps.head;
    vc->brakeLights = lamps.brake;
    vc->reverseLights = lamps.reverse;
    vc->indicatorLights = lamps.indicators;
    vc->boostExhaustGas = effects.boostGas;
    vc->fireExhaustGas = effects.fireGas;
    vc->normalExhaustGas = effects.normalGas;
    vc->heavyExhaustGas = effects.heavyGas;
    vc->sparkParticleFX = effects.spark;
    vc->asphaltParticleFX = effects.asphaltSmoke;
    vc->grassParticleFX = effects.grassDirt;

    // --- the modification data ----------------------------------------------------------------
    auto* mc = root.AddComponent<ModificationController>();
    mc->allWheelColliders = {vc->allWheelColliders.begin(), vc->allWheelColliders.end()};
    mc->frontWheelColliders = {vc->frontWheelColliders.begin(), vc->frontWheelColliders.end()};
    mc->rearWheelColliders = {vc->rearWheelColliders.begin(), vc->rearWheelColliders.end()};
    mc->maxSpeed = design.display.topSpeed;
    mc->engineTorque = design.display.torque;
    mc->suspDistance = design.display.suspDistance;
    mc->suspAngle = design.display.suspAngle;
    mc->suspDamper = design.display.suspDamper;
    mc->wheelScale = design.display.wheelScale;
    mc->wheelCaster = design.display.wheelCamber;
    const auto hoods = ChildrenOf(mods.hoods), roofs = ChildrenOf(mods.roofs), spoilers = ChildrenOf(mods.spoilers);
    // Paint reaches the body and every variant; the colour lists the roofs before the hoods.
    mc->paintParts = {body.body};
    Append(mc->paintParts, hoods);
    Append(mc->paintParts, roofs);
    Append(mc->paintParts, spoilers);
    mc->colorParts = {body.body};
    Append(mc->colorParts, roofs);
    Append(mc->colorParts, hoods);
    Append(mc->colorParts, spoilers);
    for (GameObject* w : axles.wheelModels) mc->wheelParts.push_back(w);
    mc->spoilerParts = spoilers;
    mc->neonParts = {neon};
    mc->hoodParts = hoods;
    mc->roofParts = roofs;
    for (const char* glass : {"Glass 0", "Glass 1"})
        if (Transform* g = body.body->transform()->Find(glass)) mc->glassParts.push_back(g->gameObject());
    mc->chassisParts = {follow, vehicle, car->Find("Collider")->gameObject()};
    for (GameObject* m : wheelModels) mc->wheelModels.push_back(m);
    mc->neonMaterials = neonMaterials;
    for (const std::string& name : ModificationController::ModificationNames())
        mc->modificationData.push_back(name + " Vehicle ");
    mc->totalModificationData = static_cast<int>(mc->modificationData.size());
    mc->loadDefaultDatabase = kLoadDefaultDatabasePrefix;
    mc->bodyMaterial = body.body->GetComponent<MeshRenderer>();
    mc->paintTextures = PaintPatterns();
    const std::vector<PlainShape> plainShapes = AttachCarDamage(root);
    // The body's and the modifications' still parts draw merged per finish; what turns on its own (the wheel, the
    // needles, the driver) and the windows the garage tints keep their own draws.
    std::vector<Transform*> ownDraws = {cockpit.speedNeedle, cockpit.revNeedle};
    if (driver) ownDraws.push_back(driver->transform());
    for (const char* part : {"Steering Column", "Glass 0", "Glass 1"})
        if (Transform* t = body.body->transform()->Find(part)) ownDraws.push_back(t);
    // The batch sits on the object that holds both the body and the bonnet, roof and spoiler
    // variants, so the paint they share is one draw and the variants' panels are drawn uncut too.
    vehicle->AddComponent<StillPartsBatch>()->Collect(ownDraws, plainShapes);
    if (trailerSlot) {
        auto* hitch = root.AddComponent<TrailerHitch>();
        hitch->trailerTemplate = kHaulerTrailerTemplate;
        hitch->trailerSlot = trailerSlot->transform();
    }
    return &root;
}

}  // namespace dravenna
