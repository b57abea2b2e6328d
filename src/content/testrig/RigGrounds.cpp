/*
 * Builds three grounds, each a single GameObject with one collider and no Rigidbody. The flat and
 * sloped ones are 1 m thick boxes sunk by half that thickness; the bumpy one is a mesh generated
 * from a height function. The builders share no state and can be called in any order.
 */
#include "content/testrig/RigGrounds.h"

#include <cmath>
#include <memory>

#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/MeshCollider.h"

namespace dravenna {

using namespace vorin;

GameObject* BuildFlatGround(float size) {
    World::ConstructionScope scope;
    GameObject* go = GameObject::Create("FlatGround");
    go->transform()->SetPosition({0, -0.5f, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {size, 1.0f, size};
    return go;
}

GameObject* BuildSlopeGround(float gradePercent, float length, float width) {
    World::ConstructionScope scope;
    GameObject* go = GameObject::Create("SlopeGround");
    // Rising along +Z means a rotation of -angle about X.
    float angle = std::atan(gradePercent / 100.0f) * Mathf::Rad2Deg;
    Quaternion rot = Quaternion::Euler(-angle, 0, 0);
    // The offset turns with the box, so the origin stays on the top face; a plain downward offset
    // would leave the tilted face slightly below it.
    go->transform()->SetPositionAndRotation(rot * Vector3(0, -0.5f, 0), rot);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {width, 1.0f, length};
    return go;
}

GameObject* BuildBumpyGround(float size, float amplitude, float wavelength) {
    World::ConstructionScope scope;
    GameObject* go = GameObject::Create("BumpyGround");
    auto mesh = std::make_shared<PhysicsMesh>();
    const int cells = static_cast<int>(size / 1.0f);  // 1 m grid
    // The cell count is truncated, so the step stretches to span the full size: 10.5 m gives 10
    // cells of 1.05 m.
    const float step = size / static_cast<float>(cells);
    const float k = 2.0f * Mathf::PI / wavelength;
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            float x = -0.5f * size + static_cast<float>(i) * step;
            float z = -0.5f * size + static_cast<float>(j) * step;
            // Heights run between -amplitude and +amplitude. At the default size, a 4 m wavelength
            // samples each sine as 0, 1, 0, -1, while 2 m would hit only zeros and come out flat.
            float y = amplitude * std::sin(k * x) * std::sin(k * z);
            mesh->vertices.push_back({x, y, z});
        }
    }
    // Must match the push order above, x fastest in rows of cells + 1: with 200 cells, (0, 1) is
    // vertex 201.
    auto index = [cells](int i, int j) { return static_cast<std::uint32_t>(j * (cells + 1) + i); };
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Counter-clockwise seen from above, so the faces point up.
            mesh->indices.insert(mesh->indices.end(), {index(i, j), index(i, j + 1), index(i + 1, j + 1)});
            mesh->indices.insert(mesh->indices.end(), {index(i, j), index(i + 1, j + 1), index(i + 1, j)});
        }
    }
    auto* collider = go->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh);
    return go;
}

}  // namespace dravenna
