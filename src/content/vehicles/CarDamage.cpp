#include "content/vehicles/CarDamage.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "game/vehicle/DamageSystem.h"
#include "vorin/core/Transform.h"
#include "vorin/render/MeshFilter.h"

namespace dravenna {
using namespace vorin;

namespace {

float LongestEdge(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    float longest = 0.0f;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        longest = std::max({longest, (b - a).magnitude(), (c - b).magnitude(), (a - c).magnitude()});
    }
    return longest;
}

// Vertex attributes carried through the split; uvs and colours only when the mesh has them.
struct Corner {
    Vector3 position;
    Vector2 uv;
    Color color;
};

Corner Mid(const Corner& a, const Corner& b) {
    return {(a.position + b.position) * 0.5f, (a.uv + b.uv) * 0.5f,
            Color{(a.color.r + b.color.r) * 0.5f, (a.color.g + b.color.g) * 0.5f, (a.color.b + b.color.b) * 0.5f,
                  (a.color.a + b.color.a) * 0.5f}};
}

// Every triangle of `mesh` with three vertices of its own, split into four `levels` times, and
// normals made from the faces.
std::shared_ptr<Mesh> SplitFlat(const Mesh& mesh, int levels) {
    auto out = std::make_shared<Mesh>(mesh);
    const auto& v = mesh.vertices();
    const bool hasUv = mesh.uv().size() == v.size(), hasColor = mesh.colors().size() == v.size();
    std::vector<Corner> corners;
    for (int i : mesh.triangles())
        corners.push_back({v[i], hasUv ? mesh.uv()[i] : Vector2{}, hasColor ? mesh.colors()[i] : Color::white()});
    for (int level = 0; level < levels; ++level) {
        std::vector<Corner> next;
        next.reserve(corners.size() * 4);
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            const Corner &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
            const Corner ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
            // Same winding as the parent triangle.
            for (const Corner& k : {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca}) next.push_back(k);
        }
        corners = std::move(next);
    }
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (size_t i = 0; i < corners.size(); ++i) {
        positions.push_back(corners[i].position);
        if (hasUv) uv.push_back(corners[i].uv);
        if (hasColor) colors.push_back(corners[i].color);
        triangles.push_back(static_cast<int>(i));
    }
    out->Clear();
    out->SetVertices(std::move(positions));
    if (hasUv) out->SetUV(std::move(uv));
    if (hasColor) out->SetColors(std::move(colors));
    out->SetTriangles(std::move(triangles));
    out->RecalculateNormals();
    return out;
}

int DentLevels(const Mesh& mesh, float maxEdge) {
    const float longest = LongestEdge(mesh);
    if (maxEdge > 0.0f && longest > maxEdge) return std::min(2, static_cast<int>(std::ceil(std::log2(longest / maxEdge))));
    return 0;
}

// Parts inside the cabin and the driver never touch anything.
bool IsInterior(const Transform* t) {
    for (; t; t = t->parent()) {
        const std::string_view name = t->gameObject()->name;
        if (name == "Dashboard" || name == "Seat Left" || name == "Seat Right" || name == "Steering Column") return true;
        if (t->gameObject()->tag == "Character") return true;
    }
    return false;
}

void ListMeshesUnder(Transform* top, DamageSystem& damage, std::vector<PlainShape>& plain) {
    if (!top) return;
    for (MeshFilter* filter : top->gameObject()->GetComponentsInChildren<MeshFilter>(true)) {
        if (!filter->sharedMesh || IsInterior(filter->transform())) continue;
        const Mesh& shape = *filter->sharedMesh;
        const int levels = DentLevels(shape, kDentEdgeLength);
        if (levels > 0) {
            // The same flat faces in a sixteenth of the triangles, for as long as nothing is dented.
            auto plainShape = SplitFlat(shape, 0);
            filter->sharedMesh = SplitFlat(shape, levels);
            plain.push_back({filter->transform(), std::move(plainShape), filter->sharedMesh});
        } else {
            filter->sharedMesh = std::make_shared<Mesh>(shape);
        }
        damage.deformableParts.push_back(filter->gameObject());
    }
}

}  // namespace

std::shared_ptr<Mesh> SubdividedForDents(const Mesh& mesh, float maxEdge) {
    const int levels = DentLevels(mesh, maxEdge);
    if (levels == 0) return std::make_shared<Mesh>(mesh);
    return SplitFlat(mesh, levels);
}

std::vector<PlainShape> AttachCarDamage(GameObject& root) {
    auto* damage = root.AddComponent<DamageSystem>();
    Transform* car = root.transform();
    std::vector<PlainShape> plain;
    ListMeshesUnder(car->Find("ConfigurableJoints/Chassis/Vehicle"), *damage, plain);
    ListMeshesUnder(car->Find("Lights"), *damage, plain);
    // Panels dent a finger's width per hit at most by default, which no one sees; a car's panels
    // take a deeper, wider dent so a wall at town speed crumples the nose.
    damage->damageMultiplier = 0.02f;
    damage->deformRadius = 0.8f;
    damage->maxDeform = 0.2f;
    return plain;
}

}  // namespace dravenna
