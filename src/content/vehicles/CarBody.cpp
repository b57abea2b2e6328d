/*
 * Assembles the car's visible shell and cabin interior from the design's measurements. The
 * materials are made first and passed in, so parts of one finish share one material. The lower
 * body comes next, because the other parts hang from its transform and are placed in its space.
 * Side profiles are 2D points whose x runs along the car (z in 3D) and whose y is height. The
 * steering wheel's transform is handed back so that the controller can turn it.
 */
#include "content/vehicles/CarBody.h"

#include <algorithm>

#include "content/vehicles/CarParts.h"
#include "content/vehicles/CarProfiles.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
using namespace vorin;
using namespace carparts;

CarLook MakeCarLook(const CarDesign& design) {
    CarLook l;
    l.paint = Paint(design.paint);
    l.trim = Matte(Color::FromHex("#3B3F45"), 0.3f);
    l.glass = Glass();
    l.interior = Matte(Color::FromHex("#30343A"), 0.2f);
    l.chrome = Paint(Color::FromHex("#C9CED4"));
    l.chrome->metallic = 0.9f;
    l.black = Matte(Color::FromHex("#24272B"), 0.35f);
    // Lamp housings stay visible when the lamps are dark.
    l.headHousing = Matte(Color::FromHex("#D9DDE0"), 0.9f);
    l.tailHousing = Matte(Color::FromHex("#7A1F1F"), 0.8f);
    return l;
}

namespace {

std::shared_ptr<Material> FinishOf(const CarLook& look, CarTrim::Finish f) {
    switch (f) {
        case CarTrim::Finish::Paint: return look.paint;
        case CarTrim::Finish::Chrome: return look.chrome;
        case CarTrim::Finish::Black: return look.black;
        // Dark has no material of its own and falls through to the trim, as would a value outside
        // the enum.
        case CarTrim::Finish::Dark: break;
    }
    return look.trim;
}

void AddTrim(Transform* body, const CarDesign& design, const CarLook& look) {
    for (const CarTrim& t : design.trims) {
        const Quaternion rot = Quaternion::Euler(t.eulerAngles.x, t.eulerAngles.y, t.eulerAngles.z);
        AddPart(body, t.name, Primitives::BevelledBox(t.size, 0.015f), FinishOf(look, t.finish), t.position, rot);
        if (t.mirrored) {
            // A reflection across the car's centre plane keeps the pitch and flips yaw and roll: a
            // trim at x 0.8 with yaw 20 gets a twin at x -0.8 with yaw -20.
            const Quaternion mirrored = Quaternion::Euler(t.eulerAngles.x, -t.eulerAngles.y, -t.eulerAngles.z);
            AddPart(body, t.name, Primitives::BevelledBox(t.size, 0.015f), FinishOf(look, t.finish),
                    {-t.position.x, t.position.y, t.position.z}, mirrored);
        }
    }
}

// Dashboard, seats and the steering wheel. The column carries the tilt so the wheel itself turns
// about its own axis.
Transform* AddInterior(Transform* body, const CarDesign& design, const CarLook& look) {
    const Vector3 seat = design.body.driverSeat;
    // The dashboard and the wheel hang back from the windscreen base, whatever the seat says.
    const Vector2 screenBase = design.body.cabin.empty() ? Vector2{seat.z + 1.2f, seat.y + 0.15f} : design.body.cabin.front();
    // Half the 0.16 thickness is taken off, so the top face, not the centre, lands at the shared
    // height above the screen base. With the seat at z 0 and the base at 1.0, the depth is
    // min(0.91, 0.71) = 0.71. BuildCar looks up the dashboard, seats and steering column by name
    // under the body, so a rename has to be made there too.
    AddBox(body, "Dashboard", {design.body.cabinWidth - 0.10f, 0.16f, 0.30f}, look.interior,
           {0.0f, screenBase.y + kDashboardTopAboveScreenBase - 0.08f, std::min(seat.z + 0.91f, screenBase.x - 0.29f)});
    AddBox(body, "Seat Left", {0.46f, 0.50f, 0.50f}, look.interior, seat);
    AddBox(body, "Seat Right", {0.46f, 0.50f, 0.50f}, look.interior, {-seat.x, seat.y, seat.z});
    GameObject* column = GameObject::Create("Steering Column", body);
    // Within the seated driver's reach: the hands hold the rim with the elbows a little bent.
    column->transform()->SetLocalPosition({seat.x, seat.y + 0.27f, std::min(seat.z + 0.52f, screenBase.x - 0.50f)});
    column->transform()->SetLocalRotation(Quaternion::Euler(-25.0f, 0.0f, 0.0f));
    GameObject* wheel = GameObject::Create("Steering Wheel", column->transform());
    // The cylinder's axis is Y; the quarter turn lays it along Z, the axis the wheel spins about.
    AddPart(wheel->transform(), "Rim", Primitives::Cylinder(0.18f, 0.03f, 14, true), look.trim, {},
            Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // At 0.34 long, the spoke stays within the rim's 0.36 diameter.
    AddBox(wheel->transform(), "Spoke", {0.34f, 0.04f, 0.04f}, look.headHousing, {0.0f, 0.0f, -0.02f});
    return wheel->transform();
}

}  // namespace

CarBodyParts BuildCarBody(const CarDesign& design, Transform* car, const CarLook& look) {
    const CarBodyDesign& b = design.body;
    CarBodyParts parts;
    parts.body = AddPart(car, "Body", Primitives::Extrude(carprofiles::LowerBodyOutline(design), b.width, b.bevel),
                         look.paint, {});
    Transform* body = parts.body->transform();
    AddPart(body, "Cabin", Primitives::Extrude(b.cabin, b.cabinWidth, 0.06f), look.paint, {});
    // The side glass is 0.02 wider than the cabin, so it stands 0.01 proud of each side instead of
    // lying in the same plane as the paint.
    AddPart(body, "Glass 0", Primitives::Extrude(carprofiles::SideWindows(design), b.cabinWidth + 0.02f, 0.0f),
            look.glass, {});
    AddPart(body, "Glass 1", carprofiles::WindscreenAndRearWindow(design), look.glass, {});

    const float bumperWidth = b.width + 0.02f;
    const auto& bumper = b.chromeBumpers ? look.chrome : look.trim;
    AddBox(body, "Front Bumper", {bumperWidth, b.bumperHeight, 0.16f}, bumper, {0.0f, b.bumperY, b.frontZ});
    AddBox(body, "Rear Bumper", {bumperWidth, b.bumperHeight, 0.16f}, bumper, {0.0f, b.bumperY, b.rearZ});
    const float wheelbase = design.wheels.frontAxleZ - design.wheels.rearAxleZ;
    // The sill fills the gap between the wheel arches, with 0.04 to spare at each end. A wheelbase
    // of 2.6, a radius of 0.33 and an archGap of 0.05 give 2.6 - 0.76 - 0.08 = 1.76.
    const float sillLength = wheelbase - 2.0f * (design.wheels.radius + b.archGap) - 0.08f;
    // The midpoint of the axles need not be z 0, so the sill is centred on it.
    const float sillZ = (design.wheels.frontAxleZ + design.wheels.rearAxleZ) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        AddBox(body, side < 0 ? "Sill Left" : "Sill Right", {0.04f, 0.10f, sillLength}, look.trim,
               {side * (b.width * 0.5f + 0.01f), b.floorY + 0.06f, sillZ});
        // Mirrors stand on the belt line just behind the windscreen base.
        const Vector2 screenBase = b.cabin.empty() ? Vector2{0.9f, 0.5f} : b.cabin.front();
        AddBox(body, side < 0 ? "Mirror Left" : "Mirror Right", {0.16f, 0.09f, 0.11f}, look.paint,
               {side * (b.cabinWidth * 0.5f + 0.10f), screenBase.y + 0.10f, screenBase.x - 0.13f});
        // The lamp vectors hold a position in x and y, but their z is the lamp's width; the depth
        // position comes from frontZ or rearZ.
        AddBox(body, side < 0 ? "Headlight Left" : "Headlight Right", {b.headlamp.z - 0.01f, b.lampHeight - 0.01f, 0.06f},
               look.headHousing, {side * b.headlamp.x, b.headlamp.y, b.frontZ - 0.01f});
        AddBox(body, side < 0 ? "Taillight Left" : "Taillight Right", {b.taillamp.z - 0.01f, b.tailHeight + 0.01f, 0.05f},
               look.tailHousing, {side * b.taillamp.x, b.taillamp.y, b.rearZ - 0.005f});
    }
    // Centred 0.02 above the midpoint of lamp and bumper heights. With the lamps at x 0.6 it is
    // 0.75 wide and reaches 0.375 to each side, short of the lamp centres.
    AddBox(body, "Grille", {b.headlamp.x * 1.25f, 0.12f, 0.03f}, look.trim,
           {0.0f, (b.headlamp.y + b.bumperY) * 0.5f + 0.02f, b.frontZ + 0.035f});

    const auto tipMaterial = Matte(Color::FromHex("#8C9096"), 0.7f);
    for (int i = 0; i < (b.twinExhaust ? 2 : 1); ++i) {
        // The second pipe is the first one mirrored in x, so an exhaust at x 0.5 gets its twin at
        // -0.5.
        const Vector3 tip = i == 0 ? b.exhaust : Vector3{-b.exhaust.x, b.exhaust.y, b.exhaust.z};
        if (b.stackHeight > 0.0f) {
            // The cylinder is placed by its centre, so it is raised by half its height to stand on
            // the exhaust point. ExhaustLook in CarBuilder.cpp puts the smoke 0.05 above the
            // resulting top and relies on this placement.
            AddPart(body, "Exhaust Stack", Primitives::Cylinder(0.07f, b.stackHeight, 10, true), look.chrome,
                    tip + Vector3{0.0f, b.stackHeight * 0.5f, 0.0f});
        } else {
            // A tail pipe lies along the car, hence the quarter turn that the upright stack does
            // without.
            AddPart(body, "Exhaust Tip", Primitives::Cylinder(b.twinExhaust ? 0.05f : 0.045f, 0.16f, 10, true),
                    tipMaterial, tip, Quaternion::Euler(90.0f, 0.0f, 0.0f));
        }
    }
    AddTrim(body, design, look);
    parts.steeringWheel = AddInterior(body, design, look);
    return parts;
}

}  // namespace dravenna
