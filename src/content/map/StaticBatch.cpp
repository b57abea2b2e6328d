/*
 * Merges many small fixed shapes into a few meshes, one set for each finish and square of ground.
 * Every Add call ends in PartAt, which picks the geometry list from the finish, the position and
 * the current anchor and detail settings, and then appends vertices already moved into the batch's
 * common space. Flush turns the lists into objects with renderers and empties the batch. Settings
 * act only on shapes added afterwards, so area sizes, anchor and detail must be set before the
 * shapes they concern.
 */
#include "content/map/StaticBatch.h"

#include <cmath>

#include "content/map/FacesBetween.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/ProceduralTextures.h"

namespace dravenna::townmap {
using namespace vorin;

namespace {

constexpr float kGroundTexelMetres = 7.0f;  // one repeat of the ground grain, m

const char* FinishName(Finish f) {
    switch (f) {
        case Finish::Ground: return "Ground";
        case Finish::Matte: return "Matte";
        case Finish::Window: return "Windows";
        case Finish::Lamp: return "Lamps";
    }
    // Gives a value that matches no case a usable name instead of running off the end of the
    // function.
    return "Matte";
}

// Normals go through the inverse transpose of the upper 3x3 so scaled boxes and spheres keep
// faces lit the right way; the cofactor matrix is that up to a positive factor.
Vector3 TransformNormal(const Matrix4x4& m, Vector3 n) {
    auto a = [&](int r, int c) { return m.At(r, c); };
    // For a scale of (2, 1, 1) the cofactors on the diagonal are 1, 2, 2, so a normal along (1, 1,
    // 0) becomes (1, 2, 0) and leans away from the stretched axis, as the surface does.
    const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
                c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
                c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    const float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
                c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    Vector3 out{c00 * n.x + c01 * n.y + c02 * n.z, c10 * n.x + c11 * n.y + c12 * n.z,
                c20 * n.x + c21 * n.y + c22 * n.z};
    // A mirroring matrix has a negative determinant, which turns the cofactor result around. With
    // scale (-1, 1, 1) an up normal comes out as down and is flipped back here.
    if (det < 0) out = out * -1.0f;
    return out.normalized();
}

}  // namespace

// Both reduced boxes are cut from unitBox_, so the class must declare it before them: members are
// initialised in declaration order. The box reaches from -0.5 to 0.5, and the limit of 2 lies
// beyond its top, which is how the first cut keeps the top face and the second does not.
StaticBatch::StaticBatch(float areaSize)
    : areaSize_(areaSize),
      unitBox_(Primitives::Box(Vector3::one())),
      unitBoxNoBottom_(FacesBetween(*unitBox_, -0.5f, 2.0f)),
      unitBoxSides_(FacesBetween(*unitBox_, -0.5f, 0.5f)) {}

std::shared_ptr<Material> StaticBatch::MaterialFor(Finish finish) {
    // One instance per finish for the whole process: every area shares it, and nothing tints these.
    static std::map<Finish, std::shared_ptr<Material>> cache;
    // Looking up a new finish inserts a null pointer, which the test below takes as "not built
    // yet". `m` refers to the cache entry itself, so filling it also stores it.
    auto& m = cache[finish];
    if (m) return m;
    m = std::make_shared<Material>(Color::white());
    m->name = std::string("Town ") + FinishName(finish);
    switch (finish) {
        case Finish::Ground:
            m->mainTexture = ProceduralTextures::Noise(128, Color(0.92f, 0.92f, 0.92f), 0.09f, 7);
            m->glossiness = 0.08f;
            break;
        case Finish::Matte: m->glossiness = 0.12f; break;
        case Finish::Window:
            m->glossiness = 0.8f;
            m->metallic = 0.25f;
            break;
        case Finish::Lamp:
            m->color = Color::FromHex("#FFE8B8");
            m->emissionColor = Color::FromHex("#FFD79A") * 0.9f;
            m->glossiness = 0.6f;
            break;
    }
    return m;
}

// Zero, negative, infinite and NaN sizes are ignored and the earlier size stays, because AreaOf
// divides by it. Shapes already added keep the area they were filed under.
void StaticBatch::SetAreaSize(Finish finish, float size) {
    if (std::isfinite(size) && size > 0) finishAreaSize_[finish] = size;
}

std::pair<int, int> StaticBatch::AreaOf(Finish finish, Vector3 where) const {
    const auto own = finishAreaSize_.find(finish);
    const float size = own != finishAreaSize_.end() ? own->second : areaSize_;
    // Floor rather than a plain cast, which rounds toward zero and would make the area around the
    // origin double width. With size 100, x = -5 gives -1 and x = 5 gives 0. Height plays no part.
    return {static_cast<int>(std::floor(where.x / size)), static_cast<int>(std::floor(where.z / size))};
}

// Creates the part on first use. While anchored, the anchor replaces `where`, so all pieces of a
// larger object land in one area even if they straddle a border.
StaticBatch::Geometry& StaticBatch::PartAt(Finish finish, Vector3 where) {
    Part& part = parts_[{static_cast<int>(finish), AreaOf(finish, anchored_ ? anchor_ : where)}];
    switch (detail_) {
        case Detail::Near: return part.nearOnly;
        case Detail::Far: return part.farOnly;
        case Detail::Both: break;
    }
    return part.both;
}

// The whole mesh goes to the area holding its transformed bounds centre and is never split, so its
// edges may reach into neighbouring areas.
void StaticBatch::Add(Finish finish, const Mesh& mesh, const Matrix4x4& model, Color color) {
    AddTo(PartAt(finish, model.MultiplyPoint3x4(mesh.bounds().center)), mesh, model, color);
}

void StaticBatch::AddTo(Geometry& p, const Mesh& mesh, const Matrix4x4& model, Color color) {
    // Must be read before the vertices are appended: the mesh counts its indices from 0, so with
    // 24 vertices already stored its index 0 becomes 24.
    const int base = static_cast<int>(p.vertices.size());
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector3 w = model.MultiplyPoint3x4(v[i]);
        p.vertices.push_back(w);
        // A mesh with fewer normals than vertices gets up for the rest, keeping all the vertex
        // lists the same length.
        p.normals.push_back(i < n.size() ? TransformNormal(model, n[i]) : Vector3::up());
        // Texture coordinates come from the ground position, not the mesh, so the grain runs on
        // unbroken across adjoining pieces: x = 14 m gives u = 2. Ground is the one finish given a
        // texture.
        p.uv.push_back({w.x / kGroundTexelMetres, w.z / kGroundTexelMetres});
        p.colors.push_back(color);
    }
    for (int t : mesh.triangles()) p.triangles.push_back(base + t);
}

void StaticBatch::AddBox(Finish finish, Vector3 center, Vector3 size, Color color, Quaternion rotation) {
    Add(finish, *unitBox_, Matrix4x4::TRS(center, rotation, size), color);
}

void StaticBatch::AddBox(Finish finish, Vector3 center, Vector3 size, Color color, Unseen unseen) {
    // Placed by the whole box's centre, as a full box would be.
    const Mesh& mesh = unseen == Unseen::Bottom ? *unitBoxNoBottom_ : *unitBoxSides_;
    // Kept upright, so the omitted bottom is the face that really points down.
    const Matrix4x4 model = Matrix4x4::TRS(center, Quaternion::identity(), size);
    Geometry& p = PartAt(finish, center);
    AddTo(p, mesh, model, color);
}

// Files the triangle by its centroid and accepts corners in either order. For a = (0,0,0), b =
// (1,0,0), c = (0,0,1) the cross product is (0,-1,0); against an up normal the dot product is -1,
// so b and c are swapped.
void StaticBatch::AddTriangle(Finish finish, Vector3 a, Vector3 b, Vector3 c, Vector3 normal, Color color) {
    Geometry& p = PartAt(finish, (a + b + c) * (1.0f / 3.0f));
    // Front faces wind so that cross(b - a, c - a) points out of the face.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), normal) < 0) std::swap(b, c);
    const int base = static_cast<int>(p.vertices.size());
    const Vector3 nn = normal.normalized();
    // Corners are not shared with neighbouring triangles, so each face keeps its own flat normal
    // and a hard colour edge.
    for (Vector3 w : {a, b, c}) {
        p.vertices.push_back(w);
        p.normals.push_back(nn);
        p.uv.push_back({w.x / kGroundTexelMetres, w.z / kGroundTexelMetres});
        p.colors.push_back(color);
    }
    p.triangles.insert(p.triangles.end(), {base, base + 1, base + 2});
}

// Corners must follow the outline, in either direction, since the quad is cut along a-c. Each half
// is filed by its own centroid: a 30 m square from the origin has them at (10, 20) and (20, 10),
// which can fall in different areas unless anchored.
void StaticBatch::AddQuadCorners(Finish finish, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    AddTriangle(finish, a, b, c, Vector3::up(), color);
    AddTriangle(finish, a, c, d, Vector3::up(), color);
}

void StaticBatch::AddQuad(Finish finish, float minX, float minZ, float maxX, float maxZ, float y, Color color) {
    AddQuadCorners(finish, {minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}, color);
}

// Counts what is drawn close up. Like the far count, it reads only shapes not yet flushed.
int StaticBatch::triangleCount() const {
    int n = 0;
    for (const auto& [key, part] : parts_) n += part.both.triangleCount() + part.nearOnly.triangleCount();
    return n;
}

int StaticBatch::farTriangleCount() const {
    int n = 0;
    for (const auto& [key, part] : parts_)
        n += part.both.triangleCount() + (part.nearOnly.triangles.empty() ? 0 : part.farOnly.triangleCount());
    return n;
}

std::shared_ptr<Mesh> StaticBatch::MakeMesh(const std::string& name, Geometry g) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(g.vertices));
    mesh->SetNormals(std::move(g.normals));
    mesh->SetUV(std::move(g.uv));
    mesh->SetColors(std::move(g.colors));
    mesh->SetTriangles(std::move(g.triangles));
    // Bounds are worked out from the vertices, so this comes before the mesh gives up its own
    // copy.
    mesh->RecalculateBounds();
    mesh->KeepOnlyOnGpu();  // never edited: the GL's copy is the only one needed
    return mesh;
}

// Returns the number of renderers made; a far mesh shares its near one's renderer and is not
// counted. Area sizes, anchor and detail stay as they were for the next filling.
int StaticBatch::Flush(Transform* parent, const std::string& prefix) {
    int made = 0;
    auto make = [&](const std::string& name, const std::pair<int, int>& area, Finish finish,
                    std::shared_ptr<Mesh> mesh) {
        GameObject* go = GameObject::Create(
            name + " " + std::to_string(area.first) + "," + std::to_string(area.second), parent);
        go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetMaterial(MaterialFor(finish));
        // Flat ground and paint never shade anything; leaving them out halves the shadow pass.
        if (finish == Finish::Ground) renderer->shadowCasting = ShadowCasting::Off;
        ++made;
        return renderer;
    };
    for (auto& [key, part] : parts_) {
        const auto finish = static_cast<Finish>(key.first);
        const std::string name = prefix + " " + FinishName(finish);
        if (!part.both.triangles.empty()) make(name, key.second, finish, MakeMesh(name, std::move(part.both)));
        // The pieces that differ with distance get a renderer of their own, so the rest of the
        // area is kept once rather than in both versions.
        if (part.nearOnly.triangles.empty()) continue;  // far pieces only stand in for near ones
        const std::string detail = name + " Detail";
        MeshRenderer* r = make(detail, key.second, finish, MakeMesh(detail, std::move(part.nearOnly)));
        // Built even when no far pieces were added, in which case the far mesh has no triangles.
        r->farMesh = MakeMesh(detail + " (far)", std::move(part.farOnly));
        r->farDistance = kFarDetailDistance;
    }
    // The lists were moved out above, so the parts are dropped; a second Flush with nothing added
    // makes nothing and returns 0.
    parts_.clear();
    return made;
}

}  // namespace dravenna::townmap
