#pragma once
// Draws a mesh bent by bones: each vertex follows up to four bones by weight. The bones are scene
// objects (an animated model's bone transforms); `bindposes[i]` takes a mesh point into bone i's
// frame as it was when the mesh was authored. The renderer sends the palette (bone-to-world times
// bind pose, at most kMaxBones) to a skinning program and bends the vertices on the GPU.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Ref.h"
#include "vorin/render/Bounds.h"
#include "vorin/render/Material.h"
#include "vorin/render/Mesh.h"
#include "vorin/render/MeshRenderer.h"

namespace vorin {

class Transform;
struct Frustum;

// A figure that poses its bones only while it is seen leaves them where they were in between. It
// hands its renderers this while their pose is stale, so a view that may draw them asks for the
// pose first (see SkinnedMeshRenderer::PrepareForView).
class SkinnedPoseSource {
public:
    virtual ~SkinnedPoseSource() = default;
    virtual void BringPoseUpToDate() = 0;
    // m: how far a bone can be from where the stale pose has it (whatever the clips do).
    virtual float stalePoseReach() const = 0;
};

// Up to four bones a vertex; weights are normalised when the renderer uploads them.
struct BoneWeight {
    std::array<std::uint8_t, 4> index{};
    std::array<float, 4> weight{1, 0, 0, 0};
};

class SkinnedMeshRenderer final : public Component {
    VORIN_COMPONENT(SkinnedMeshRenderer)
public:
    static constexpr int kMaxBones = 32;

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    std::shared_ptr<Mesh> sharedMesh;           // in the bind pose
    // One per mesh vertex; read when the mesh is first drawn or its arrays change.
    std::vector<BoneWeight> boneWeights;
    std::vector<Ref<Transform>> bones;          // palette order
    std::vector<Matrix4x4> bindposes;           // parallel to bones
    std::vector<std::shared_ptr<Material>> materials;
    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;

    Material* material();
    void SetMaterial(std::shared_ptr<Material> m);

    // The palette for this pose: bone-to-world times bind pose; a missing bone uses the
    // renderer's own transform, so a broken rig shows its mesh in place rather than nowhere.
    void ComputePalette(std::vector<Matrix4x4>& out) const;
    // World box around the posed mesh: the bones' positions grown by the mesh's largest reach
    // from any bone.
    Bounds bounds() const;
    // Drawn by a camera in the last rendered frame (the renderer clears it as a frame starts).
    bool isVisible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }

    // Set by the figure while its pose is stale; null while the bones are current.
    SkinnedPoseSource* stalePose = nullptr;
    // Before a view culls this renderer: a stale pose the view may show is brought up to date
    // (judged on the stale bounds grown by the source's reach), so nothing is drawn from old bones.
    void PrepareForView(const Frustum& view);

    // GPU side, for the renderer: binds the mesh with the bone attributes (slots 4 and 5). False
    // when there is nothing to draw.
    bool BindForDraw();

private:
    void ReleaseGpu();
    bool visible_ = false;
    float reach_ = -1.0f;  // largest distance of a vertex from its first bone, in the bind pose
    std::uint64_t reachVersion_ = 0;
    unsigned skinVbo_ = 0;
    int gpuGeneration_ = -1;
    std::uint64_t uploadedVersion_ = 0;
    size_t uploadedWeights_ = 0;
};

}  // namespace vorin
