#pragma once
// Draws the MeshFilter's mesh on the same object with one material per sub-mesh (our meshes have
// one, so materials[0] is used; extra entries draw the mesh again as overlays).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Bounds.h"
#include "vorin/render/Material.h"
#include "vorin/render/Mesh.h"

namespace vorin {

enum class ShadowCasting { Off, On, ShadowsOnly };

class MeshRenderer final : public Component {
    VORIN_COMPONENT(MeshRenderer)
public:
    MeshRenderer();
    ~MeshRenderer() override;

    std::vector<std::shared_ptr<Material>> materials;
    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;

    // A cheaper stand-in for the MeshFilter's mesh (fewer facets, nothing a distant eye can
    // see), drawn by a camera for which every point of the mesh's bounds is farther than
    // farDistance (m). The mesh's own bounds decide, so the two never show at once or leave a
    // gap; the sun's shadow is always cast by the full mesh.
    std::shared_ptr<Mesh> farMesh;
    float farDistance = 0.0f;
    // A plainer solid with the same outline that the sun's shadow map draws instead of the
    // MeshFilter's mesh (a wheel's tyre and disc for its spokes, lip and bolts); null: the mesh.
    std::shared_ptr<Mesh> shadowMesh;
    // What a camera `nearest` metres from the bounds draws: `mesh` (the MeshFilter's) or farMesh
    // (an empty far mesh: nothing is worth drawing from there).
    Mesh* MeshSeenFrom(Mesh* mesh, float nearest) const {
        return farMesh && nearest > farDistance ? farMesh.get() : mesh;
    }

    // The first material (made on first use so scripts can always set a colour).
    Material* material();
    void SetMaterial(std::shared_ptr<Material> m);
    // World-space box around the drawn mesh (zero size without a mesh).
    Bounds bounds() const;
    // For loops over every renderer (the view's culling, the shadow scan): asks for the memory
    // the next ones read, the renderer 8 ahead and the pose and object of the one 4 ahead, so
    // their cache misses overlap instead of following one another.
    static void PrefetchAhead(const std::vector<MeshRenderer*>& all, std::size_t i) {
        if (i + 8 < all.size()) {
            __builtin_prefetch(all[i + 8]);
            __builtin_prefetch(reinterpret_cast<const char*>(all[i + 8]) + 64);
        }
        if (i + 4 < all.size()) {
            if (const Transform* t = all[i + 4]->transform()) t->PrefetchPose();
            __builtin_prefetch(all[i + 4]->gameObject());
        }
    }

    // Seen by any camera in the last frame drawn.
    bool isVisible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }  // renderer side

    // Renderer side: what the sun's cached shadow layer (ShadowCache) knows of this caster.
    struct ShadowState {
        unsigned long long pose = 0;  // the transform's change count when last looked at
        const void* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        bool seen = false;
        bool moved = false;           // pose or mesh changed since first seen: drawn every frame
        std::uint32_t cachedIn = 0;   // number of the cached layer's drawing it is in
    } shadowState;

private:
    bool visible_ = false;
};

}  // namespace vorin
