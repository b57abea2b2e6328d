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

class StillPartsBatch final : public vorin::Component {
    VORIN_COMPONENT(StillPartsBatch)
public:
    // Takes every drawn part under this object (itself included) that is not under one of `keep`
    // (what moves on its own, what the garage swaps) and draws them merged from now on.
    void Collect(const std::vector<vorin::Transform*>& keep);

    void LateUpdate() override;
    void OnDestroy() override;

    int parts() const { return static_cast<int>(parts_.size()); }
    int batches() const { return static_cast<int>(batches_.size()); }
    int rebuilds() const { return rebuilds_; }

private:
    // What a part looked like when the merged meshes were last made.
    struct Part {
        vorin::Ref<vorin::MeshRenderer> renderer;
        vorin::Ref<vorin::MeshFilter> filter;
        const vorin::Mesh* mesh = nullptr;
        std::uint64_t version = 0;
        const vorin::Material* material = nullptr;
        int shadowCasting = 0;
        bool receiveShadows = true;
        bool active = true;
        int layer = 0;
    };
    bool Changed() const;
    void Rebuild();

    struct Group {
        std::shared_ptr<vorin::Material> material;
        vorin::ShadowCasting shadowCasting;
        bool receiveShadows;
        int layer;
        std::shared_ptr<vorin::Mesh> mesh;
    };

    std::vector<Part> parts_;
    std::vector<Group> groups_;
    std::vector<std::shared_ptr<vorin::Mesh>> meshes_;  // one per group, refilled on a rebuild
    std::vector<vorin::Ref<vorin::GameObject>> batches_;  // one child object per finish
    int rebuilds_ = 0;
};

}  // namespace dravenna
