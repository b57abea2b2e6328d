#include "vorin/render/ShadowCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Frustum.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Registry.h"
#include "vorin/render/RenderStats.h"
#include "vorin/render/ShaderProgram.h"

namespace vorin {

namespace {

Mesh* CasterMesh(MeshRenderer* r) {
    if (r->shadowCasting == ShadowCasting::Off) return nullptr;
    auto* f = r->GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh || f->sharedMesh->indexCount() == 0) return nullptr;
    return r->shadowMesh ? r->shadowMesh.get() : f->sharedMesh.get();
}

void DrawCaster(ShaderProgram& depth, Mesh& mesh, const Matrix4x4& model) {
    depth.Set("uModel", model);
    if (!mesh.BindForDraw()) return;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indexCount()), GL_UNSIGNED_INT, nullptr);
    RenderStats& s = RenderStats::Current();
    ++s.drawCalls;
    s.triangles += mesh.triangleCount();
    ++s.shadowCasters;
}

// Whole casters narrower than one texel of the map (a dial's tick, a screw head) cannot change
// what it stores beyond a speck; each would still cost a draw.
bool BelowOneTexel(const Bounds& b, float texel) { return 2.0f * b.extents.magnitude() < texel; }

// Depth state of both layers: both sides of thin low-poly parts (roofs, walls) cast, pushed back
// a little so lit faces do not shadow themselves.
void BeginDepthPass() {
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
}

}  // namespace

void ShadowCache::Abandon() {
    cached_.Abandon();
    frame_.Abandon();
    valid_ = false;
}

void ShadowCache::Release() {
    cached_.Release();
    frame_.Release();
    valid_ = false;
}

// Looks at every caster once: notes which have moved since first seen and whether one drawn
// into the cached layer changed or went away, and lists the moving ones this frame draws on top.
bool ShadowCache::NeedsRedraw(int size, float distance, Vector3 cameraPos, Vector3 sunDir) {
    bool redraw = !valid_ || size != cached_.size() || distance != distance_ ||
                  Vector3::Dot(sunDir, sunDir_) < 0.99999f ||
                  Vector3::Distance(cameraPos, centre_) > distance * kMargin;
    int stillCached = 0;
    movers_.clear();
    const std::vector<MeshRenderer*>& renderers = Registry<MeshRenderer>::All();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer* r = renderers[i];
        MeshRenderer::PrefetchAhead(renderers, i);
        Mesh* mesh = CasterMesh(r);
        MeshRenderer::ShadowState& s = r->shadowState;
        const unsigned long long pose = r->transform()->changeCount();
        const std::uint64_t version = mesh ? mesh->version() : 0;
        if (!s.seen) {
            s.seen = true;
        } else if (pose != s.pose || mesh != s.mesh || version != s.meshVersion) {
            s.moved = true;
        }
        s.pose = pose;
        s.mesh = mesh;
        s.meshVersion = version;
        if (s.moved) {
            if (mesh && r->isActiveAndEnabled()) movers_.push_back({r, mesh});
            if (s.cachedIn == build_) redraw = true;
            continue;
        }
        if (redraw) continue;  // the counts no longer matter
        const bool drawn = mesh && r->isActiveAndEnabled();
        if (s.cachedIn == build_) {
            if (!drawn) redraw = true;
            else ++stillCached;
        } else if (drawn) {
            // A still caster the cached layer lacks (new, or switched on since): in its area?
            const Bounds b = mesh->bounds().Transformed(r->transform()->localToWorldMatrix());
            if (Frustum(cached_.viewProjection()).Intersects(b)) redraw = true;
        }
    }
    return redraw || stillCached != cachedCasters_;  // fewer: a cached caster was destroyed
}

bool ShadowCache::Render(int size, float distance, Vector3 cameraPos, Vector3 sunDir, ShaderProgram& depth,
                         bool otherMovers) {
    drawnThisFrame_ = false;
    if (!cached_.Ensure(size)) return false;
    sunDir = sunDir.normalized();
    const bool redraw = NeedsRedraw(size, distance, cameraPos, sunDir);
    if (redraw) {
        valid_ = true;
        ++build_;
        distance_ = distance;
        centre_ = cameraPos;
        sunDir_ = sunDir;
        cached_.Fit(cameraPos, distance * (1.0f + kMargin), sunDir);
    }
    const Matrix4x4& lightViewProj = cached_.viewProjection();
    const Frustum volume(lightViewProj);
    const float texel = cached_.texelWorldSize();
    BeginDepthPass();
    depth.Use();
    depth.Set("uLightViewProj", lightViewProj);
    if (redraw) {
        ++RenderStats::Current().shadowCacheRedraws;
        cached_.BindForWriting();
        glClear(GL_DEPTH_BUFFER_BIT);
        cachedCasters_ = 0;
        for (MeshRenderer* r : Registry<MeshRenderer>::All()) {
            Mesh* mesh = CasterMesh(r);
            if (!mesh || r->shadowState.moved || !r->isActiveAndEnabled()) continue;
            const Matrix4x4 model = r->transform()->localToWorldMatrix();
            const Bounds b = mesh->bounds().Transformed(model);
            if (!volume.Intersects(b)) continue;
            r->shadowState.cachedIn = build_;  // counted as drawn, so it is not asked for again
            ++cachedCasters_;
            if (BelowOneTexel(b, texel)) continue;
            DrawCaster(depth, *mesh, model);
        }
    }

    // The movers, over a copy of the cached layer; without any the cached layer is sampled.
    frameHasMovers_ = false;
    auto beginFrameLayer = [&] {
        if (frameHasMovers_) return true;
        if (!frame_.Ensure(size)) return false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, cached_.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.framebuffer());
        glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        frame_.BindForWriting();
        frameHasMovers_ = true;
        return true;
    };
    for (const Mover& m : movers_) {
        const Matrix4x4 model = m.renderer->transform()->localToWorldMatrix();
        const Bounds b = m.mesh->bounds().Transformed(model);
        if (!volume.Intersects(b) || BelowOneTexel(b, texel)) continue;
        if (!beginFrameLayer()) return false;
        DrawCaster(depth, *m.mesh, model);
    }
    movers_.clear();  // its renderers may be gone by the next frame
    if (otherMovers && !beginFrameLayer()) return false;
    drawnThisFrame_ = redraw || frameHasMovers_;
    return true;
}

}  // namespace vorin
