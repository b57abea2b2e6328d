#include "content/vehicles/CarDesigns.h"

namespace dravenna::cardesigns {
using namespace vorin;
using Drive = VehicleController::DriveType;
using Handling = VehicleController::ControllerType;
using Finish = CarTrim::Finish;

namespace {

CarTrim T(const char* name, Vector3 size, Vector3 position, Finish finish, bool mirrored = false, Vector3 euler = {}) {
    CarTrim t;
    t.name = name;
    t.size = size;
    t.position = position;
    t.finish = finish;
    t.mirrored = mirrored;
    t.eulerAngles = euler;
    return t;
}

}  // namespace

CarDesign StarterHatch() {
    CarDesign s;
    s.name = "Starter Hatch";
    s.kind = "Hatchback";
    s.mass = 1200.0f;
    s.centerOfMass = {0.0f, 0.0f, 0.05f};  // low and a touch forward: the engine is in front
    CarBodyDesign& b = s.body;
    b.profile = {{1.80f, -0.14f}, {1.90f, -0.08f}, {1.94f, 0.18f}, {1.86f, 0.40f}, {1.55f, 0.48f}, {0.95f, 0.53f},
                 {-1.60f, 0.56f}, {-1.84f, 0.50f}, {-1.88f, 0.20f}, {-1.84f, -0.10f}, {-1.70f, -0.16f}};
    b.width = 1.70f;
    b.cabin = {{0.95f, 0.50f}, {0.25f, 0.98f}, {-1.30f, 1.02f}, {-1.72f, 0.54f}};
    b.cabinWidth = 1.40f;
    b.sideWindows = {{0.84f, 0.57f}, {0.28f, 0.93f}, {-1.24f, 0.96f}, {-1.60f, 0.59f}};
    b.hoodY = 0.53f;
    b.hoodFrontZ = 1.55f;
    b.deckY = 1.02f;  // a hatch carries its spoiler at the back of the roof
    b.deckZ = -1.26f;
    b.frontZ = 1.90f;
    b.rearZ = -1.86f;
    b.exhaust = {-0.45f, -0.12f, -1.90f};
    s.wheels = CarWheelDesign{};
    s.engineSound = "Inline4";
    s.paint = Color::FromHex("#E8A33D");  // warm saffron
    s.display = {165.0f, 2500.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    return s;
}

CarDesign KestrelGT() {
    CarDesign s;
    s.name = "Kestrel GT";
    s.kind = "Coupe";
    s.mass = 1300.0f;
    s.centerOfMass = {0.0f, -0.02f, 0.0f};
    CarBodyDesign& b = s.body;
    b.profile = {{2.04f, -0.17f}, {2.15f, 0.02f}, {2.12f, 0.20f}, {1.90f, 0.31f}, {0.85f, 0.42f},
                 {-1.50f, 0.47f}, {-2.04f, 0.45f}, {-2.12f, 0.26f}, {-2.10f, -0.06f}, {-1.95f, -0.18f}};
    b.width = 1.80f;
    b.floorY = -0.18f;
    b.cabin = {{0.85f, 0.40f}, {0.05f, 0.83f}, {-0.55f, 0.85f}, {-1.75f, 0.46f}};
    b.cabinWidth = 1.36f;
    b.hoodY = 0.42f;
    b.hoodFrontZ = 1.90f;
    b.deckY = 0.46f;
    b.deckZ = -1.90f;
    b.bumperY = -0.06f;
    b.bumperHeight = 0.18f;
    b.frontZ = 2.13f;
    b.rearZ = -2.09f;
    b.headlamp = {0.62f, 0.20f, 0.40f};
    b.lampHeight = 0.07f;
    b.taillamp = {0.64f, 0.35f, 0.42f};
    b.tailHeight = 0.07f;
    b.exhaust = {-0.42f, -0.13f, -2.12f};
    b.twinExhaust = true;
    b.driverSeat = {-0.38f, 0.20f, -0.42f};
    b.followHeight = 0.5f;
    s.trims = {T("Side Vent", {0.03f, 0.10f, 0.36f}, {0.90f, 0.22f, 0.55f}, Finish::Black, true),
               T("Front Splitter", {1.70f, 0.03f, 0.18f}, {0.0f, -0.16f, 2.06f}, Finish::Black)};
    s.wheels = {0.32f, 0.24f, 1.54f, 1.32f, -1.30f, 0.16f, 0.5f, 10.6f, 0.24f, 2};
    s.tuning.engineTorque = 2800.0f;
    s.tuning.maxSpeed = 195.0f;
    s.tuning.totalGears = 6;
    s.tuning.minPitchSound = 0.55f;
    s.tuning.maxPitchSound = 1.65f;
    s.engineSound = "V6";
    s.paint = Color::FromHex("#D7263D");  // crimson
    s.display = {178.0f, 2800.0f, -0.05f, 0.0f, 0.2f, 1.0f, 0.0f};
    return s;
}

CarDesign SolanoCoupe() {
    CarDesign s;
    s.name = "Solano Coupe";
    s.kind = "Coupe";
    s.mass = 1250.0f;
    s.centerOfMass = {0.0f, 0.0f, 0.0f};
    CarBodyDesign& b = s.body;
    b.profile = {{1.92f, -0.15f}, {2.03f, 0.06f}, {2.00f, 0.30f}, {1.70f, 0.41f}, {0.80f, 0.47f},
                 {-1.40f, 0.51f}, {-1.96f, 0.51f}, {-2.02f, 0.28f}, {-2.00f, -0.06f}, {-1.86f, -0.16f}};
    b.width = 1.76f;
    b.cabin = {{0.80f, 0.45f}, {0.05f, 0.87f}, {-0.78f, 0.89f}, {-1.42f, 0.51f}};
    b.cabinWidth = 1.38f;
    b.hoodY = 0.47f;
    b.hoodFrontZ = 1.70f;
    b.deckY = 0.51f;
    b.deckZ = -1.82f;
    b.frontZ = 2.02f;
    b.rearZ = -2.00f;
    b.headlamp = {0.60f, 0.28f, 0.36f};
    b.lampHeight = 0.10f;
    b.taillamp = {0.62f, 0.38f, 0.40f};
    b.tailHeight = 0.10f;
    b.exhaust = {-0.50f, -0.12f, -2.02f};
    b.driverSeat = {-0.37f, 0.24f, -0.32f};
    b.followHeight = 0.55f;
    s.trims = {T("Door Seam", {0.02f, 0.40f, 0.02f}, {0.885f, 0.22f, -0.80f}, Finish::Black, true)};
    s.wheels = {0.31f, 0.22f, 1.50f, 1.25f, -1.28f, 0.18f, 0.5f, 10.3f, 0.22f, 1};
    s.tuning.engineTorque = 2650.0f;
    s.tuning.maxSpeed = 190.0f;
    s.tuning.totalGears = 6;
    s.tuning.controllerType = Handling::Drift;
    s.tuning.minPitchSound = 0.6f;
    s.tuning.maxPitchSound = 1.8f;
    s.engineSound = "Inline4";
    s.paint = Color::FromHex("#16A3A3");  // teal
    s.display = {174.0f, 2650.0f, 0.0f, 0.0f, 0.0f, 1.0f, 2.0f};
    return s;
}

CarDesign BrawlerV8() {
    CarDesign s;
    s.name = "Brawler V8";
    s.kind = "Muscle";
    s.mass = 1600.0f;
    s.centerOfMass = {0.0f, 0.02f, 0.15f};  // a big iron V8 up front
    CarBodyDesign& b = s.body;
    b.profile = {{2.25f, -0.14f}, {2.36f, 0.08f}, {2.35f, 0.40f}, {2.18f, 0.51f}, {0.50f, 0.57f},
                 {-1.55f, 0.59f}, {-2.10f, 0.59f}, {-2.16f, 0.30f}, {-2.14f, -0.06f}, {-2.00f, -0.16f}};
    b.width = 1.94f;
    b.cabin = {{0.50f, 0.55f}, {-0.18f, 0.98f}, {-0.98f, 0.99f}, {-1.58f, 0.59f}};
    b.cabinWidth = 1.50f;
    b.hoodY = 0.57f;
    b.hoodFrontZ = 2.15f;
    b.deckY = 0.59f;
    b.deckZ = -1.95f;
    b.bumperY = 0.0f;
    b.bumperHeight = 0.18f;
    b.chromeBumpers = true;
    b.frontZ = 2.35f;
    b.rearZ = -2.15f;
    b.headlamp = {0.70f, 0.33f, 0.24f};
    b.lampHeight = 0.16f;
    b.taillamp = {0.52f, 0.42f, 0.72f};
    b.tailHeight = 0.09f;
    b.exhaust = {-0.62f, -0.12f, -2.18f};
    b.twinExhaust = true;
    b.driverSeat = {-0.40f, 0.30f, -0.55f};
    b.followHeight = 0.65f;
    s.trims = {T("Hood Stripe", {0.16f, 0.012f, 1.62f}, {0.14f, 0.585f, 1.32f}, Finish::Black, true),
               T("Deck Stripe", {0.16f, 0.012f, 0.50f}, {0.14f, 0.595f, -1.85f}, Finish::Black, true),
               T("Side Scoop", {0.05f, 0.14f, 0.40f}, {0.975f, 0.30f, -0.95f}, Finish::Black, true)};
    s.wheels = {0.34f, 0.28f, 1.62f, 1.45f, -1.35f, 0.20f, 0.5f, 9.8f, 0.22f, 4};
    s.tuning.engineTorque = 3600.0f;
    s.tuning.brakeTorque = 4400.0f;
    s.tuning.maxSpeed = 205.0f;
    s.tuning.steeringAngle = 36.0f;
    s.tuning.minPitchSound = 0.45f;
    s.tuning.maxPitchSound = 1.35f;
    s.engineSound = "V8";
    s.paint = Color::FromHex("#2E5BFF");  // electric blue
    s.display = {187.0f, 3600.0f, 0.0f, -0.5f, -0.2f, 1.0f, 0.0f};
    return s;
}

CarDesign Ridgeback() {
    CarDesign s;
    s.name = "Ridgeback";
    s.kind = "SUV";
    s.mass = 1900.0f;
    s.centerOfMass = {0.0f, 0.08f, 0.05f};
    CarBodyDesign& b = s.body;
    b.profile = {{2.15f, -0.08f}, {2.28f, 0.15f}, {2.26f, 0.55f}, {2.00f, 0.72f}, {0.95f, 0.80f},
                 {-1.90f, 0.84f}, {-2.18f, 0.80f}, {-2.22f, 0.40f}, {-2.20f, 0.00f}, {-2.05f, -0.10f}};
    b.width = 1.90f;
    b.floorY = -0.10f;
    b.archGap = 0.06f;
    b.cabin = {{0.95f, 0.78f}, {0.22f, 1.36f}, {-1.95f, 1.40f}, {-2.14f, 0.82f}};
    b.cabinWidth = 1.64f;
    b.hoodY = 0.80f;
    b.hoodFrontZ = 2.00f;
    b.deckY = 1.40f;  // the spoiler sits over the tailgate at the back of the roof
    b.deckZ = -1.92f;
    b.bumperY = 0.02f;
    b.bumperHeight = 0.26f;
    b.frontZ = 2.26f;
    b.rearZ = -2.21f;
    b.headlamp = {0.66f, 0.54f, 0.38f};
    b.lampHeight = 0.13f;
    b.taillamp = {0.80f, 0.62f, 0.16f};
    b.tailHeight = 0.30f;
    b.exhaust = {-0.62f, -0.06f, -2.22f};
    b.driverSeat = {-0.42f, 0.62f, -0.22f};
    b.followHeight = 1.0f;
    s.trims = {T("Skid Plate", {1.20f, 0.06f, 0.40f}, {0.0f, -0.09f, 2.10f}, Finish::Chrome),
               T("Front Flare", {0.05f, 0.10f, 0.95f}, {0.96f, 0.36f, 1.42f}, Finish::Black, true),
               T("Rear Flare", {0.05f, 0.10f, 0.95f}, {0.96f, 0.36f, -1.40f}, Finish::Black, true),
               T("Side Step", {0.16f, 0.05f, 1.40f}, {0.98f, -0.07f, 0.0f}, Finish::Black, true),
               T("Spare Cover", {0.62f, 0.62f, 0.14f}, {0.0f, 0.56f, -2.30f}, Finish::Black)};
    s.wheels = {0.40f, 0.27f, 1.64f, 1.42f, -1.40f, 0.26f, 0.5f, 9.0f, 0.25f, 4};
    s.tuning.engineTorque = 3400.0f;
    s.tuning.brakeTorque = 5200.0f;
    s.tuning.maxSpeed = 170.0f;
    s.tuning.totalGears = 6;
    s.tuning.driveType = Drive::FourWheelDrive;
    s.tuning.chassisHorizontalLean = 4.0f;
    s.tuning.minPitchSound = 0.5f;
    s.tuning.maxPitchSound = 1.3f;
    s.engineSound = "Diesel6";
    s.paint = Color::FromHex("#A0522D");  // copper
    s.display = {157.0f, 3400.0f, 0.05f, 0.0f, -0.4f, 1.0f, 0.0f};
    return s;
}

CarDesign VantorRS() {
    CarDesign s;
    s.name = "Vantor RS";
    s.kind = "Supercar";
    s.mass = 1350.0f;
    s.centerOfMass = {0.0f, -0.06f, -0.20f};  // low, the engine behind the seats
    CarBodyDesign& b = s.body;
    b.profile = {{2.10f, -0.20f}, {2.22f, -0.09f}, {2.20f, 0.04f}, {1.60f, 0.21f}, {0.70f, 0.33f},
                 {-1.00f, 0.45f}, {-2.05f, 0.50f}, {-2.12f, 0.30f}, {-2.10f, -0.08f}, {-1.95f, -0.20f}};
    b.width = 1.96f;
    b.floorY = -0.21f;
    b.archGap = 0.06f;
    b.cabin = {{0.70f, 0.31f}, {-0.12f, 0.74f}, {-0.65f, 0.76f}, {-1.78f, 0.48f}};
    b.cabinWidth = 1.42f;
    b.windowInset = 0.06f;
    b.hoodY = 0.33f;
    b.hoodFrontZ = 1.60f;
    b.deckY = 0.50f;
    b.deckZ = -1.96f;
    b.bumperY = -0.12f;
    b.bumperHeight = 0.14f;
    b.frontZ = 2.20f;
    b.rearZ = -2.10f;
    b.headlamp = {0.70f, 0.10f, 0.42f};
    b.lampHeight = 0.05f;
    b.taillamp = {0.66f, 0.34f, 0.50f};
    b.tailHeight = 0.05f;
    b.exhaust = {-0.16f, 0.02f, -2.13f};
    b.twinExhaust = true;
    b.driverSeat = {-0.36f, 0.08f, -0.30f};
    b.followHeight = 0.45f;
    s.trims = {T("Side Intake", {0.06f, 0.22f, 0.70f}, {0.97f, 0.20f, -0.65f}, Finish::Black, true, {0, -6, 0}),
               T("Front Splitter", {1.86f, 0.03f, 0.30f}, {0.0f, -0.20f, 2.08f}, Finish::Black),
               T("Diffuser", {1.40f, 0.10f, 0.20f}, {0.0f, -0.15f, -2.06f}, Finish::Black),
               T("Engine Vent", {0.90f, 0.02f, 0.50f}, {0.0f, 0.51f, -1.55f}, Finish::Black)};
    s.wheels = {0.33f, 0.28f, 1.66f, 1.38f, -1.30f, 0.14f, 0.5f, 11.5f, 0.25f, 2};
    s.tuning.engineTorque = 4200.0f;
    s.tuning.brakeTorque = 5000.0f;
    s.tuning.maxSpeed = 240.0f;
    s.tuning.totalGears = 6;
    s.tuning.driveType = Drive::FourWheelDrive;
    s.tuning.controllerType = Handling::Simulator;
    s.tuning.minPitchSound = 0.6f;
    s.tuning.maxPitchSound = 1.9f;
    s.engineSound = "V8";
    s.paint = Color::FromHex("#9ACD32");  // lime
    s.display = {218.0f, 4200.0f, -0.08f, 0.0f, 0.5f, 1.0f, 1.0f};
    return s;
}

CarDesign AuroraS() {
    CarDesign s;
    s.name = "Aurora S";
    s.kind = "Sports sedan";
    s.mass = 1500.0f;
    s.centerOfMass = {0.0f, 0.0f, 0.05f};
    CarBodyDesign& b = s.body;
    b.profile = {{2.20f, -0.14f}, {2.31f, 0.08f}, {2.28f, 0.34f}, {2.00f, 0.45f}, {0.95f, 0.52f},
                 {-1.55f, 0.56f}, {-2.24f, 0.56f}, {-2.30f, 0.32f}, {-2.28f, -0.04f}, {-2.12f, -0.15f}};
    b.width = 1.82f;
    b.cabin = {{0.95f, 0.50f}, {0.15f, 0.98f}, {-1.00f, 1.00f}, {-1.62f, 0.56f}};
    b.cabinWidth = 1.46f;
    b.hoodY = 0.52f;
    b.hoodFrontZ = 2.00f;
    b.deckY = 0.56f;
    b.deckZ = -2.08f;
    b.frontZ = 2.30f;
    b.rearZ = -2.30f;
    b.headlamp = {0.64f, 0.30f, 0.40f};
    b.lampHeight = 0.09f;
    b.taillamp = {0.66f, 0.40f, 0.44f};
    b.tailHeight = 0.09f;
    b.exhaust = {-0.55f, -0.12f, -2.32f};
    b.twinExhaust = true;
    b.driverSeat = {-0.38f, 0.30f, -0.05f};
    b.followHeight = 0.6f;
    // Four doors: a pillar in the side glass and the door seams below it.
    s.trims = {T("Door Pillar", {0.03f, 0.42f, 0.09f}, {0.735f, 0.76f, -0.40f}, Finish::Black, true),
               T("Front Door Seam", {0.02f, 0.50f, 0.02f}, {0.915f, 0.20f, 0.72f}, Finish::Black, true),
               T("Rear Door Seam", {0.02f, 0.50f, 0.02f}, {0.915f, 0.20f, -0.40f}, Finish::Black, true),
               T("Door Handle", {0.02f, 0.03f, 0.12f}, {0.915f, 0.42f, 0.30f}, Finish::Chrome, true),
               T("Rear Handle", {0.02f, 0.03f, 0.12f}, {0.915f, 0.42f, -0.80f}, Finish::Chrome, true)};
    s.wheels = {0.32f, 0.23f, 1.56f, 1.40f, -1.42f, 0.18f, 0.5f, 10.0f, 0.24f, 7};
    s.tuning.engineTorque = 3200.0f;
    s.tuning.brakeTorque = 4600.0f;
    s.tuning.maxSpeed = 210.0f;
    s.tuning.totalGears = 6;
    s.tuning.minPitchSound = 0.5f;
    s.tuning.maxPitchSound = 1.45f;
    s.engineSound = "V6";
    s.paint = Color::FromHex("#6C4AB6");  // purple
    s.display = {191.0f, 3200.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    return s;
}

CarDesign HaulerV8() {
    CarDesign s;
    s.name = "Hauler V8";
    s.kind = "Truck";
    s.mass = 3200.0f;
    s.centerOfMass = {0.0f, 0.35f, 0.70f};  // engine and cab over the front axle
    CarBodyDesign& b = s.body;
    // A long bonnet, the cab, then the bare chassis deck back to the tail.
    b.profile = {{3.00f, 0.30f}, {3.12f, 0.45f}, {3.12f, 1.10f}, {2.96f, 1.22f}, {1.55f, 1.32f}, {1.45f, 1.50f},
                 {0.05f, 1.52f}, {0.00f, 0.64f}, {-2.35f, 0.64f}, {-2.45f, 0.50f}, {-2.42f, 0.30f}};
    b.width = 2.10f;
    b.bevel = 0.05f;
    b.floorY = 0.30f;  // the frame rails ride above the wheel centres
    b.archGap = 0.08f;
    b.cabin = {{1.45f, 1.48f}, {1.22f, 2.30f}, {0.10f, 2.35f}, {0.02f, 1.50f}};
    b.cabinWidth = 2.14f;
    b.hoodY = 1.32f;
    b.hoodFrontZ = 2.96f;
    b.deckY = 2.35f;  // the cab's roof deflector
    b.deckZ = 0.18f;
    b.bumperY = 0.34f;  // low enough to leave the tail lamps on the frame's end clear
    b.bumperHeight = 0.20f;
    b.chromeBumpers = true;
    b.frontZ = 3.14f;
    b.rearZ = -2.44f;
    b.headlamp = {0.86f, 0.82f, 0.26f};
    b.lampHeight = 0.18f;
    b.taillamp = {0.90f, 0.52f, 0.24f};
    b.tailHeight = 0.10f;
    b.exhaust = {-1.00f, 1.40f, 0.05f};
    b.twinExhaust = true;
    b.stackHeight = 1.30f;
    b.driverSeat = {-0.52f, 1.32f, 0.55f};
    b.followHeight = 1.6f;
    s.trims = {T("Big Grille", {1.10f, 0.62f, 0.05f}, {0.0f, 0.90f, 3.135f}, Finish::Chrome),
               T("Sun Visor", {2.10f, 0.06f, 0.30f}, {0.0f, 2.33f, 1.30f}, Finish::Black),
               T("Fuel Tank", {0.30f, 0.44f, 1.10f}, {1.12f, 0.56f, 0.95f}, Finish::Chrome, true),
               T("Fifth Wheel", {1.00f, 0.08f, 1.00f}, {0.0f, 0.68f, -1.45f}, Finish::Black),
               T("Mud Flap", {0.36f, 0.46f, 0.03f}, {0.95f, 0.16f, -2.25f}, Finish::Black, true),
               T("Cab Step", {0.20f, 0.05f, 0.50f}, {1.10f, 0.34f, 0.80f}, Finish::Chrome, true)};
    s.wheels = {0.50f, 0.32f, 1.90f, 2.35f, -1.55f, 0.25f, 0.5f, 8.5f, 0.28f, 3};
    s.tuning.engineTorque = 5200.0f;
    s.tuning.brakeTorque = 9000.0f;
    s.tuning.maxSpeed = 150.0f;
    s.tuning.totalGears = 6;
    s.tuning.steeringAngle = 34.0f;
    s.tuning.steeringLock = 8.0f;
    s.tuning.minPitchSound = 0.4f;
    s.tuning.maxPitchSound = 1.2f;
    s.engineSound = "V8";
    s.paint = Color::FromHex("#EDE6D3");  // cream
    s.display = {139.0f, 5200.0f, 0.0f, 0.0f, 0.3f, 1.0f, 0.0f};
    s.trailerSlot = true;
    s.hitch = {0.0f, 0.74f, -1.45f};  // on the fifth wheel
    return s;
}

}  // namespace dravenna::cardesigns
