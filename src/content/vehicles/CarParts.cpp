/*
 * Builds the materials and mesh objects that car models are put together from. Boxes and wheel
 * pieces all pass through AddPart, which creates the child object, poses it relative to its parent
 * and gives it a mesh filter and a renderer. The material functions return a new object on each
 * call, so a caller can alter one result without touching another.
 */
#include "content/vehicles/CarParts.h"

#include "vorin/core/Transform.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"

namespace dravenna::carparts {
using namespace vorin;

std::shared_ptr<Material> Paint(Color color) {
    auto m = std::make_shared<Material>(color);
    m->name = "Paint";
    m->metallic = 0.5f;
    m->glossiness = 0.75f;
    return m;
}

std::shared_ptr<Material> Matte(Color color, float glossiness) {
    auto m = std::make_shared<Material>(color);
    m->glossiness = glossiness;
    return m;
}

std::shared_ptr<Material> Glass() {
    auto m = std::make_shared<Material>(Color::FromHex("#22303C"));
    m->name = "Glass";
    m->metallic = 0.2f;
    m->glossiness = 0.95f;
    return m;
}

std::shared_ptr<Material> Lamp(Color color, float glow) {
    auto m = std::make_shared<Material>(color);
    m->name = "Lamp";
    // Glow scales the emission alone, so a glow of 0 leaves the base colour with no light of its
    // own.
    m->emissionColor = color * glow;
    m->glossiness = 0.9f;
    return m;
}

GameObject* AddPart(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, Vector3 localPosition, Quaternion localRotation) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalRotation(localRotation);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return go;
}

GameObject* AddBox(Transform* parent, const std::string& name, Vector3 size, std::shared_ptr<Material> material,
                   Vector3 localPosition, Quaternion localRotation) {
    return AddPart(parent, name, Primitives::Box(size), std::move(material), localPosition, localRotation);
}

void CastsNoShadow(GameObject* part) {
    if (!part) return;
    // Reaches only the renderers present at the time of the call, so call it after the last child
    // is added.
    for (MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>(true)) r->shadowCasting = ShadowCasting::Off;
}

GameObject* AddWheelMesh(Transform* parent, const std::string& name, float radius, float width, bool leftSide,
                         Vector3 localPosition) {
    // Cylinders stand on Y; a roll of 90 degrees lays the axle along X.
    const Quaternion axleX = Quaternion::Euler(0, 0, 90);
    // Made on the first call and handed to every later wheel, so a change to one of these is not
    // confined to a single car.
    static const auto tyre = Matte(Color::FromHex("#2E3033"), 0.15f);
    static const auto rim = Paint(Color::FromHex("#B9BEC4"));
    static const auto hub = Matte(Color::FromHex("#5A5F66"), 0.5f);
    GameObject* wheel = GameObject::Create(name, parent);
    wheel->transform()->SetLocalPosition(localPosition);
    AddPart(wheel->transform(), "Tyre", Primitives::Cylinder(radius, width, 18, true), tyre, {}, axleX);
    // The rim face sits a little outboard so it shows from the side.
    const float outboard = (leftSide ? -1.0f : 1.0f) * (width * 0.5f + 0.005f);
    // For a width of 0.2 the left rim is centred at x = -0.105 and the right one at 0.105.
    AddPart(wheel->transform(), "Rim", Primitives::Cylinder(radius * 0.68f, 0.02f, 18, true), rim,
            {outboard, 0, 0}, axleX);
    for (int i = 0; i < 5; ++i) {
        const Quaternion spin = Quaternion::Euler(static_cast<float>(i) * 72.0f, 0, 0);
        // Half a spoke is 0.6 of the radius, which keeps its ends within the rim's 0.68. At a
        // width of 0.2 the 1.2 factor puts its centre 0.126 out, so it stands proud of the rim
        // face at 0.115.
        AddBox(wheel->transform(), "Spoke", {0.03f, radius * 1.2f, 0.06f}, hub,
               Vector3{outboard * 1.2f, 0, 0}, spin);
    }
    return wheel;
}

}  // namespace dravenna::carparts
