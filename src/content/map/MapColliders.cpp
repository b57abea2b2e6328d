#include "content/map/MapColliders.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/MeshCollider.h"
#include "vorin/physics/PhysicsMesh.h"
#include "vorin/render/Mesh.h"

namespace dravenna::townmap {
using namespace vorin;

GameObject* AddGroundSlab(Transform* parent, const std::string& name, const std::string& tag, const GroundRect& rect) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = tag;
    go->transform()->SetPosition(rect.center(-kSlabDepth * 0.5f));
    go->AddComponent<BoxCollider>()->size = {rect.width(), kSlabDepth, rect.depth()};
    return go;
}

GameObject* AddSolidBox(Transform* parent, const std::string& name, Vector3 center, Vector3 size, Quaternion rotation,
                        const std::string& tag) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = tag;
    go->transform()->SetPositionAndRotation(center, rotation);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

GameObject* AddSolidMesh(Transform* parent, const std::string& name, const Mesh& mesh, Vector3 position,
                         Quaternion rotation, const std::string& tag) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = tag;
    go->transform()->SetPositionAndRotation(position, rotation);
    auto data = std::make_shared<PhysicsMesh>();
    data->vertices = mesh.vertices();
    for (int i : mesh.triangles()) data->indices.push_back(static_cast<std::uint32_t>(i));
    go->AddComponent<MeshCollider>()->SetSharedMesh(std::move(data));
    return go;
}

}  // namespace dravenna::townmap
