#include "content/vehicles/CarDriver.h"

#include <memory>

#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "game/characters/CharacterIKController.h"
#include "vorin/animation/Animator.h"
#include "vorin/core/Mathf.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kRimRadius = 0.18f;  // m, the steering wheel's rim (CarBody's)

const humanoid::Look& DriverLook() {
    static const humanoid::Look look = [] {
        humanoid::Look l;
        l.shirt = Color::FromHex("#C9694A");     // a terracotta jacket, clear through tinted glass
        l.trousers = Color::FromHex("#3A3F4A");
        return l;
    }();
    return look;
}

// A hand target on the rim at `clock` (degrees from the top, clockwise as the driver sees it),
// the fingers wrapping forward round the rim, the thumb along it.
Transform* RimTarget(Transform* wheel, const char* name, float clock) {
    GameObject* go = GameObject::Create(name, wheel);
    const float a = clock * Mathf::Deg2Rad;
    go->transform()->SetLocalPosition({std::sin(a) * kRimRadius, std::cos(a) * kRimRadius, -0.03f});
    go->transform()->SetLocalRotation(Quaternion::LookRotation({0, 1, 0}, {0, 0, -1}));
    return go->transform();
}

}  // namespace

GameObject* BuildCarDriver(const CarDesign& design, Transform* body) {
    const Vector3 seat = design.body.driverSeat;
    humanoid::Model model = humanoid::Build("Driver", body, DriverLook());
    GameObject* driver = model.root;
    driver->tag = "Character";
    Transform* d = driver->transform();
    // Placed so the eyes are where the cockpit camera looks from (0.51 m over the seat's centre):
    // from inside, the camera sits within the head and sees the hands on the wheel.
    d->SetLocalPosition(seat + Vector3{0.0f, -0.37f, 0.0f});
    // Seen only through the windows and from inside: no need to darken the cabin floor.
    model.body->shadowCasting = ShadowCasting::Off;

    auto* animator = driver->AddComponent<Animator>();
    animator->skeleton = humanoid::Skeleton();
    // Nothing in the game reads the driver's bones: they are posed only while a camera shows the
    // figure (never headless, nor from behind a car far away).
    animator->culling = AnimationCulling::PoseWhenSeen;
    animator->controller.AddState({"Seated", humanoid::Clip(humanoid::clips::kSeated), 1.0f, {}});

    auto* ik = driver->AddComponent<CharacterIKController>();
    ik->animator = animator;
    ik->skinMesh = model.body;
    auto outside = std::make_shared<Material>(Color::white());
    outside->glossiness = 0.15f;
    // In the cockpit the figure is in the cabin's shade, close to the lens: a softer, darker look.
    auto inside = std::make_shared<Material>(Color::FromHex("#D8D2CC"));
    inside->glossiness = 0.05f;
    ik->materials = {outside, inside};
    const humanoid::Glasses glasses = humanoid::AddSunglasses(model);
    ik->glasses = {glasses.outside, glasses.interior};

    Transform* wheel = body->Find("Steering Column/Steering Wheel");
    if (wheel) {
        Transform* left = RimTarget(wheel, "Left Hand Target", -80.0f);
        Transform* right = RimTarget(wheel, "Right Hand Target", 80.0f);
        Transform* leftInside = RimTarget(wheel, "Left Hand Target Interior", -45.0f);
        // The look point sits a metre ahead of the eyes; the steering slides it sideways.
        GameObject* anchor = GameObject::Create("Look Anchor", body);
        anchor->transform()->SetLocalPosition(seat + Vector3{0.0f, 0.51f, 0.05f});
        GameObject* look = GameObject::Create("Look Target", anchor->transform());
        look->transform()->SetLocalPosition({0.0f, -0.05f, 1.0f});
        ik->IKLooking = {left, right, look->transform(), leftInside};
    }
    return driver;
}

}  // namespace dravenna
