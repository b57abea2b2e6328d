/*
 * Holds the rig data of a skinned mesh and prepares it for drawing. ComputePalette and bounds read
 * the bones live, so both are only as fresh as the pose; PrepareForView refreshes a stale one
 * before culling. BindForDraw binds the mesh first and then attaches this renderer's own buffer of
 * bone numbers and weights, uploading it again when the mesh version, the weight count or the GPU
 * context changes.
 */
#include "vorin/render/SkinnedMeshRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "vorin/core/Transform.h"
#include "vorin/render/Frustum.h"
#include "vorin/render/GpuContext.h"
#include "vorin/render/Registry.h"

namespace vorin {

SkinnedMeshRenderer::SkinnedMeshRenderer() { Registry<SkinnedMeshRenderer>::Add(this); }

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    Registry<SkinnedMeshRenderer>::Remove(this);
    ReleaseGpu();
}

Material* SkinnedMeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    if (!materials[0]) materials[0] = std::make_shared<Material>();
    // The pointer stays owned by the list, so replacing the first material can leave it dangling.
    return materials[0].get();
}

void SkinnedMeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

void SkinnedMeshRenderer::ComputePalette(std::vector<Matrix4x4>& out) const {
    // Bones past the cap are dropped here, and BindForDraw drops the weights that refer to them.
    const size_t n = std::min<size_t>(bones.size(), kMaxBones);
    out.resize(n);
    const Matrix4x4 self = transform()->localToWorldMatrix();
    for (size_t i = 0; i < n; ++i) {
        Transform* b = bones[i].get();
        const Matrix4x4 bind = i < bindposes.size() ? bindposes[i] : Matrix4x4::identity();
        out[i] = b ? b->localToWorldMatrix() * bind : self;
    }
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (sharedMesh && (reach_ < 0.0f || reachVersion_ != sharedMesh->version())) {
        // Computed once per mesh version: how far any vertex lies from the bone it follows most.
        auto* self = const_cast<SkinnedMeshRenderer*>(this);
        float reach = 0.0f;
        const auto& v = sharedMesh->vertices();
        for (size_t i = 0; i < v.size(); ++i) {
            const size_t b = i < boneWeights.size() ? boneWeights[i].index[0] : 0;
            Vector3 origin;
            // The inverse bind pose takes the bone's origin back into mesh space. For a bone at
            // height 1 and a vertex straight above it at 1.3, the reach is 0.3.
            if (b < bindposes.size()) origin = bindposes[b].inverse().MultiplyPoint3x4(Vector3::zero());
            reach = std::max(reach, Vector3::Distance(v[i], origin));
        }
        self->reach_ = reach;
        self->reachVersion_ = sharedMesh->version();
    }
    // Starting from the renderer's own position gives a valid box even when no bone is set.
    Bounds box(transform()->position(), Vector3::zero());
    for (const Ref<Transform>& b : bones)
        if (b) box.Encapsulate(b->position());
    const float grow = std::max(reach_, 0.0f);
    // Size counts both sides, hence the doubling: bones spanning 2 with a reach of 0.3 give 2.6.
    return Bounds(box.center, box.size() + Vector3::one() * (2.0f * grow));
}

void SkinnedMeshRenderer::PrepareForView(const Frustum& view) {
    SkinnedPoseSource* source = stalePose;
    if (!source) return;
    const Bounds stale = bounds();
    const float reach = std::max(source->stalePoseReach(), 0.0f);
    // A source reach of 1.5 widens the box by 3 on each axis, 1.5 per side. If even that misses
    // the view, the pose stays stale and its cost is saved.
    if (view.Intersects(Bounds(stale.center, stale.size() + Vector3::one() * (2.0f * reach)))) source->BringPoseUpToDate();
}

void SkinnedMeshRenderer::ReleaseGpu() {
    // After a context change the same number may name another object, so a buffer from an earlier
    // generation is forgotten, not deleted.
    if (skinVbo_ && GpuContext::Owns(gpuGeneration_)) glDeleteBuffers(1, &skinVbo_);
    skinVbo_ = 0;
    uploadedVersion_ = 0;
}

bool SkinnedMeshRenderer::BindForDraw() {
    if (!sharedMesh || sharedMesh->indexCount() == 0 || !GpuContext::alive()) return false;
    // This has to precede the mesh's own bind, so that its vertices are still in the order the
    // weights expect.
    sharedMesh->KeepVertexOrder();  // the weights below follow the mesh's vertices one for one
    if (!sharedMesh->BindForDraw()) return false;
    if (gpuGeneration_ != GpuContext::generation()) {
        skinVbo_ = 0;
        uploadedVersion_ = 0;
        gpuGeneration_ = GpuContext::generation();
    }
    const size_t count = sharedMesh->vertices().size();
    // Weights are compared by count alone, so values edited in place are not picked up until the
    // mesh version changes.
    const bool upload = !skinVbo_ || uploadedVersion_ != sharedMesh->version() || uploadedWeights_ != boneWeights.size();
    if (!skinVbo_) glGenBuffers(1, &skinVbo_);
    // The buffer is bound even without an upload because the attribute pointers below capture
    // whichever one is current.
    glBindBuffer(GL_ARRAY_BUFFER, skinVbo_);
    if (upload) {
        // 20 bytes a vertex: four bone numbers and four weights that sum to 1.
        struct Skin {
            std::uint8_t index[4];
            float weight[4];
        };
        std::vector<Skin> data(count);
        for (size_t i = 0; i < count; ++i) {
            const BoneWeight w = i < boneWeights.size() ? boneWeights[i] : BoneWeight{};
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Weights of 0.5 and 0.5 where the second names bone 40 keep only the first, and
                // the division then raises it to 1. A NaN would otherwise spread through the sum
                // to all four.
                const bool usable = std::isfinite(w.weight[k]) && w.weight[k] > 0.0f && w.index[k] < kMaxBones;
                data[i].index[k] = usable ? w.index[k] : 0;
                data[i].weight[k] = usable ? w.weight[k] : 0.0f;
                sum += data[i].weight[k];
            }
            // With no usable weight left, the first slot's index is 0, so the vertex follows bone
            // 0 instead of collapsing to a point.
            if (sum <= 1e-6f) data[i].weight[0] = 1.0f, sum = 1.0f;
            for (float& f : data[i].weight) f /= sum;
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Skin)), data.data(), GL_DYNAMIC_DRAW);
        uploadedVersion_ = sharedMesh->version();
        uploadedWeights_ = boneWeights.size();
    }
    // The attributes live in the mesh's vertex array, which models sharing the mesh share too:
    // they are pointed at this renderer's buffer for every draw.
    const GLsizei stride = 4 + 4 * sizeof(float);
    glEnableVertexAttribArray(4);
    // The bytes are not normalised, so bone 7 reaches the shader as 7.0 and not as 7/255.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4));
    return true;
}

}  // namespace vorin
