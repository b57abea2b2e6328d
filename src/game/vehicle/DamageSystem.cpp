#include "game/vehicle/DamageSystem.h"

#include <cmath>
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
    for (const OriginalMesh& entry : originalMeshData) {
        MeshFilter* holder = entry.meshHolder.get();
        Mesh* mesh = holder ? holder->mesh() : nullptr;
        if (!mesh) continue;
        mesh->SetVertices(entry.vertices);
        mesh->RecalculateNormals();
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
    for (const OriginalMesh& entry : originalMeshData) {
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

        // Each vertex takes the contacts in their order; a vertex's dent depends only on where it
        // is, so one pass over the vertices gives what one pass per contact would.
        std::vector<Vector3> vertices = mesh->vertices();
        bool moved = false;
        for (Vector3& v : vertices) {
            Vector3 world = toWorld.MultiplyPoint3x4(v);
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
        }
        if (!moved) continue;
        mesh->SetVertices(std::move(vertices));
        mesh->RecalculateNormals();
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
