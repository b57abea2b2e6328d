/*
 * Builds a car's lamp boxes and light sources from the body's measurements, gathered in groups
 * that can be switched as a whole. Everything is created active and darkened at the end: head,
 * brake and reverse through their group object, the indicators one by one, so their group stays
 * active and a single lamp can be lit.
 */
#include "content/vehicles/CarLamps.h"

#include "content/vehicles/CarParts.h"
#include "vorin/render/Light.h"

namespace dravenna {
using namespace vorin;
using namespace carparts;

namespace {

void AddPointLight(Transform* parent, Color c, Vector3 at, float range) {
    GameObject* go = GameObject::Create("Glow", parent);
    go->transform()->SetLocalPosition(at);
    auto* light = go->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = c;
    light->intensity = 1.0f;
    light->range = range;  // m
}

}  // namespace

CarLampGroups BuildCarLamps(const CarDesign& design, Transform* car) {
    const CarBodyDesign& b = design.body;
    CarLampGroups g;
    GameObject* lamps = GameObject::Create("Lights", car);
    g.head = GameObject::Create("Head Lights", lamps->transform());
    g.brake = GameObject::Create("Brake Lights", lamps->transform());
    g.reverse = GameObject::Create("Reverse Lights", lamps->transform());
    g.indicators = GameObject::Create("Indicator Lights", lamps->transform());
    const auto headGlow = Lamp(Color::FromHex("#FFF6E0"), 1.2f);
    const auto brakeGlow = Lamp(Color::FromHex("#FF2A1F"), 1.4f);
    const auto reverseGlow = Lamp(Color::FromHex("#F4F4F0"), 1.0f);
    const auto amber = Lamp(Color::FromHex("#FFA41B"), 1.4f);
    // Negative is the left side, positive the right; multiplying x by it mirrors one set of
    // measurements. The z of headlamp and taillamp is not a position but the lamp's width.
    for (float side : {-1.0f, 1.0f}) {
        AddBox(g.head->transform(), "Lamp", {b.headlamp.z, b.lampHeight, 0.065f}, headGlow,
               {side * b.headlamp.x, b.headlamp.y, b.frontZ - 0.005f});
        GameObject* beam = GameObject::Create("Beam", g.head->transform());
        // The lamp box ends 0.0275 m ahead of frontZ, so 0.05 m puts the beam's source clear of
        // it.
        beam->transform()->SetLocalPosition({side * b.headlamp.x, b.headlamp.y, b.frontZ + 0.05f});
        // Six degrees nose down: the beam's centre meets flat ground about 9.5 m ahead for each
        // metre of lamp height.
        beam->transform()->SetLocalRotation(Quaternion::Euler(6.0f, 0.0f, 0.0f));
        auto* light = beam->AddComponent<Light>();
        light->type = LightType::Spot;
        light->color = Color::FromHex("#FFF1D6");
        light->intensity = 2.0f;
        light->range = 45.0f;      // m
        light->spotAngle = 60.0f;  // deg
        AddBox(g.brake->transform(), "Lamp", {b.taillamp.z, b.tailHeight + 0.02f, 0.055f}, brakeGlow,
               {side * b.taillamp.x, b.taillamp.y, b.rearZ - 0.01f});
        AddBox(g.reverse->transform(), "Lamp", {0.10f, 0.06f, 0.05f}, reverseGlow,
               {side * b.taillamp.x * 0.58f, b.bumperY + 0.02f, b.rearZ - 0.07f});
    }
    // One light in the middle, 0.24 m behind the tail, serves both lamps of the pair, which saves
    // a light per group.
    AddPointLight(g.brake->transform(), Color::FromHex("#FF2A1F"), {0.0f, b.taillamp.y, b.rearZ - 0.24f}, 4.0f);
    AddPointLight(g.reverse->transform(), Color::FromHex("#F4F4F0"), {0.0f, b.bumperY + 0.12f, b.rearZ - 0.24f}, 5.0f);
    // Indicator lamps 0 and 1 are on the left, 2 and 3 on the right.
    const float x = b.width * 0.5f - 0.05f;
    const Vector3 lamp{0.09f, 0.06f, 0.05f};
    // Child order is the lamp index, so these four calls must keep their order: front before rear,
    // left before right.
    AddBox(g.indicators->transform(), "Front Left", lamp, amber, {-x, b.headlamp.y, b.frontZ - 0.05f});
    AddBox(g.indicators->transform(), "Rear Left", lamp, amber, {-x, b.taillamp.y, b.rearZ + 0.02f});
    AddBox(g.indicators->transform(), "Front Right", lamp, amber, {x, b.headlamp.y, b.frontZ - 0.05f});
    AddBox(g.indicators->transform(), "Rear Right", lamp, amber, {x, b.taillamp.y, b.rearZ + 0.02f});
    for (GameObject* group : {g.head, g.brake, g.reverse}) group->SetActive(false);
    for (Transform* t : g.indicators->transform()->children()) t->gameObject()->SetActive(false);
    return g;
}

}  // namespace dravenna
