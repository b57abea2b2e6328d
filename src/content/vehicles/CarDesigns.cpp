/*
 * Returns eight cars as plain data, one function per car, each building a fresh CarDesign by value
 * with no state shared between calls. A member a row leaves out takes its default from the struct,
 * so changing a default there also changes the cars that rely on it. C++ requires designated
 * initialisers to follow declaration order, so a field added to a row must go in its declared
 * place. Several figures depend on each other without anything enforcing it: trims are placed by
 * hand against the body's width and outline, and the garage figures repeat the tuning in another
 * form.
 */
#include "content/vehicles/CarDesigns.h"

namespace dravenna::cardesigns {
using namespace vorin;
using Drive = VehicleController::DriveType;
using Handling = VehicleController::ControllerType;
using Finish = CarTrim::Finish;

namespace {

// Builds one trim from positional arguments so that a design can list its trims one per line. Size
// and position are both Vector3, so swapping them still compiles and gives a wrongly shaped box in
// the wrong place. Positions are box centres: a vent 0.03 m thick at x = 0.90 on a body 1.80 m
// wide spans 0.885 to 0.915, half sunk into the side at 0.90. The name must not be null, because
// it is assigned to a std::string.
CarTrim T(const char* name, Vector3 size, Vector3 position, Finish finish, bool mirrored = false, Vector3 euler = {}) {
    CarTrim t;
    t.name = name;
    t.size = size;
    t.position = position;
    t.finish = finish;
    // Set this only for trims off the centre line. One at x = 0 would get its twin in exactly the
    // same place.
    t.mirrored = mirrored;
    // In degrees. The default of zero keeps the box square to the body's axes, which suits most
    // trims here.
    t.eulerAngles = euler;
    return t;
}

}  // namespace

// The baseline car: its wheels are an empty initialiser and its tuning is left out, so both come
// entirely from the struct defaults. Editing those defaults retunes this car directly. It is also
// the only design that draws its own side windows; the others leave the list empty and get the
// cabin outline inset by windowInset.
CarDesign StarterHatch() {
    // The garage figures must follow the defaults it drives with: 2500 torque matches the default
    // engineTorque, and the default maxSpeed of 180 plus the controller's 10 gives 190, of which
    // the 165 shown is about 0.87. The other designs keep the same ratio. The windscreen base at y
    // = 0.50 lies 0.03 m under the bonnet's 0.53 at the same z, so the cabin starts inside the
    // body and leaves no gap. Default wheels rest the origin at 0.31 + 0.20 * 0.5 = 0.41 m above
    // the ground.
    return {
        .name = "Starter Hatch",
        .kind = "Hatchback",
        .mass = 1200.0f,
        .centerOfMass = {0.0f, 0.0f, 0.05f},  // low and a touch forward: the engine is in front
        .body =
            {
                .profile = {{1.80f, -0.14f}, {1.90f, -0.08f}, {1.94f, 0.18f}, {1.86f, 0.40f}, {1.55f, 0.48f}, {0.95f, 0.53f},
                            {-1.60f, 0.56f}, {-1.84f, 0.50f}, {-1.88f, 0.20f}, {-1.84f, -0.10f}, {-1.70f, -0.16f}},
                .width = 1.70f,
                .cabin = {{0.95f, 0.50f}, {0.25f, 0.98f}, {-1.30f, 1.02f}, {-1.72f, 0.54f}},
                .cabinWidth = 1.40f,
                .sideWindows = {{0.84f, 0.57f}, {0.28f, 0.93f}, {-1.24f, 0.96f}, {-1.60f, 0.59f}},
                .hoodY = 0.53f,
                .hoodFrontZ = 1.55f,
                .deckY = 1.02f,  // a hatch carries its spoiler at the back of the roof
                .deckZ = -1.26f,
                .frontZ = 1.90f,
                .rearZ = -1.86f,
                .exhaust = {-0.45f, -0.12f, -1.90f},
            },
        .wheels = {},
        .display =
            {
                .topSpeed = 165.0f,
                .torque = 2500.0f,
                .suspDistance = 0.0f,
                .suspAngle = 0.0f,
                .suspDamper = 0.0f,
                .wheelScale = 1.0f,
                .wheelCamber = 0.0f,
            },
        .engineSound = "Inline4",
        .paint = Color::FromHex("#E8A33D"),  // warm saffron
    };
}

// A low coupe with six gears and rear-wheel drive, the latter by default. The seat is low because
// the roof is: the cockpit eye sits 0.53 m above the cushion centre, so 0.20 + 0.53 = 0.73, about
// 0.11 m under the roof line there. Raise the seat or lower the cabin outline only with that
// margin in mind.
CarDesign KestrelGT() {
    // Tyres reach (1.54 + 0.24) / 2 = 0.89 m from the centre line, just inside the body side at
    // 0.90, so a wider track or tyre needs a wider body. The splitter is 0.18 m deep and centred
    // at z = 2.06, which puts its front edge at 2.15, level with the foremost point of the
    // profile; move it whenever the nose changes. The shown top speed of 178 comes from 195 + 10 =
    // 205 at the usual 0.87.
    return {
        .name = "Kestrel GT",
        .kind = "Coupe",
        .mass = 1300.0f,
        .centerOfMass = {0.0f, -0.02f, 0.0f},
        .body =
            {
                .profile = {{2.04f, -0.17f}, {2.15f, 0.02f}, {2.12f, 0.20f}, {1.90f, 0.31f}, {0.85f, 0.42f},
                            {-1.50f, 0.47f}, {-2.04f, 0.45f}, {-2.12f, 0.26f}, {-2.10f, -0.06f}, {-1.95f, -0.18f}},
                .width = 1.80f,
                .floorY = -0.18f,
                .cabin = {{0.85f, 0.40f}, {0.05f, 0.83f}, {-0.55f, 0.85f}, {-1.75f, 0.46f}},
                .cabinWidth = 1.36f,
                .hoodY = 0.42f,
                .hoodFrontZ = 1.90f,
                .deckY = 0.46f,
                .deckZ = -1.90f,
                .bumperY = -0.06f,
                .bumperHeight = 0.18f,
                .frontZ = 2.13f,
                .rearZ = -2.09f,
                .headlamp = {0.62f, 0.20f, 0.40f},
                .taillamp = {0.64f, 0.35f, 0.42f},
                .lampHeight = 0.07f,
                .tailHeight = 0.07f,
                .exhaust = {-0.42f, -0.13f, -2.12f},
                .twinExhaust = true,
                .driverSeat = {-0.38f, 0.20f, -0.42f},
                .followHeight = 0.5f,
            },
        .trims = {T("Side Vent", {0.03f, 0.10f, 0.36f}, {0.90f, 0.22f, 0.55f}, Finish::Black, true),
                  T("Front Splitter", {1.70f, 0.03f, 0.18f}, {0.0f, -0.16f, 2.06f}, Finish::Black)},
        .wheels =
            {
                .radius = 0.32f,
                .width = 0.24f,
                .track = 1.54f,
                .frontAxleZ = 1.32f,
                .rearAxleZ = -1.30f,
                .travel = 0.16f,
                .targetPosition = 0.5f,
                .naturalFrequency = 10.6f,
                .dampingRatio = 0.24f,
                .defaultModel = 2,
            },
        .tuning =
            {
                .totalGears = 6,
                .engineTorque = 2800.0f,
                .maxSpeed = 195.0f,
                .minPitchSound = 0.55f,
                .maxPitchSound = 1.65f,
            },
        .display =
            {
                .topSpeed = 178.0f,
                .torque = 2800.0f,
                .suspDistance = -0.05f,
                .suspAngle = 0.0f,
                .suspDamper = 0.2f,
                .wheelScale = 1.0f,
                .wheelCamber = 0.0f,
            },
        .engineSound = "V6",
        .paint = Color::FromHex("#D7263D"),  // crimson
    };
}

// The only design that uses the Drift controller, so changes to that handling mode show up on this
// car alone. Its drive type is still the rear-wheel default. The centre of mass is written out as
// zero because leaving it out would move it 0.05 m forward.
CarDesign SolanoCoupe() {
    // The door seam is a thin box rather than a cut in the body: at x = 0.885 and 0.02 m thick it
    // spans 0.875 to 0.895, so it stands 0.015 m proud of the side at 0.88. If it lay fully inside
    // the body it would not be seen. The spoiler point at z = -1.82 lies on the flat tail, where
    // the profile stays at y = 0.51 from -1.40 back to -1.96; keep deckY equal to that height.
    return {
        .name = "Solano Coupe",
        .kind = "Coupe",
        .mass = 1250.0f,
        .centerOfMass = {0.0f, 0.0f, 0.0f},
        .body =
            {
                .profile = {{1.92f, -0.15f}, {2.03f, 0.06f}, {2.00f, 0.30f}, {1.70f, 0.41f}, {0.80f, 0.47f},
                            {-1.40f, 0.51f}, {-1.96f, 0.51f}, {-2.02f, 0.28f}, {-2.00f, -0.06f}, {-1.86f, -0.16f}},
                .width = 1.76f,
                .cabin = {{0.80f, 0.45f}, {0.05f, 0.87f}, {-0.78f, 0.89f}, {-1.42f, 0.51f}},
                .cabinWidth = 1.38f,
                .hoodY = 0.47f,
                .hoodFrontZ = 1.70f,
                .deckY = 0.51f,
                .deckZ = -1.82f,
                .frontZ = 2.02f,
                .rearZ = -2.00f,
                .headlamp = {0.60f, 0.28f, 0.36f},
                .taillamp = {0.62f, 0.38f, 0.40f},
                .lampHeight = 0.10f,
                .tailHeight = 0.10f,
                .exhaust = {-0.50f, -0.12f, -2.02f},
                .driverSeat = {-0.37f, 0.24f, -0.32f},
                .followHeight = 0.55f,
            },
        .trims = {T("Door Seam", {0.02f, 0.40f, 0.02f}, {0.885f, 0.22f, -0.80f}, Finish::Black, true)},
        .wheels =
            {
                .radius = 0.31f,
                .width = 0.22f,
                .track = 1.50f,
                .frontAxleZ = 1.25f,
                .rearAxleZ = -1.28f,
                .travel = 0.18f,
                .targetPosition = 0.5f,
                .naturalFrequency = 10.3f,
                .dampingRatio = 0.22f,
                .defaultModel = 1,
            },
        .tuning =
            {
                .totalGears = 6,
                .engineTorque = 2650.0f,
                .maxSpeed = 190.0f,
                .controllerType = Handling::Drift,
                .minPitchSound = 0.6f,
                .maxPitchSound = 1.8f,
            },
        .display =
            {
                .topSpeed = 174.0f,
                .torque = 2650.0f,
                .suspDistance = 0.0f,
                .suspAngle = 0.0f,
                .suspDamper = 0.0f,
                .wheelScale = 1.0f,
                .wheelCamber = 2.0f,
            },
        .engineSound = "Inline4",
        .paint = Color::FromHex("#16A3A3"),  // teal
    };
}

// A heavy rear-wheel-drive car that keeps the default five gears and gets its character from
// torque and a longer body. Steering is cut to 36 degrees at standstill, while the lock at speed
// stays at the default 10. Bumpers are chrome, and the twin exhaust mirrors the left tip to x =
// 0.62.
CarDesign BrawlerV8() {
    // Mirroring turns one stripe into a pair: each is 0.16 m wide and centred at x = 0.14, so it
    // covers 0.06 to 0.22 and leaves a 0.12 m strip of paint down the middle. The deck stripe
    // spans y = 0.589 to 0.601 over a tail at 0.59; its slight overlap avoids coplanar faces,
    // which would flicker. The wide tail lamps run from x = 0.16 to 0.88, within the 0.97 half
    // width.
    return {
        .name = "Brawler V8",
        .kind = "Muscle",
        .mass = 1600.0f,
        .centerOfMass = {0.0f, 0.02f, 0.15f},  // a big iron V8 up front
        .body =
            {
                .profile = {{2.25f, -0.14f}, {2.36f, 0.08f}, {2.35f, 0.40f}, {2.18f, 0.51f}, {0.50f, 0.57f},
                            {-1.55f, 0.59f}, {-2.10f, 0.59f}, {-2.16f, 0.30f}, {-2.14f, -0.06f}, {-2.00f, -0.16f}},
                .width = 1.94f,
                .cabin = {{0.50f, 0.55f}, {-0.18f, 0.98f}, {-0.98f, 0.99f}, {-1.58f, 0.59f}},
                .cabinWidth = 1.50f,
                .hoodY = 0.57f,
                .hoodFrontZ = 2.15f,
                .deckY = 0.59f,
                .deckZ = -1.95f,
                .bumperY = 0.0f,
                .bumperHeight = 0.18f,
                .frontZ = 2.35f,
                .rearZ = -2.15f,
                .headlamp = {0.70f, 0.33f, 0.24f},
                .taillamp = {0.52f, 0.42f, 0.72f},
                .lampHeight = 0.16f,
                .tailHeight = 0.09f,
                .chromeBumpers = true,
                .exhaust = {-0.62f, -0.12f, -2.18f},
                .twinExhaust = true,
                .driverSeat = {-0.40f, 0.30f, -0.55f},
                .followHeight = 0.65f,
            },
        .trims = {T("Hood Stripe", {0.16f, 0.012f, 1.62f}, {0.14f, 0.585f, 1.32f}, Finish::Black, true),
                  T("Deck Stripe", {0.16f, 0.012f, 0.50f}, {0.14f, 0.595f, -1.85f}, Finish::Black, true),
                  T("Side Scoop", {0.05f, 0.14f, 0.40f}, {0.975f, 0.30f, -0.95f}, Finish::Black, true)},
        .wheels =
            {
                .radius = 0.34f,
                .width = 0.28f,
                .track = 1.62f,
                .frontAxleZ = 1.45f,
                .rearAxleZ = -1.35f,
                .travel = 0.20f,
                .targetPosition = 0.5f,
                .naturalFrequency = 9.8f,
                .dampingRatio = 0.22f,
                .defaultModel = 4,
            },
        .tuning =
            {
                .steeringAngle = 36.0f,
                .engineTorque = 3600.0f,
                .brakeTorque = 4400.0f,
                .maxSpeed = 205.0f,
                .minPitchSound = 0.45f,
                .maxPitchSound = 1.35f,
            },
        .display =
            {
                .topSpeed = 187.0f,
                .torque = 3600.0f,
                .suspDistance = 0.0f,
                .suspAngle = -0.5f,
                .suspDamper = -0.2f,
                .wheelScale = 1.0f,
                .wheelCamber = 0.0f,
            },
        .engineSound = "V8",
        .paint = Color::FromHex("#2E5BFF"),  // electric blue
    };
}

CarDesign Ridgeback() {
    // The flares belong to the wheels: they are centred on the axles at z = 1.42 and -1.40, and
    // their 0.95 m length covers the arch diameter of 2 * (0.40 + 0.06) = 0.92. Move or resize
    // them with the axles, radius or archGap. They also reach x = 0.985, past tyres that end at
    // 0.955 and so stand slightly outside the 0.95 body side. The side step, from z = -0.70 to
    // 0.70, stays clear of both arches, which begin at 0.96 and -0.94.
    return {
        .name = "Ridgeback",
        .kind = "SUV",
        .mass = 1900.0f,
        .centerOfMass = {0.0f, 0.08f, 0.05f},
        .body =
            {
                .profile = {{2.15f, -0.08f}, {2.28f, 0.15f}, {2.26f, 0.55f}, {2.00f, 0.72f}, {0.95f, 0.80f},
                            {-1.90f, 0.84f}, {-2.18f, 0.80f}, {-2.22f, 0.40f}, {-2.20f, 0.00f}, {-2.05f, -0.10f}},
                .width = 1.90f,
                .floorY = -0.10f,
                .archGap = 0.06f,
                .cabin = {{0.95f, 0.78f}, {0.22f, 1.36f}, {-1.95f, 1.40f}, {-2.14f, 0.82f}},
                .cabinWidth = 1.64f,
                .hoodY = 0.80f,
                .hoodFrontZ = 2.00f,
                .deckY = 1.40f,  // the spoiler sits over the tailgate at the back of the roof
                .deckZ = -1.92f,
                .bumperY = 0.02f,
                .bumperHeight = 0.26f,
                .frontZ = 2.26f,
                .rearZ = -2.21f,
                .headlamp = {0.66f, 0.54f, 0.38f},
                .taillamp = {0.80f, 0.62f, 0.16f},
                .lampHeight = 0.13f,
                .tailHeight = 0.30f,
                .exhaust = {-0.62f, -0.06f, -2.22f},
                .driverSeat = {-0.42f, 0.62f, -0.22f},
                .followHeight = 1.0f,
            },
        .trims = {T("Skid Plate", {1.20f, 0.06f, 0.40f}, {0.0f, -0.09f, 2.10f}, Finish::Chrome),
                  T("Front Flare", {0.05f, 0.10f, 0.95f}, {0.96f, 0.36f, 1.42f}, Finish::Black, true),
                  T("Rear Flare", {0.05f, 0.10f, 0.95f}, {0.96f, 0.36f, -1.40f}, Finish::Black, true),
                  T("Side Step", {0.16f, 0.05f, 1.40f}, {0.98f, -0.07f, 0.0f}, Finish::Black, true),
                  T("Spare Cover", {0.62f, 0.62f, 0.14f}, {0.0f, 0.56f, -2.30f}, Finish::Black)},
        .wheels =
            {
                .radius = 0.40f,
                .width = 0.27f,
                .track = 1.64f,
                .frontAxleZ = 1.42f,
                .rearAxleZ = -1.40f,
                .travel = 0.26f,
                .targetPosition = 0.5f,
                .naturalFrequency = 9.0f,
                .dampingRatio = 0.25f,
                .defaultModel = 4,
            },
        .tuning =
            {
                .totalGears = 6,
                .engineTorque = 3400.0f,
                .brakeTorque = 5200.0f,
                .maxSpeed = 170.0f,
                .chassisHorizontalLean = 4.0f,
                .driveType = Drive::FourWheelDrive,
                .minPitchSound = 0.5f,
                .maxPitchSound = 1.3f,
            },
        .display =
            {
                .topSpeed = 157.0f,
                .torque = 3400.0f,
                .suspDistance = 0.05f,
                .suspAngle = 0.0f,
                .suspDamper = -0.4f,
                .wheelScale = 1.0f,
                .wheelCamber = 0.0f,
            },
        .engineSound = "Diesel6",
        .paint = Color::FromHex("#A0522D"),  // copper
    };
}

// The fastest design, and the only one on the Simulator controller, combined with four-wheel
// drive. Short travel and a low floor leave 0.33 + 0.14 * 0.5 - 0.21 = 0.19 m under the body at
// rest, so a lower floorY or softer springs quickly use up the clearance.
CarDesign VantorRS() {
    // The side intake is the only trim here with a rotation, a yaw of -6 degrees on a mirrored
    // part, so check both sides after changing the angle. With the seat at y = 0.08 the cockpit
    // eye is at 0.61, about 0.13 m under the roof. The exhaust tips are only 0.32 m apart because
    // twinExhaust mirrors x = -0.16. The shown 218 is 0.87 of 240 + 10, rounded up.
    return {
        .name = "Vantor RS",
        .kind = "Supercar",
        .mass = 1350.0f,
        .centerOfMass = {0.0f, -0.06f, -0.20f},  // low, the engine behind the seats
        .body =
            {
                .profile = {{2.10f, -0.20f}, {2.22f, -0.09f}, {2.20f, 0.04f}, {1.60f, 0.21f}, {0.70f, 0.33f},
                            {-1.00f, 0.45f}, {-2.05f, 0.50f}, {-2.12f, 0.30f}, {-2.10f, -0.08f}, {-1.95f, -0.20f}},
                .width = 1.96f,
                .floorY = -0.21f,
                .archGap = 0.06f,
                .cabin = {{0.70f, 0.31f}, {-0.12f, 0.74f}, {-0.65f, 0.76f}, {-1.78f, 0.48f}},
                .cabinWidth = 1.42f,
                .windowInset = 0.06f,
                .hoodY = 0.33f,
                .hoodFrontZ = 1.60f,
                .deckY = 0.50f,
                .deckZ = -1.96f,
                .bumperY = -0.12f,
                .bumperHeight = 0.14f,
                .frontZ = 2.20f,
                .rearZ = -2.10f,
                .headlamp = {0.70f, 0.10f, 0.42f},
                .taillamp = {0.66f, 0.34f, 0.50f},
                .lampHeight = 0.05f,
                .tailHeight = 0.05f,
                .exhaust = {-0.16f, 0.02f, -2.13f},
                .twinExhaust = true,
                .driverSeat = {-0.36f, 0.08f, -0.30f},
                .followHeight = 0.45f,
            },
        .trims = {T("Side Intake", {0.06f, 0.22f, 0.70f}, {0.97f, 0.20f, -0.65f}, Finish::Black, true, {0, -6, 0}),
                  T("Front Splitter", {1.86f, 0.03f, 0.30f}, {0.0f, -0.20f, 2.08f}, Finish::Black),
                  T("Diffuser", {1.40f, 0.10f, 0.20f}, {0.0f, -0.15f, -2.06f}, Finish::Black),
                  T("Engine Vent", {0.90f, 0.02f, 0.50f}, {0.0f, 0.51f, -1.55f}, Finish::Black)},
        .wheels =
            {
                .radius = 0.33f,
                .width = 0.28f,
                .track = 1.66f,
                .frontAxleZ = 1.38f,
                .rearAxleZ = -1.30f,
                .travel = 0.14f,
                .targetPosition = 0.5f,
                .naturalFrequency = 11.5f,
                .dampingRatio = 0.25f,
                .defaultModel = 2,
            },
        .tuning =
            {
                .totalGears = 6,
                .engineTorque = 4200.0f,
                .brakeTorque = 5000.0f,
                .maxSpeed = 240.0f,
                .driveType = Drive::FourWheelDrive,
                .controllerType = Handling::Simulator,
                .minPitchSound = 0.6f,
                .maxPitchSound = 1.9f,
            },
        .display =
            {
                .topSpeed = 218.0f,
                .torque = 4200.0f,
                .suspDistance = -0.08f,
                .suspAngle = 0.0f,
                .suspDamper = 0.5f,
                .wheelScale = 1.0f,
                .wheelCamber = 1.0f,
            },
        .engineSound = "V8",
        .paint = Color::FromHex("#9ACD32"),  // lime
    };
}

// A sedan whose four doors exist only as trims laid over the same kind of shell as the two-door
// cars. Pillar, seams and handles therefore do not follow the body when its width, cabin or belt
// line changes, and have to be moved by hand.
CarDesign AuroraS() {
    // The pillar and the rear door seam share z = -0.40 so that they read as one line from the
    // roof down. The pillar uses the cabin's half width, 0.73, and spans x = 0.72 to 0.75; the
    // seams use the body's, 0.91, and stand 0.015 m proud. In height the pillar runs from 0.55 to
    // 0.97, between the belt line and the roof, which is at about 0.99 there.
    return {
        .name = "Aurora S",
        .kind = "Sports sedan",
        .mass = 1500.0f,
        .centerOfMass = {0.0f, 0.0f, 0.05f},
        .body =
            {
                .profile = {{2.20f, -0.14f}, {2.31f, 0.08f}, {2.28f, 0.34f}, {2.00f, 0.45f}, {0.95f, 0.52f},
                            {-1.55f, 0.56f}, {-2.24f, 0.56f}, {-2.30f, 0.32f}, {-2.28f, -0.04f}, {-2.12f, -0.15f}},
                .width = 1.82f,
                .cabin = {{0.95f, 0.50f}, {0.15f, 0.98f}, {-1.00f, 1.00f}, {-1.62f, 0.56f}},
                .cabinWidth = 1.46f,
                .hoodY = 0.52f,
                .hoodFrontZ = 2.00f,
                .deckY = 0.56f,
                .deckZ = -2.08f,
                .frontZ = 2.30f,
                .rearZ = -2.30f,
                .headlamp = {0.64f, 0.30f, 0.40f},
                .taillamp = {0.66f, 0.40f, 0.44f},
                .lampHeight = 0.09f,
                .tailHeight = 0.09f,
                .exhaust = {-0.55f, -0.12f, -2.32f},
                .twinExhaust = true,
                .driverSeat = {-0.38f, 0.30f, -0.05f},
                .followHeight = 0.6f,
            },
        // Four doors: a pillar in the side glass and the door seams below it.
        .trims = {T("Door Pillar", {0.03f, 0.42f, 0.09f}, {0.735f, 0.76f, -0.40f}, Finish::Black, true),
                  T("Front Door Seam", {0.02f, 0.50f, 0.02f}, {0.915f, 0.20f, 0.72f}, Finish::Black, true),
                  T("Rear Door Seam", {0.02f, 0.50f, 0.02f}, {0.915f, 0.20f, -0.40f}, Finish::Black, true),
                  T("Door Handle", {0.02f, 0.03f, 0.12f}, {0.915f, 0.42f, 0.30f}, Finish::Chrome, true),
                  T("Rear Handle", {0.02f, 0.03f, 0.12f}, {0.915f, 0.42f, -0.80f}, Finish::Chrome, true)},
        .wheels =
            {
                .radius = 0.32f,
                .width = 0.23f,
                .track = 1.56f,
                .frontAxleZ = 1.40f,
                .rearAxleZ = -1.42f,
                .travel = 0.18f,
                .targetPosition = 0.5f,
                .naturalFrequency = 10.0f,
                .dampingRatio = 0.24f,
                .defaultModel = 7,
            },
        .tuning =
            {
                .totalGears = 6,
                .engineTorque = 3200.0f,
                .brakeTorque = 4600.0f,
                .maxSpeed = 210.0f,
                .minPitchSound = 0.5f,
                .maxPitchSound = 1.45f,
            },
        .display =
            {
                .topSpeed = 191.0f,
                .torque = 3200.0f,
                .suspDistance = 0.0f,
                .suspAngle = 0.0f,
                .suspDamper = 0.0f,
                .wheelScale = 1.0f,
                .wheelCamber = 0.0f,
            },
        .engineSound = "V6",
        .paint = Color::FromHex("#6C4AB6"),  // purple
    };
}

CarDesign HaulerV8() {
    // The fifth wheel plate, 0.08 m thick at y = 0.68, rests on the deck at 0.64 and tops out at
    // 0.72; the hitch at 0.74 sits just above it at the same z. Move the two together. At z =
    // -1.45 the hitch is 0.10 m ahead of the rear axle, so the trailer's weight falls between the
    // axles. The bumper's top, 0.34 + 0.10 = 0.44, leaves 0.03 m below the tail lamps, which start
    // at 0.47. Mud flaps hang 0.20 m behind the rear tyres, at half the track.
    return {
        .name = "Hauler V8",
        .kind = "Truck",
        .mass = 3200.0f,
        .centerOfMass = {0.0f, 0.35f, 0.70f},  // engine and cab over the front axle
        .body =
            {
                // A long bonnet, the cab, then the bare chassis deck back to the tail.
                .profile = {{3.00f, 0.30f}, {3.12f, 0.45f}, {3.12f, 1.10f}, {2.96f, 1.22f}, {1.55f, 1.32f}, {1.45f, 1.50f},
                            {0.05f, 1.52f}, {0.00f, 0.64f}, {-2.35f, 0.64f}, {-2.45f, 0.50f}, {-2.42f, 0.30f}},
                .width = 2.10f,
                .bevel = 0.05f,
                .floorY = 0.30f,  // the frame rails ride above the wheel centres
                .archGap = 0.08f,
                .cabin = {{1.45f, 1.48f}, {1.22f, 2.30f}, {0.10f, 2.35f}, {0.02f, 1.50f}},
                .cabinWidth = 2.14f,
                .hoodY = 1.32f,
                .hoodFrontZ = 2.96f,
                .deckY = 2.35f,  // the cab's roof deflector
                .deckZ = 0.18f,
                .bumperY = 0.34f,  // low enough to leave the tail lamps on the frame's end clear
                .bumperHeight = 0.20f,
                .frontZ = 3.14f,
                .rearZ = -2.44f,
                .headlamp = {0.86f, 0.82f, 0.26f},
                .taillamp = {0.90f, 0.52f, 0.24f},
                .lampHeight = 0.18f,
                .tailHeight = 0.10f,
                .chromeBumpers = true,
                .exhaust = {-1.00f, 1.40f, 0.05f},
                .twinExhaust = true,
                .stackHeight = 1.30f,
                .driverSeat = {-0.52f, 1.32f, 0.55f},
                .followHeight = 1.6f,
            },
        .trims = {T("Big Grille", {1.10f, 0.62f, 0.05f}, {0.0f, 0.90f, 3.135f}, Finish::Chrome),
                  T("Sun Visor", {2.10f, 0.06f, 0.30f}, {0.0f, 2.33f, 1.30f}, Finish::Black),
                  T("Fuel Tank", {0.30f, 0.44f, 1.10f}, {1.12f, 0.56f, 0.95f}, Finish::Chrome, true),
                  T("Fifth Wheel", {1.00f, 0.08f, 1.00f}, {0.0f, 0.68f, -1.45f}, Finish::Black),
                  T("Mud Flap", {0.36f, 0.46f, 0.03f}, {0.95f, 0.16f, -2.25f}, Finish::Black, true),
                  T("Cab Step", {0.20f, 0.05f, 0.50f}, {1.10f, 0.34f, 0.80f}, Finish::Chrome, true)},
        .wheels =
            {
                .radius = 0.50f,
                .width = 0.32f,
                .track = 1.90f,
                .frontAxleZ = 2.35f,
                .rearAxleZ = -1.55f,
                .travel = 0.25f,
                .targetPosition = 0.5f,
                .naturalFrequency = 8.5f,
                .dampingRatio = 0.28f,
                .defaultModel = 3,
            },
        .tuning =
            {
                .steeringAngle = 34.0f,
                .steeringLock = 8.0f,
                .totalGears = 6,
                .engineTorque = 5200.0f,
                .brakeTorque = 9000.0f,
                .maxSpeed = 150.0f,
                .minPitchSound = 0.4f,
                .maxPitchSound = 1.2f,
            },
        .display =
            {
                .topSpeed = 139.0f,
                .torque = 5200.0f,
                .suspDistance = 0.0f,
                .suspAngle = 0.0f,
                .suspDamper = 0.3f,
                .wheelScale = 1.0f,
                .wheelCamber = 0.0f,
            },
        .engineSound = "V8",
        .paint = Color::FromHex("#EDE6D3"),  // cream
        .trailerSlot = true,
        .hitch = {0.0f, 0.74f, -1.45f},  // on the fifth wheel
    };
}

}  // namespace dravenna::cardesigns
