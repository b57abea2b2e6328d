/*
 * Turns ground rectangles, boxes and render meshes into static collider objects. Ground rectangles
 * are first gathered by surface tag and become objects when the collection is flushed, so
 * rectangles added afterwards need another flush. Boxes and meshes become objects at once. The tag
 * passes from the caller to the game object in both paths.
 */
#include "content/map/MapColliders.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/MeshCollider.h"
#include "vorin/physics/PhysicsMesh.h"
#include "vorin/render/Mesh.h"

namespace dravenna::townmap {
using namespace vorin;

void GroundColliders::Add(const std::string& tag, const GroundRect& rect) {
    // An empty or inverted rectangle would give flat or flipped triangles, so it adds nothing.
    if (rect.width() <= 0.0f || rect.depth() <= 0.0f) return;
    Surface* s = nullptr;
    for (Surface& each : surfaces_)
        if (each.tag == tag) s = &each;
    if (!s) {
        surfaces_.push_back({tag, {}, {}});
        s = &surfaces_.back();
    }
    // Indices count from the vertices already stored for this tag: a second rectangle gets base 4
    // and adds triangles 4, 5, 6 and 4, 6, 7. The corner order points both triangles' cross
    // product up, to +Y.
    const auto base = static_cast<std::uint32_t>(s->vertices.size());
    s->vertices.insert(s->vertices.end(), {{rect.minX, 0, rect.minZ}, {rect.minX, 0, rect.maxZ},
                                           {rect.maxX, 0, rect.maxZ}, {rect.maxX, 0, rect.minZ}});
    s->indices.insert(s->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void GroundColliders::Flush(Transform* parent) {
    for (Surface& s : surfaces_) {
        GameObject* go = GameObject::Create("Ground " + s.tag, parent);
        go->tag = s.tag;
        auto data = std::make_shared<PhysicsMesh>();
        data->vertices = std::move(s.vertices);
        data->indices = std::move(s.indices);
        go->AddComponent<MeshCollider>()->SetSharedMesh(std::move(data));
    }
    surfaces_.clear();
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
