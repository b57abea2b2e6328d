/*
 * Filters a mesh by how far its triangles face up or down, copying the matches into a new mesh.
 */
#include "content/map/FacesBetween.h"

#include <vector>

namespace dravenna::townmap {
using namespace vorin;

std::shared_ptr<Mesh> FacesBetween(const Mesh& mesh, float minUp, float maxUp) {
    auto out = std::make_shared<Mesh>(mesh.name);
    std::vector<Vector3> v, n;
    std::vector<int> t;
    const auto& tris = mesh.triangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector3 a = mesh.vertices()[tris[i]], b = mesh.vertices()[tris[i + 1]], c = mesh.vertices()[tris[i + 2]];
        // Taken from the corner order, not the stored normals: a wall gives 0 and a downward face
        // -1, so a minUp of -0.5 drops box bottoms.
        const float up = Vector3::Cross(b - a, c - a).normalized().y;
        if (up < minUp || up > maxUp) continue;
        for (int k = 0; k < 3; ++k) {
            // Read before the push, so it is the index the corner is about to get.
            t.push_back(static_cast<int>(v.size()));
            v.push_back(mesh.vertices()[tris[i + k]]);
            n.push_back(mesh.normals()[tris[i + k]]);
        }
    }
    out->SetVertices(std::move(v));
    out->SetNormals(std::move(n));
    out->SetTriangles(std::move(t));
    out->RecalculateBounds();
    return out;
}

}  // namespace dravenna::townmap
