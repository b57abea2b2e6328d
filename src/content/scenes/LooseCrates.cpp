#include <memory>

#include "content/scenes/OnFootRig.h"
#include "vorin/core/Color.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Quaternion.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
using namespace vorin;

void BuildLooseCrates(Vector3 ground, float yawDegrees) {
    const Quaternion facing = Quaternion::Euler(0.0f, yawDegrees, 0.0f);
    auto wood = std::make_shared<Material>(Color::FromHex("#B98A55"));
    wood->name = "Crate Wood";
    wood->glossiness = 0.1f;
    auto mesh = Primitives::BevelledBox({0.7f, 0.7f, 0.7f}, 0.05f);
    // On the pavement to the right of the car, a few steps ahead: the walker gets out on the
    // left and walks round the bonnet to them.
    const Vector3 spots[] = {{6.0f, 0.0f, 3.0f}, {6.3f, 0.0f, 4.0f}, {5.8f, 0.0f, 5.1f}, {6.1f, 0.75f, 4.4f}};
    GameObject* root = GameObject::Create("Loose Crates");
    for (const Vector3& spot : spots) {
        GameObject* crate = GameObject::Create("Crate", root->transform());
        crate->transform()->SetPositionAndRotation(ground + facing * (spot + Vector3{0.0f, 0.45f, 0.0f}), facing);
        crate->AddComponent<MeshFilter>()->sharedMesh = mesh;
        crate->AddComponent<MeshRenderer>()->SetMaterial(wood);
        crate->AddComponent<BoxCollider>()->size = {0.7f, 0.7f, 0.7f};
        // Empty crates, light enough that a walker's nudges slide them along.
        crate->AddComponent<Rigidbody>()->mass = 0.6f;
    }
}

}  // namespace dravenna
