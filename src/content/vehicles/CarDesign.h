#pragma once
// Everything that makes one catalogue car differ from another, as plain data: the side profiles
// its body is extruded from, where its wheels and lamps sit, its mass and its tuning. BuildCar
// turns a design into the full car hierarchy; Catalogue.cpp holds the designs. Each design is one
// designated-initialiser row in CarDesigns.cpp: every member has a default, so a row names only
// what differs, in declaration order.
//
// Car frame: origin at the wheel centres' top of travel, +Z forward, +X right, metres. Side
// profiles are (z, y) points.
#include <string>
#include <vector>

#include "game/vehicle/VehicleController.h"
#include "vorin/core/Color.h"
#include "vorin/core/Vector.h"

namespace dravenna {

// What the shape code needs to know about the car's outline (the modification parts fit to it).
struct CarBodyDesign {
    // Outline of the lower body from the front underside over the nose, bonnet, belt line and tail
    // down to the rear underside. The underside with both wheel arches is added by the builder.
    std::vector<vorin::Vector2> profile{};
    float width = 1.70f;       // m, across the body sides
    float bevel = 0.07f;       // m, cut off the outline at both sides
    float floorY = -0.16f;     // m, the underside between the arches
    float archGap = 0.08f;     // m, arch radius beyond the tyre
    // Cabin over the belt line: windscreen base, up to the roof, back to the rear window base.
    // The first edge is the windscreen and the last edge the rear window.
    std::vector<vorin::Vector2> cabin{};
    float cabinWidth = 1.40f;  // m
    std::vector<vorin::Vector2> sideWindows{};  // empty: the cabin outline inset by windowInset
    float windowInset = 0.07f;                // m
    float hoodY = 0.53f;       // m, bonnet top just ahead of the windscreen
    float hoodFrontZ = 1.55f;  // m, where the bonnet meets the nose
    float deckY = 0.56f;       // m, top of the tail where a spoiler stands
    float deckZ = -1.60f;      // m
    float bumperY = -0.02f;    // m, centre of the bumpers
    float bumperHeight = 0.22f;
    float frontZ = 1.90f;      // m, the front and rear faces, for bumpers, grille and lamps
    float rearZ = -1.86f;
    vorin::Vector3 headlamp{0.56f, 0.30f, 0.35f};  // x offset of each lamp, height, width
    vorin::Vector3 taillamp{0.62f, 0.34f, 0.31f};
    float lampHeight = 0.12f;  // m, head lamps
    float tailHeight = 0.12f;  // m, tail lamps
    bool chromeBumpers = false;
    vorin::Vector3 exhaust{-0.45f, -0.12f, -1.90f};  // the (left) tip
    bool twinExhaust = false;  // a second tip mirrored on the right
    float stackHeight = 0.0f;  // m: upright exhaust stacks of this height instead of a tail pipe
    vorin::Vector3 driverSeat{-0.36f, 0.35f, -0.25f};  // centre of the driver's seat cushion box
    float followHeight = 0.6f;  // m, the chase camera's follow point above the origin
};

// A box of extra shape that gives a body type its character (side intakes, fuel tanks, roof rails,
// a bull bar), in the body's frame.
struct CarTrim {
    enum class Finish { Paint, Dark, Chrome, Black };
    std::string name{};
    vorin::Vector3 size{};
    vorin::Vector3 position{};
    Finish finish = Finish::Dark;
    bool mirrored = false;  // another one at -x
    vorin::Vector3 eulerAngles{};  // deg
};

struct CarWheelDesign {
    float radius = 0.31f;       // m
    float width = 0.21f;        // m
    float track = 1.46f;        // m, between the left and right wheel centres
    float frontAxleZ = 1.20f;   // m
    float rearAxleZ = -1.24f;   // m
    float travel = 0.20f;       // m, suspension distance
    float targetPosition = 0.5f;     // rest compression, share of the travel
    float naturalFrequency = 10.1f;  // rad/s of the springs
    float dampingRatio = 0.22f;
    int defaultModel = 0;       // the rim the car leaves the factory with
};

struct CarTuning {
    float steeringAngle = 40.0f;       // deg at standstill
    float steeringLock = 10.0f;        // deg at speed
    float steeringSensitivity = 100.0f;
    int totalGears = 5;
    float engineTorque = 2500.0f;      // N m
    float brakeTorque = 4000.0f;       // N m
    float maxSpeed = 180.0f;           // speed units (the controller adds 10 at start)
    float maxReverseSpeed = 40.0f;     // speed units
    float maxAngularVelocity = 1.0f;   // rad/s
    float chassisVerticalLean = 2.0f;
    float chassisHorizontalLean = 3.0f;
    VehicleController::DriveType driveType = VehicleController::DriveType::RearWheelDrive;
    VehicleController::ControllerType controllerType = VehicleController::ControllerType::Default;
    float stability = 0.3f;
    float downForce = 15.0f;
    float forcePointShift = 0.25f;     // m
    float minPitchSound = 0.5f;
    float maxPitchSound = 1.5f;
    float rateOfPitchChange = 1.0f;
};

// What the garage shows and the defaults its sliders start from.
struct CarDisplay {
    float topSpeed = 200.0f;   // shown as "- 200 Mph"
    float torque = 3000.0f;    // shown as "- 3000 Torque"
    float suspDistance = 0.0f; // default ride height offset, m
    float suspAngle = 0.0f;    // default body pitch, deg
    float suspDamper = 0.0f;   // default suspension profile, -1..1
    float wheelScale = 1.0f;
    float wheelCamber = 0.0f;  // deg
};

struct CarDesign {
    std::string name{};      // the template name
    std::string kind{};      // "Hatchback", "Coupe", ... (for the reader; the body says it)
    float mass = 1200.0f;  // kg
    vorin::Vector3 centerOfMass{0.0f, 0.0f, 0.05f};  // m
    CarBodyDesign body{};
    std::vector<CarTrim> trims{};
    CarWheelDesign wheels{};
    CarTuning tuning{};
    CarDisplay display{};
    std::string engineSound = "Inline4";  // "Inline4", "V6", "V8" or "Diesel6"
    vorin::Color paint = vorin::Color::FromHex("#E8A33D");
    bool trailerSlot = false;  // a coupling point for a towed trailer
    vorin::Vector3 hitch{0.0f, 0.45f, -2.0f};  // m, where the trailer's kingpin sits
};

// Height of a car's origin above flat ground when it rests on its springs, m.
inline float RestHeight(const CarDesign& design) {
    return design.wheels.radius + design.wheels.travel * (1.0f - design.wheels.targetPosition);
}

}  // namespace dravenna
