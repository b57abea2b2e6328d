#include "content/vehicles/CarCockpit.h"

#include <algorithm>
#include <cmath>

#include "content/vehicles/CarParts.h"
#include "content/vehicles/StillParts.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
using namespace vorin;
using namespace carparts;

namespace {

constexpr float kDialRadius = 0.055f;  // m
constexpr float kClusterBelowSight = 12.0f;  // deg below the eyes, over the dashboard's top

// A dial face turned toward the driver, with its needle on a pivot of its own.
Transform* AddDial(Transform* cluster, const char* name, float x, const CarLook& look) {
    static const auto face = Matte(Color::FromHex("#15181C"), 0.6f);
    static const auto ring = Paint(Color::FromHex("#C9CED4"));
    static const auto marks = Lamp(Color::FromHex("#E8EEF2"), 0.35f);
    static const auto needle = Lamp(Color::FromHex("#FF5A36"), 0.8f);
    GameObject* dial = GameObject::Create(name, cluster);
    dial->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    // Discs are built along Y; the dial's face looks down its +Z, at the driver.
    const Quaternion facing = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    AddPart(dial->transform(), "Ring", Primitives::Cylinder(kDialRadius + 0.008f, 0.012f, 20, true), ring, {}, facing);
    AddPart(dial->transform(), "Face", Primitives::Cylinder(kDialRadius, 0.014f, 20, true), face, {0, 0, 0.001f}, facing);
    // Scale marks every tenth of the sweep, from the lower left over the top to the lower right.
    for (int i = 0; i <= 10; ++i) {
        const float deg = -130.0f + 26.0f * static_cast<float>(i);
        const float rad = deg * 3.14159265f / 180.0f;
        const Vector3 at{std::sin(rad) * kDialRadius * 0.82f, std::cos(rad) * kDialRadius * 0.82f, 0.009f};
        AddBox(dial->transform(), "Mark", {0.004f, 0.012f, 0.002f}, marks, at, Quaternion::Euler(0.0f, 0.0f, -deg));
    }
    GameObject* pivot = GameObject::Create("Needle", dial->transform());
    pivot->transform()->SetLocalPosition({0.0f, 0.0f, 0.011f});
    AddBox(pivot->transform(), "Pointer", {0.005f, kDialRadius * 0.85f, 0.003f}, needle, {0.0f, kDialRadius * 0.38f, 0.0f});
    AddPart(pivot->transform(), "Hub", Primitives::Cylinder(0.008f, 0.006f, 10, true), look.trim, {}, facing);
    return pivot->transform();
}

// A bar from `a` to `b` of the given cross-section.
GameObject* AddStrut(Transform* parent, const char* name, Vector3 a, Vector3 b, Vector2 section,
                     const std::shared_ptr<Material>& material) {
    const Vector3 d = b - a;
    const float length = d.magnitude();
    if (length < 1e-3f) return nullptr;
    return AddBox(parent, name, {section.x, length, section.y}, material, (a + b) * 0.5f,
           Quaternion::FromToRotation(Vector3::up(), d / length));
}

}  // namespace

CarCockpitParts BuildCarCockpit(const CarDesign& design, Transform* body, const CarLook& look) {
    const CarBodyDesign& b = design.body;
    const Vector3 seat = b.driverSeat;
    const Vector3 eye = seat + kCockpitEye;
    // The windscreen from its base to the roof; the dashboard stands just behind the base.
    const Vector2 base = b.cabin.size() > 1 ? b.cabin[0] : Vector2{seat.z + 1.2f, seat.y + 0.15f};
    const Vector2 top = b.cabin.size() > 1 ? b.cabin[1] : Vector2{seat.z + 0.6f, seat.y + 0.75f};
    const float dashZ = std::min(seat.z + 0.91f, base.x - 0.29f);
    const float dashTop = base.y + kDashboardTopAboveScreenBase;
    const float inner = b.cabinWidth * 0.5f;

    CarCockpitParts parts;
    // The cluster: two dials in a pod in the middle of the dashboard, turned to the driver's eyes,
    // where the wheel and the hands never hide them.
    GameObject* cluster = GameObject::Create("Instrument Cluster", body);
    const float clusterZ = dashZ - 0.10f;
    const float clusterY = eye.y - std::tan(kClusterBelowSight * 3.14159265f / 180.0f) * (clusterZ - eye.z);
    const Vector3 clusterAt{0.0f, std::max(clusterY, dashTop + 0.03f), clusterZ};
    // Everything here sits inside the cabin, which casts its own shadow.
    if (clusterAt.y - dashTop > 0.06f)
        CastsNoShadow(AddBox(body, "Cluster Pod", {0.30f, clusterAt.y - dashTop, 0.10f}, look.interior,
               {0.0f, 0.5f * (clusterAt.y + dashTop) - 0.03f, clusterZ - 0.06f}));
    cluster->transform()->SetLocalPosition(clusterAt);
    cluster->transform()->SetLocalRotation(Quaternion::LookRotation(eye - clusterAt));
    AddBox(cluster->transform(), "Binnacle", {0.34f, 0.035f, 0.12f}, look.interior, {0.0f, kDialRadius + 0.03f, -0.04f});
    AddBox(cluster->transform(), "Back Plate", {0.32f, 0.13f, 0.02f}, look.black, {0.0f, 0.0f, -0.012f});
    parts.speedNeedle = AddDial(cluster->transform(), "Speed Dial", 0.075f, look);
    parts.revNeedle = AddDial(cluster->transform(), "Rev Dial", -0.075f, look);
    CastsNoShadow(cluster);
    // The two dials' scale marks, rims and faces never move on the cluster: one draw per finish
    // instead of 30 (each draw costs the same set-up whatever its size); the needles keep turning.
    MergeStillParts(cluster->transform(), {parts.speedNeedle, parts.revNeedle});

    // A-pillars along the windscreen's side edges, and a header rail along its top.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (inner - 0.05f);
        CastsNoShadow(AddStrut(body, side < 0 ? "Pillar Left" : "Pillar Right", {x, base.y + 0.02f, base.x - 0.02f},
                               {x * 0.97f, top.y - 0.03f, top.x - 0.02f}, {0.07f, 0.05f}, look.trim));
        // Door panels below the side windows, so the cabin is closed at the driver's elbow.
        const float doorFront = base.x - 0.25f, doorBack = seat.z - 0.45f;
        CastsNoShadow(AddBox(body, side < 0 ? "Door Panel Left" : "Door Panel Right",
                             {0.05f, base.y - (seat.y - 0.2f), doorFront - doorBack}, look.interior,
                             {side * (inner - 0.03f), 0.5f * (base.y + seat.y - 0.2f), 0.5f * (doorFront + doorBack)}));
    }
    CastsNoShadow(
        AddBox(body, "Header", {b.cabinWidth - 0.12f, 0.035f, 0.06f}, look.trim, {0.0f, top.y - 0.03f, top.x - 0.03f}));
    // The rear-view mirror hangs from the header in the middle of the windscreen.
    static const auto mirrorGlass = Paint(Color::FromHex("#A9B8C6"));
    GameObject* mirror = AddBox(body, "Rear View Mirror", {0.24f, 0.06f, 0.03f}, look.black,
                                {0.0f, top.y - 0.085f, top.x + 0.03f}, Quaternion::Euler(8.0f, 0.0f, 0.0f));
    AddBox(mirror->transform(), "Mirror Glass", {0.21f, 0.042f, 0.005f}, mirrorGlass, {0.0f, 0.0f, -0.016f});
    CastsNoShadow(mirror);
    CastsNoShadow(AddBox(body, "Mirror Stem", {0.02f, 0.05f, 0.02f}, look.black, {0.0f, top.y - 0.045f, top.x + 0.04f}));
    // Between the seats.
    CastsNoShadow(AddBox(body, "Centre Console", {0.22f, 0.18f, std::max(0.3f, dashZ - seat.z - 0.2f)}, look.interior,
                         {0.0f, seat.y - 0.05f, 0.5f * (dashZ + seat.z) - 0.05f}));
    return parts;
}

}  // namespace dravenna
