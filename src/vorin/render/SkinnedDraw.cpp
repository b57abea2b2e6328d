/*
 * Builds and caches the skinned shader programs and draws the registered skinned renderers with
 * them. For a camera, PrepareView must run before DrawOpaque, which culls on bounds taken from the
 * current bones and does not refresh poses itself; DrawShadows refreshes them as it goes. Both
 * draws fetch their program only once a renderer survives culling, then bind the mesh, upload its
 * bone palette and issue the draw. The programs belong to one GPU context generation and are
 * dropped when it changes.
 */
#include "vorin/render/SkinnedDraw.h"

#include <GLES3/gl3.h>

#include <map>
#include <memory>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/render/Frustum.h"
#include "vorin/render/GpuContext.h"
#include "vorin/render/Registry.h"
#include "vorin/render/RenderStats.h"
#include "vorin/render/ShaderProgram.h"
#include "vorin/render/SkinnedMeshRenderer.h"

namespace vorin::skinning {

namespace {

// The array length must match SkinnedMeshRenderer::kMaxBones, which caps both the palette and the
// uploaded bone numbers. Those numbers arrive as whole floats, hence the int casts.
const char* const kSkinPrelude = R"(
layout(location = 4) in vec4 aBoneIndex;
layout(location = 5) in vec4 aBoneWeight;
uniform mat4 uBones[32];
mat4 SkinMatrix() {
    return uBones[int(aBoneIndex.x)] * aBoneWeight.x + uBones[int(aBoneIndex.y)] * aBoneWeight.y +
           uBones[int(aBoneIndex.z)] * aBoneWeight.z + uBones[int(aBoneIndex.w)] * aBoneWeight.w;
}
)";

// These two strings must match the lit vertex source character for character, spaces included;
// otherwise the skinned version cannot be made.
constexpr const char* kWorldLine = "vec4 world = uModel * vec4(aPosition, 1.0);";
constexpr const char* kNormalLine = "mat3(uNormalMatrix) * aNormal";

// Replaces the one occurrence of `from`; false when it is not there.
bool ReplaceOnce(std::string& s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    if (at == std::string::npos) return false;
    s.replace(at, from.size(), to);
    return true;
}

struct Programs {
    int generation = -1;
    std::map<int, std::unique_ptr<ShaderProgram>> lit;
    std::unique_ptr<ShaderProgram> depth;
};

Programs& State() {
    // The map and its programs are never destroyed, so no program destructor runs at exit, when
    // the context may already be gone.
    static auto* p = new Programs();  // outlives static destruction at exit
    return *p;
}

void EnsureGeneration() {
    Programs& s = State();
    if (s.generation == GpuContext::generation()) return;
    // Abandon resets the generation to -1, so the new number has to be stored after it.
    Abandon();
    s.generation = GpuContext::generation();
}

ShaderProgram* LitProgram(const LitVariant& variant) {
    EnsureGeneration();
    auto& slot = State().lit[variant.Key()];
    // The slot is filled even when building fails, so a broken variant is logged and tried once
    // per context generation, not on every frame.
    if (!slot) {
        slot = std::make_unique<ShaderProgram>();
        const std::string vs = LitVertexSource(variant);
        if (vs.empty())
            Log::Error("The skinned surface program cannot be made from the lit one; skinned models are not drawn.");
        else
            slot->Build("lit (skinned)", vs, variant.FragmentSource());
    }
    return slot->valid() ? slot.get() : nullptr;
}

ShaderProgram* DepthProgram() {
    EnsureGeneration();
    auto& slot = State().depth;
    if (!slot) {
        slot = std::make_unique<ShaderProgram>();
        slot->Build("depth (skinned)", DepthVertexSource(), "#version 300 es\nprecision mediump float;\nvoid main() {}\n");
    }
    return slot->valid() ? slot.get() : nullptr;
}

void SetSurface(ShaderProgram& p, const Material& m, bool receiveShadows) {
    SetLitSurface(p, LitSurface(m, receiveShadows));
    if (m.mainTexture) m.mainTexture->Bind();
    // Culling is set both ways because the state carries over from the previous material's draw.
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void SetPalette(ShaderProgram& p, const SkinnedMeshRenderer& r, std::vector<Matrix4x4>& palette) {
    r.ComputePalette(palette);
    // A renderer without bones still needs a matrix for bone 0, so its own transform places the
    // mesh rigidly.
    if (palette.empty()) palette.push_back(r.transform()->localToWorldMatrix());
    const int at = p.Location("uBones");
    // The whole palette goes up in one call from the first matrix, which relies on Matrix4x4
    // holding just its 16 floats in column-major order.
    if (at >= 0) glUniformMatrix4fv(at, static_cast<GLsizei>(palette.size()), GL_FALSE, palette[0].m);
}

void Draw(SkinnedMeshRenderer& r) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.sharedMesh->indexCount()), GL_UNSIGNED_INT, nullptr);
    RenderStats& s = RenderStats::Current();
    ++s.drawCalls;
    s.triangles += r.sharedMesh->triangleCount();
}

}  // namespace

std::string LitVertexSource(const LitVariant& variant) {
    std::string vs = variant.VertexSource();
    // The normal's replacement uses the variable skin declared by the world line's, so the world
    // line has to come first in the shader. The prelude goes in just before main because the
    // version directive must stay at the top.
    if (!ReplaceOnce(vs, kWorldLine, "mat4 skin = SkinMatrix();\n    vec4 world = skin * vec4(aPosition, 1.0);") ||
        !ReplaceOnce(vs, kNormalLine, "mat3(skin) * aNormal") || !ReplaceOnce(vs, "void main() {", std::string(kSkinPrelude) + "void main() {"))
        return {};
    return vs;
}

std::string DepthVertexSource() {
    return std::string("#version 300 es\nlayout(location = 0) in vec3 aPosition;\nuniform mat4 uLightViewProj;\n") +
           kSkinPrelude + "void main() { gl_Position = uLightViewProj * (SkinMatrix() * vec4(aPosition, 1.0)); }\n";
}

void PrepareView(const Frustum& frustum, unsigned cullingMask) {
    // By index: bringing a pose up to date runs the figure's IK handlers, which may add renderers.
    auto& all = Registry<SkinnedMeshRenderer>::All();
    // The size is read again on each pass, so renderers added by a handler are visited too, and no
    // iterator is left dangling when the list grows.
    for (size_t i = 0; i < all.size(); ++i) {
        SkinnedMeshRenderer* r = all[i];
        if (!r->stalePose || !r->isActiveAndEnabled() || !(cullingMask & (1u << (r->gameObject()->layer & 31)))) continue;
        r->PrepareForView(frustum);
    }
}

void DrawOpaque(const Frustum& frustum, unsigned cullingMask, const LitVariant& variant,
                const std::function<void(ShaderProgram&)>& prepareFrame) {
    ShaderProgram* p = nullptr;
    std::vector<Matrix4x4> palette;
    for (SkinnedMeshRenderer* r : Registry<SkinnedMeshRenderer>::All()) {
        if (!r->isActiveAndEnabled() || !r->sharedMesh || r->shadowCasting == ShadowCasting::ShadowsOnly) continue;
        if (!(cullingMask & (1u << (r->gameObject()->layer & 31)))) continue;
        if (!frustum.Intersects(r->bounds())) continue;
        if (!p) {
            p = LitProgram(variant);
            if (!p) return;
            // The palette upload below acts on the current program and Use is not called here, so
            // prepareFrame has to leave this one in use.
            prepareFrame(*p);
        }
        if (!r->BindForDraw()) continue;
        r->SetVisible(true);
        SetPalette(*p, *r, palette);
        // The palette already takes vertices to world space, so a real model matrix here would
        // apply the transform twice wherever the shader still reads it.
        p->Set("uModel", Matrix4x4::identity());
        p->Set("uNormalMatrix", Matrix4x4::identity());
        static const Material fallback;
        if (r->materials.empty()) {
            SetSurface(*p, fallback, r->receiveShadows);
            Draw(*r);
        }
        // Each material draws the entire mesh, so two opaque ones cost two draw calls and count
        // the triangles twice. A null entry is drawn with the fallback.
        for (const auto& m : r->materials) {
            if (m && m->transparent()) continue;
            SetSurface(*p, m ? *m : fallback, r->receiveShadows);
            Draw(*r);
        }
    }
}

void DrawShadows(const Matrix4x4& lightViewProj) {
    ShaderProgram* p = nullptr;
    std::vector<Matrix4x4> palette;
    Frustum volume(lightViewProj);
    auto& all = Registry<SkinnedMeshRenderer>::All();
    for (size_t i = 0; i < all.size(); ++i) {
        SkinnedMeshRenderer* r = all[i];
        if (r->shadowCasting == ShadowCasting::Off || !r->isActiveAndEnabled() || !r->sharedMesh) continue;
        // A caster outside the camera's view was not refreshed by PrepareView, yet its shadow may
        // fall inside it. The pose must be current before the bounds are tested on the next line.
        r->PrepareForView(volume);
        if (!volume.Intersects(r->bounds())) continue;
        if (!p) {
            p = DepthProgram();
            if (!p) return;
            p->Use();
            p->Set("uLightViewProj", lightViewProj);
        }
        if (!r->BindForDraw()) continue;
        SetPalette(*p, *r, palette);
        Draw(*r);
        ++RenderStats::Current().shadowCasters;
    }
}

void Abandon() {
    Programs& s = State();
    // Each program is told to let go of its GL objects before it is destroyed, since their names
    // mean nothing in a new context.
    for (auto& [key, program] : s.lit) program->Abandon();
    s.lit.clear();
    if (s.depth) s.depth->Abandon();
    s.depth.reset();
    s.generation = -1;
}

}  // namespace vorin::skinning
