#include "game/vehicle/DamageSystem.h"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "vorin/core/Mathf.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"
#include "vorin/physics/Collision.h"
#include "vorin/render/Bounds.h"
#include "vorin/render/Mesh.h"

namespace dravenna {
using namespace vorin;

namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void DamageSystem::Start() { PrepareMeshes(); }

void DamageSystem::PrepareMeshes() {
    originalMeshData.clear();
    for (const Ref<GameObject>& part : deformableParts) {
        if (!part) continue;
        MeshFilter* holder = part->GetComponent<MeshFilter>();
        // mesh() hands the part a copy of its own the first time, so the template's mesh and every
        // other car built from it stay as they were.
        Mesh* mesh = holder ? holder->mesh() : nullptr;
        if (!mesh) continue;
        originalMeshData.push_back({part, holder, mesh->vertices()});
    }
}

void DamageSystem::Update() {
    if (Input::GetKeyDown(KeyCode::Tab)) ResetAllMeshes();
}

void DamageSystem::ResetAllMeshes() {
    for (OriginalMesh& entry : originalMeshData) {
        MeshFilter* holder = entry.meshHolder.get();
        Mesh* mesh = holder ? holder->mesh() : nullptr;
        if (!mesh) continue;
        mesh->SetVertices(entry.vertices);
        mesh->RecalculateNormals();
        entry.normalsRecalculatedAt = mesh->version();
    }
}

void DamageSystem::OnCollisionEnter(const Collision& collision) {
    const float speed = collision.relativeVelocity.magnitude();
    // An approach speed the solver could not give (NaN) says nothing about the hit: no dent.
    // An infinite one is just a very hard hit and is held to maxDeform like any other.
    if (std::isnan(speed)) return;
    std::vector<Vector3> points;
    points.reserve(collision.contacts.size());
    for (const ContactPoint& contact : collision.contacts) points.push_back(contact.point);
    Dent(points, speed);
}

void DamageSystem::DentAt(Vector3 point, float impactSpeed) { Dent({&point, 1}, impactSpeed); }

void DamageSystem::Dent(std::span<const Vector3> contacts, float impactSpeed) {
    if (std::isnan(impactSpeed) || impactSpeed <= 0.0f) return;
    if (!(deformRadius > 0.0f) || !(maxDeform > 0.0f)) return;
    const float radiusSq = deformRadius * deformRadius;
    std::vector<Vector3> points;   // world
    std::vector<Vector3> locals;   // the same in the part's coordinates
    std::vector<float> localReachSq;
    for (OriginalMesh& entry : originalMeshData) {
        MeshFilter* holder = entry.meshHolder.get();
        Mesh* mesh = holder ? holder->mesh() : nullptr;
        if (!mesh) continue;
        const Transform* t = holder->transform();
        const Matrix4x4 toWorld = t->localToWorldMatrix();
        // Only the contacts within reach of the part's box can move one of its vertices.
        const Bounds reach = mesh->bounds().Transformed(toWorld);
        points.clear();
        locals.clear();
        for (Vector3 p : contacts) {
            if (!IsFinite(p)) continue;
            const Vector3 nearest = Vector3::Min(Vector3::Max(p, reach.min()), reach.max());
            if ((nearest - p).sqrMagnitude() >= radiusSq) continue;
            points.push_back(p);
            locals.push_back(t->InverseTransformPoint(p));
        }
        if (points.empty()) continue;

        // A vertex is looked at only inside a sphere about each contact in the part's own
        // coordinates that surely holds every vertex within the world radius (LocalReach), and
        // the box around those spheres; every vertex that can move still takes the whole
        // world-space step below.
        LocalReach(toWorld, points, locals, localReachSq);
        Vector3 boxLo = locals[0], boxHi = locals[0];
        for (size_t k = 0; k < locals.size(); ++k) {
            const float r = std::sqrt(localReachSq[k]);
            boxLo = Vector3::Min(boxLo, locals[k] - Vector3(r, r, r));
            boxHi = Vector3::Max(boxHi, locals[k] + Vector3(r, r, r));
        }

        // Each vertex takes the contacts in their order; a vertex's dent depends only on where it
        // is, so one pass over the vertices gives what one pass per contact would.
        const std::vector<Vector3>& vertices = mesh->vertices();
        moves_.clear();
        for (size_t i = 0; i < vertices.size(); ++i) {
            Vector3 v = vertices[i];
            if (v.x < boxLo.x || v.x > boxHi.x || v.y < boxLo.y || v.y > boxHi.y || v.z < boxLo.z || v.z > boxHi.z)
                continue;
            bool near = false;
            for (size_t k = 0; k < locals.size() && !near; ++k) near = (v - locals[k]).sqrMagnitude() <= localReachSq[k];
            if (!near) continue;
            Vector3 world = toWorld.MultiplyPoint3x4(v);
            bool moved = false;
            for (size_t k = 0; k < points.size(); ++k) {
                const float dSq = (world - points[k]).sqrMagnitude();
                if (!(dSq < radiusSq)) continue;
                const float d = std::sqrt(dSq);
                const float amount =
                    Mathf::Clamp((1.0f - d / deformRadius) * impactSpeed * damageMultiplier, 0.0f, maxDeform);
                const Vector3 toVertex = v - locals[k];
                const float length = toVertex.magnitude();
                if (length <= 1e-5f || amount <= 0.0f) continue;
                // A vertex closer to the contact than the dent stops on the contact point rather
                // than passing through it and bulging out on the far side.
                v = v - toVertex * (std::fmin(amount, length) / length);
                world = toWorld.MultiplyPoint3x4(v);
                moved = true;
            }
            if (moved) moves_.push_back({static_cast<int>(i), v});
        }
        if (moves_.empty()) continue;
        // The first dent of a part sums every normal afresh; later ones, while nothing else
        // edited the mesh, refresh only the faces they moved (flat-shaded parts), to the same bits.
        const bool normalsKnown = entry.normalsRecalculatedAt == mesh->version();
        mesh->MoveVertices(moves_);
        if (!normalsKnown || !mesh->RecalculateNormalsAround(moves_)) mesh->RecalculateNormals();
        entry.normalsRecalculatedAt = mesh->version();
    }
}

// Squared radius about each contact, in the part's coordinates, outside which no vertex is within
// deformRadius of the contact in the world. A local offset u maps to a world offset of at least
// |u| / |W| (W the inverse of the part's linear map; its Frobenius norm bounds its largest
// stretch), less how far the contact's own round trip to local and back lands from it; a
// centimetre and a thousandth more cover float rounding at town distances. A part whose map
// cannot be inverted gets no limit.
void DamageSystem::LocalReach(const Matrix4x4& toWorld, std::span<const Vector3> points,
                              std::span<const Vector3> locals, std::vector<float>& reachSq) const {
    double a[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r][c] = toWorld.At(r, c);
    const double cof[3][3] = {
        {a[1][1] * a[2][2] - a[1][2] * a[2][1], a[1][2] * a[2][0] - a[1][0] * a[2][2], a[1][0] * a[2][1] - a[1][1] * a[2][0]},
        {a[0][2] * a[2][1] - a[0][1] * a[2][2], a[0][0] * a[2][2] - a[0][2] * a[2][0], a[0][1] * a[2][0] - a[0][0] * a[2][1]},
        {a[0][1] * a[1][2] - a[0][2] * a[1][1], a[0][2] * a[1][0] - a[0][0] * a[1][2], a[0][0] * a[1][1] - a[0][1] * a[1][0]}};
    const double det = a[0][0] * cof[0][0] + a[0][1] * cof[0][1] + a[0][2] * cof[0][2];
    double sum = 0.0;
    for (const auto& row : cof)
        for (double x : row) sum += x * x;
    const double stretch = std::sqrt(sum) / std::fabs(det);  // |W|, the inverse's Frobenius norm
    reachSq.clear();
    for (size_t k = 0; k < points.size(); ++k) {
        const double roundTrip = (toWorld.MultiplyPoint3x4(locals[k]) - points[k]).magnitude();
        const double r = (static_cast<double>(deformRadius) * 1.001 + roundTrip + 0.01) * stretch;
        const double r2 = r * r;
        reachSq.push_back(std::isfinite(r2) && r2 < 3.0e38 ? static_cast<float>(r2)
                                                            : std::numeric_limits<float>::infinity());
    }
}

float DamageSystem::dentDepth() const {
    float deepest = 0.0f;
    for (const OriginalMesh& entry : originalMeshData) {
        const MeshFilter* holder = entry.meshHolder.get();
        const Mesh* mesh = holder ? holder->sharedMesh.get() : nullptr;
        if (!mesh || mesh->vertices().size() != entry.vertices.size()) continue;
        for (size_t i = 0; i < entry.vertices.size(); ++i)
            deepest = std::fmax(deepest, (mesh->vertices()[i] - entry.vertices[i]).magnitude());
    }
    return deepest;
}

void DamageSystem::Reflect(TypeInfo& t) {
    using D = DamageSystem;
    t.Field("damageMultiplier", &D::damageMultiplier);
    t.Field("deformRadius", &D::deformRadius);
    t.Field("maxDeform", &D::maxDeform);
    t.Property("dentDepth", &D::dentDepth);
    t.Method("ResetAllMeshes", &D::ResetAllMeshes);
}

}  // namespace dravenna
