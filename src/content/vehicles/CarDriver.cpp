#include "content/vehicles/CarDriver.h"

#include <cmath>

#include "content/vehicles/CarParts.h"
#include "vorin/core/Mathf.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
using namespace vorin;
using namespace carparts;

namespace {

// A limb as a box from `a` to `b` (local points), `thickness` metres square.
void AddLimb(Transform* parent, const char* name, Vector3 a, Vector3 b, float thickness,
             const std::shared_ptr<Material>& material) {
    const Vector3 d = b - a;
    const float length = d.magnitude();
    if (length < 1e-4f) return;
    // Rotate the box's Y axis onto the limb.
    const Quaternion rot = Quaternion::FromToRotation(Vector3::up(), d / length);
    AddPart(parent, name, Primitives::BevelledBox({thickness, length, thickness}, thickness * 0.25f), material,
            (a + b) * 0.5f, rot);
}

}  // namespace

GameObject* BuildCarDriver(const CarDesign& design, Transform* body) {
    static const auto skin = Matte(Color::FromHex("#D9A27E"), 0.2f);
    static const auto hair = Matte(Color::FromHex("#4A3426"), 0.2f);
    static const auto jacket = Matte(Color::FromHex("#2F6DB5"), 0.25f);
    static const auto trousers = Matte(Color::FromHex("#3A3F4A"), 0.2f);
    const Vector3 seat = design.body.driverSeat;
    const Vector3 eye = seat + Vector3{0.0f, 0.51f, 0.05f};
    // Hands on the rim of the steering wheel, wherever the builder put its column.
    Vector3 wheel = seat + Vector3{0.0f, 0.27f, 0.70f};
    if (Transform* column = body->Find("Steering Column")) wheel = column->localPosition();

    GameObject* driver = GameObject::Create("Driver", body);
    driver->tag = "Character";
    Transform* d = driver->transform();
    AddPart(d, "Head", Primitives::Sphere(0.1f, 8, 6, true), skin, eye + Vector3{0.0f, -0.02f, -0.04f});
    AddPart(d, "Hair", Primitives::Sphere(0.104f, 8, 5, true), hair, eye + Vector3{0.0f, 0.01f, -0.07f});
    AddLimb(d, "Neck", eye + Vector3{0, -0.1f, -0.06f}, eye + Vector3{0, -0.17f, -0.08f}, 0.07f, skin);
    AddPart(d, "Torso", Primitives::BevelledBox({0.36f, 0.46f, 0.22f}, 0.05f), jacket,
            eye + Vector3{0.0f, -0.40f, -0.12f}, Quaternion::Euler(-8.0f, 0.0f, 0.0f));
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 shoulder = eye + Vector3{side * 0.19f, -0.22f, -0.10f};
        const Vector3 elbow = eye + Vector3{side * 0.23f, -0.40f, 0.16f};
        const Vector3 hand = wheel + Vector3{side * 0.15f, 0.02f, -0.06f};
        AddLimb(d, "Upper Arm", shoulder, elbow, 0.09f, jacket);
        AddLimb(d, "Forearm", elbow, hand, 0.075f, jacket);
        AddPart(d, "Hand", Primitives::Sphere(0.045f, 6, 4, true), skin, hand);
        const Vector3 hip = eye + Vector3{side * 0.1f, -0.64f, -0.12f};
        const Vector3 knee = hip + Vector3{0.0f, 0.06f, 0.46f};
        const Vector3 foot = knee + Vector3{0.0f, -0.40f, 0.12f};
        AddLimb(d, "Thigh", hip, knee, 0.13f, trousers);
        AddLimb(d, "Shin", knee, foot, 0.11f, trousers);
    }
    return driver;
}

}  // namespace dravenna
