#pragma once
// Draws a car's still parts (body panels, lamps, trim, the closed cabin) as one mesh per finish,
// while every part keeps its own object, mesh and material: dents move the part's own vertices,
// the garage paints and finds the parts as before, and the parts' own renderers are switched off.
// Each frame the batch looks at its parts; when one was dented, switched on or off, or given
// another mesh, material or shadow setting, the merged meshes are made again from the parts.
// On a renderer that sets up every draw on one thread, forty small draws cost far more than ten.
#include <cstdint>
#include <memory>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/render/MeshRenderer.h"

namespace vorin {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace vorin

namespace dravenna {

// A part whose mesh was cut into many small triangles (so a dent has vertices to move), with the
// same flat faces uncut: `plain` is drawn instead of the part's mesh while that mesh still has
// exactly the vertices and triangles of `rest`.
struct PlainShape {
    vorin::Transform* part = nullptr;
    std::shared_ptr<const vorin::Mesh> plain;
    std::shared_ptr<const vorin::Mesh> rest;
};

class StillPartsBatch final : public vorin::Component {
    VORIN_COMPONENT(StillPartsBatch)
public:
    // Takes every drawn part under this object (itself included) that is not under one of `keep`
    // (what moves on its own, what the garage swaps) and draws them merged from now on.
    // A part listed in `plain` is merged through its plain shape while it is undented.
    void Collect(const std::vector<vorin::Transform*>& keep, const std::vector<PlainShape>& plain = {});

    void LateUpdate() override;
    void OnDestroy() override;

    int parts() const { return static_cast<int>(partRefs_.size()); }
    int batches() const { return static_cast<int>(batches_.size()); }
    int rebuilds() const { return rebuilds_; }
    // How many parts the merged meshes draw through their plain shape now.
    int plainParts() const { return plainParts_; }

private:
    // A part's renderer and filter, held weakly: a part destroyed elsewhere leaves the list.
    struct PartRefs {
        vorin::Ref<vorin::MeshRenderer> renderer;
        vorin::Ref<vorin::MeshFilter> filter;
        std::shared_ptr<const vorin::Mesh> plain, rest;
    };
    // What a part looked like when the merged meshes were last made, beside the renderer and
    // filter it was read from (valid while Object::lifeEpoch() reads as it did at the last look,
    // when every part's references were found alive). Kept apart from the references and small,
    // since every frame reads all of them.
    struct Part {
        const vorin::MeshRenderer* renderer = nullptr;
        const vorin::MeshFilter* filter = nullptr;
        const vorin::Mesh* mesh = nullptr;
        std::uint64_t version = 0;
        const vorin::Material* material = nullptr;
        int layer = 0;
        vorin::ShadowCasting shadowCasting = vorin::ShadowCasting::On;
        bool receiveShadows = true;
        bool active = true;
    };
    bool Changed() const;
    void Rebuild();
    // The world-wide counts that say no part can have gone (Object::lifeEpoch), and no part's
    // activity (Transform::structureVersion) or layer (vorin::FieldEdits) can have changed,
    // since the parts were last found as kept.
    void NoteLooked();
    unsigned long long seenLifeEpoch_ = 0;
    unsigned long long seenStructure_ = 0;
    unsigned long long seenFieldEdits_ = 0;

    struct Group {
        std::shared_ptr<vorin::Material> material;
        vorin::ShadowCasting shadowCasting;
        bool receiveShadows;
        int layer;
        std::shared_ptr<vorin::Mesh> mesh;
    };

    std::vector<PartRefs> partRefs_;
    std::vector<Part> parts_;  // one per partRefs_ entry, in the same order
    std::vector<Group> groups_;
    std::vector<std::shared_ptr<vorin::Mesh>> meshes_;  // one per group, refilled on a rebuild
    std::vector<vorin::Ref<vorin::GameObject>> batches_;  // one child object per finish
    int rebuilds_ = 0;
    int plainParts_ = 0;
};

}  // namespace dravenna
