/*
 * Keeps each renderer registered for its lifetime, manages its first material slot and places the
 * filter's mesh bounds in the world.
 */
#include "vorin/render/MeshRenderer.h"

#include "vorin/core/GameObject.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/Registry.h"

namespace vorin {

MeshRenderer::MeshRenderer() { Registry<MeshRenderer>::Add(this); }
MeshRenderer::~MeshRenderer() { Registry<MeshRenderer>::Remove(this); }

Material* MeshRenderer::material() {
    // A null first slot is filled in place, so overlay entries after it keep their positions.
    if (materials.empty() || !materials[0]) {
        if (materials.empty()) materials.emplace_back();
        materials[0] = std::make_shared<Material>();
    }
    return materials[0].get();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Bounds(transform()->position(), Vector3::zero());
    // Measures the filter's own mesh, even where farMesh or shadowMesh is drawn instead.
    return filter->sharedMesh->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace vorin
