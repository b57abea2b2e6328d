#pragma once
// Dents the visible body panels of a car when it hits something: vertices of the listed parts
// near a contact point are pulled toward it, more for a faster impact and a closer vertex, up to
// a per-contact limit. The undented shapes are kept so Tab (or ResetAllMeshes) undoes every dent
// at once. Each part works on its own copy of its mesh, so a dent never reaches the template's
// mesh, another car built from it, or the garage.
//
// Lengths are world metres (deformRadius) and mesh units (the movement); speeds m/s.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"
#include "vorin/render/MeshFilter.h"

namespace vorin {
class TypeInfo;
struct Collision;
}  // namespace vorin

namespace dravenna {

class DamageSystem final : public vorin::Component {
    VORIN_COMPONENT(DamageSystem)
public:
    // The undented vertices of one part's own mesh, in the mesh's coordinates.
    struct OriginalMesh {
        vorin::Ref<vorin::GameObject> part;
        vorin::Ref<vorin::MeshFilter> meshHolder;
        std::vector<vorin::Vector3> vertices;
        // The mesh's version when this system last left its normals exactly as RecalculateNormals
        // gives them (0: not known); while it stands, a dent may refresh only the faces it moved.
        std::uint64_t normalsRecalculatedAt = 0;
    };

    std::vector<vorin::Ref<vorin::GameObject>> deformableParts;  // template: parts without a mesh are skipped
    float damageMultiplier = 0.01f;  // template: dent (m) per m/s of impact at the contact point itself
    float deformRadius = 0.5f;       // template: m, vertices farther from a contact never move
    float maxDeform = 0.01f;         // template: m, largest movement of one vertex for one contact point
    std::vector<OriginalMesh> originalMeshData;  // one entry per prepared part, in deformableParts order

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const vorin::Collision& collision) override;

    // Gives every prepared part a copy of its stored vertices and recomputes its normals.
    void ResetAllMeshes();
    // One contact point (world position) of an impact at `impactSpeed` m/s, on every prepared part.
    void DentAt(vorin::Vector3 point, float impactSpeed);
    // Every contact point of one impact, in order, on every prepared part.
    void Dent(std::span<const vorin::Vector3> contacts, float impactSpeed);
    // m, how far the most dented vertex of any part now is from its stored place (0 undented).
    float dentDepth() const;

    static void Reflect(vorin::TypeInfo& t);

private:
    void PrepareMeshes();
    void LocalReach(const vorin::Matrix4x4& toWorld, std::span<const vorin::Vector3> points,
                    std::span<const vorin::Vector3> locals, std::vector<float>& reachSq) const;

    std::vector<std::pair<int, vorin::Vector3>> moves_;  // one part's moved vertices, reused
};

}  // namespace dravenna
