#include "vorin/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/World.h"
#include "vorin/platform/Application.h"
#include "vorin/render/AutoRenderScale.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Frustum.h"
#include "vorin/render/GpuContext.h"
#include "vorin/render/Light.h"
#include "vorin/render/LitShader.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/OcclusionBuffer.h"
#include "vorin/render/Occluder.h"
#include "vorin/render/ParticleSystem.h"
#include "vorin/render/ProceduralTextures.h"
#include "vorin/render/Projector.h"
#include "vorin/render/QuadBatch.h"
#include "vorin/render/Registry.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderQuality.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/render/RenderStats.h"
#include "vorin/render/RenderTarget.h"
#include "vorin/render/Screenshot.h"
#include "vorin/render/ShaderProgram.h"
#include "vorin/render/Shaders.h"
#include "vorin/render/ShadowCache.h"
#include "vorin/render/SkidmarkRenderer.h"
#include "vorin/render/SkinnedDraw.h"
#include "vorin/render/SkinnedMeshRenderer.h"
#include "vorin/render/Window.h"

namespace vorin {

namespace {

constexpr int kMaxLights = 8;

Vector3 Linear(Color c) {
    return {std::pow(std::max(c.r, 0.0f), 2.2f), std::pow(std::max(c.g, 0.0f), 2.2f),
            std::pow(std::max(c.b, 0.0f), 2.2f)};
}
Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }

struct GpuState {
    int generation = -1;
    bool ok = false;
    ShaderProgram depth, sky, sprite, projector, post, postAtSize, postSmoothed, postSmoothedAtSize;
    // The scene's other pixel programs in the form that grades what it writes (no post pass),
    // built the first time a frame needs them.
    ShaderProgram skyGraded, spriteGraded, projectorGraded;
    bool gradedBuilt = false, gradedOk = false;
    std::map<int, std::unique_ptr<ShaderProgram>> lit;  // by LitVariant::Key(), built on first use
    RenderTarget scene, resolve;
    ShadowCache shadows;
    QuadBatch quads;
    unsigned emptyVao = 0;
    int maxSamples = 0;
    bool shadowLayerPending = false;  // drawn this frame, not yet waited for (WaitForShadowLayer)
    std::shared_ptr<Texture2D> white, glow;
    Material defaultMaterial;

    void Abandon() {
        for (auto& [key, program] : lit) program->Abandon();
        lit.clear();
        depth.Abandon();
        sky.Abandon();
        sprite.Abandon();
        projector.Abandon();
        skyGraded.Abandon();
        spriteGraded.Abandon();
        projectorGraded.Abandon();
        gradedBuilt = gradedOk = false;
        post.Abandon();
        postSmoothed.Abandon();
        postSmoothedAtSize.Abandon();
        postAtSize.Abandon();
        scene.Abandon();
        resolve.Abandon();
        shadows.Abandon();
        quads.Abandon();
        emptyVao = 0;
        skinning::Abandon();
        ok = false;
        generation = -1;
    }
};

GpuState& Gpu() {
    static auto* s = new GpuState();  // outlives static destruction order at exit
    return *s;
}

bool EnsureGpu() {
    GpuState& g = Gpu();
    if (g.generation == GpuContext::generation()) return g.ok;
    g.Abandon();
    g.generation = GpuContext::generation();
    using namespace shaders;
    g.ok = g.depth.Build("depth", kDepthVertex, kDepthFragment) &&
           g.sky.Build("sky", kSkyVertex, SceneFragmentSource(kSkyFragment, false)) &&
           g.sprite.Build("sprite", kSpriteVertex, SceneFragmentSource(kSpriteFragment, false)) &&
           g.projector.Build("projector", kProjectorVertex, SceneFragmentSource(kProjectorFragment, false)) &&
           g.post.Build("post", kPostVertex, PostFragmentSource(false)) &&
           g.postAtSize.Build("post (scene at window size)", kPostVertex, PostFragmentSource(false, true)) &&
           g.postSmoothed.Build("post (smoothed edges)", kPostVertex, PostFragmentSource(true)) &&
           g.postSmoothedAtSize.Build("post (smoothed edges, scene at window size)", kPostVertex,
                                      PostFragmentSource(true, true));
    if (!g.ok) {
        Log::Error("The renderer's shaders failed to build; nothing will be drawn.");
        return false;
    }
    glGenVertexArrays(1, &g.emptyVao);
    glGetIntegerv(GL_MAX_SAMPLES, &g.maxSamples);
    if (!g.white) g.white = ProceduralTextures::Solid(Color::white());
    if (!g.glow) g.glow = ProceduralTextures::RadialGlow(64, 0.0f);
    g.defaultMaterial.color = Color::FromHex("#C8C8C8");
    return true;
}

// The graded forms of the sky, sprite and projector programs; false when one does not build
// (logged by the build), and frames then keep the post pass.
bool EnsureGradedPrograms() {
    GpuState& g = Gpu();
    if (g.gradedBuilt) return g.gradedOk;
    g.gradedBuilt = true;
    using namespace shaders;
    g.gradedOk = g.skyGraded.Build("sky (graded)", kSkyVertex, SceneFragmentSource(kSkyFragment, true)) &&
                 g.spriteGraded.Build("sprite (graded)", kSpriteVertex, SceneFragmentSource(kSpriteFragment, true)) &&
                 g.projectorGraded.Build("projector (graded)", kProjectorVertex,
                                         SceneFragmentSource(kProjectorFragment, true));
    return g.gradedOk;
}

// The lit program for a variant; null when it does not build (logged once by the build).
ShaderProgram* LitProgram(const LitVariant& variant) {
    GpuState& g = Gpu();
    auto& slot = g.lit[variant.Key()];
    if (!slot) {
        slot = std::make_unique<ShaderProgram>();
        slot->Build(variant.perVertex ? "lit (per vertex)" : "lit", variant.VertexSource(), variant.FragmentSource());
    }
    return slot->valid() ? slot.get() : nullptr;
}

void CountDraw(int triangles) {
    RenderStats& s = RenderStats::Current();
    ++s.drawCalls;
    s.triangles += triangles;
}

// What one camera's view needs from the frame.
struct FrameLights {
    bool sun = false;
    Vector3 sunDir = {0, 1, 0};  // towards the sun
    Vector3 sunColor;            // linear * intensity
    Color sunTint = Color::white();
    bool shadows = false;
    float shadowStrength = 0;
    Matrix4x4 lightViewProj;
    float shadowBias = 0.05f;
    float shadowTexel = 1.0f / 2048;
    float shadowDistance = 80.0f;
    RenderQuality quality;
    bool graded = false;  // see ViewState::graded
    Vector2 windowTexel;
};

struct ViewState {
    Camera* camera = nullptr;
    // The frame goes straight into the window with no post pass: each program grades its pixels.
    bool graded = false;
    Vector2 windowTexel;  // 1 / the window's size
    Vector3 position, forward, right, up;
    Matrix4x4 viewProj;
    float lightPos[kMaxLights * 4] = {};
    float lightColor[kMaxLights * 4] = {};
    float lightDir[kMaxLights * 4] = {};
    int lightCount = 0;
};

// The fog as the programs' uFog.x: 0 off, 1 linear, 2 exponential, 3 exponential squared.
int FogModeOf(const RenderSettings& rs) { return rs.fog ? static_cast<int>(rs.fogMode) + 1 : 0; }

// The grade's uniforms (ColorGrading.h), for the post pass or a program grading its own pixels.
void SetGrading(ShaderProgram& p, const RenderOptions& ro, Vector2 windowTexel) {
    p.Set("uExposure", ro.exposure);
    p.Set("uContrast", ro.contrast);
    p.Set("uSaturation", ro.saturation);
    p.Set("uLift", Rgb(ro.lift));
    p.Set("uGain", Rgb(ro.gain));
    p.Set("uVignette", ro.vignette);
    p.Set("uWindowTexel", windowTexel);
}

void SetEnvironment(ShaderProgram& p, const ViewState& v) {
    const RenderSettings& rs = RenderSettings::Get();
    p.Set("uSkyTop", Rgb(rs.skyTopColor));
    p.Set("uSkyHorizon", Rgb(rs.skyHorizonColor));
    p.Set("uSkyGround", Rgb(rs.skyGroundColor));
    float mode = static_cast<float>(FogModeOf(rs));
    float farFog = v.camera ? v.camera->farClipPlane : 1000.0f;
    p.Set("uFog", mode, rs.fogDensity, rs.fogStartDistance, std::min(rs.fogEndDistance, farFog * 1.02f));
    p.Set("uFogColor", Rgb(rs.fogColor));
    p.Set("uCameraPos", v.position);
    if (v.graded) SetGrading(p, RenderOptions::Get(), v.windowTexel);
}

void SetLitFrame(ShaderProgram& p, const ViewState& v, const FrameLights& fl) {
    const RenderSettings& rs = RenderSettings::Get();
    p.Use();
    SetEnvironment(p, v);
    p.Set("uViewProj", v.viewProj);
    p.Set("uLightViewProj", fl.lightViewProj);
    p.Set("uSunDir", fl.sunDir);
    p.Set("uSunColor", fl.sun ? fl.sunColor : Vector3::zero());
    p.Set("uShadowOn", fl.shadows ? 1.0f : 0.0f);
    p.Set("uShadowStrength", fl.shadowStrength);
    p.Set("uShadowBias", fl.shadowBias);
    p.Set("uShadowTexel", Vector2(fl.shadowTexel, fl.shadowTexel));
    p.Set("uShadowFadeStart", fl.shadowDistance * 0.8f);
    p.Set("uShadowFadeEnd", fl.shadowDistance);
    p.Set("uShadowMap", 1);
    p.Set("uMainTex", 0);
    p.Set("uAmbSky", Linear(rs.ambientSkyColor) * rs.ambientIntensity);
    p.Set("uAmbEquator", Linear(rs.ambientEquatorColor) * rs.ambientIntensity);
    p.Set("uAmbGround", Linear(rs.ambientGroundColor) * rs.ambientIntensity);
    p.Set("uSnow", rs.snowColor.r, rs.snowColor.g, rs.snowColor.b, Mathf::Clamp01(rs.snowCover));
    p.Set("uWet", Mathf::Clamp01(rs.wetness));
    p.Set("uLightCount", v.lightCount);
    if (v.lightCount > 0) {
        p.SetArray4("uLightPos", v.lightPos, v.lightCount);
        p.SetArray4("uLightColor", v.lightColor, v.lightCount);
        p.SetArray4("uLightDir", v.lightDir, v.lightCount);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fl.shadows ? Gpu().shadows.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
}

void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void SetModel(ShaderProgram& p, const Matrix4x4& model) {
    p.Set("uModel", model);
    p.Set("uNormalMatrix", model.inverse().transpose());
}

// The surface a program was last given in this view; `set` false until it has one.
struct SurfaceInProgram {
    bool set = false;
    LitSurface surface;
};


// Draws `mesh`, already bound (Mesh::BindForDraw), with the program in use; `last` is what that
// program was last given.
void DrawMeshLit(ShaderProgram& p, Mesh& mesh, const Matrix4x4& model, const Material& m, bool receiveShadows,
                 SurfaceInProgram& last) {
    SetModel(p, model);
    const LitSurface surface(m, receiveShadows);
    if (!last.set || !(last.surface == surface)) {
        SetLitSurface(p, surface);
        last.set = true;
        last.surface = surface;
    }
    if (m.mainTexture) m.mainTexture->Bind();
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indexCount()), GL_UNSIGNED_INT, nullptr);
    CountDraw(mesh.triangleCount());
}

struct Visible {
    MeshRenderer* renderer;
    Mesh* mesh;
    Matrix4x4 model;
    Bounds bounds;
    float distance;
    bool fewVertices;  // lit at the vertices, unless uploaded with shared corners
};

// Transparent meshes and particle systems, drawn together far to near.
struct Blended {
    float distance;
    const Visible* mesh;
    ParticleSystem* particles;
};

// A view's lists, kept from frame to frame: once grown, a frame allocates none of them.
struct ViewLists {
    std::vector<Visible> opaque, transparent, sorted;
    std::vector<std::pair<int, int>> keys;  // draw order, index into opaque
    std::vector<std::pair<ShaderProgram*, SurfaceInProgram>> surfaces;
    std::vector<Blended> blended;
    std::vector<float> billboards;
    std::vector<std::pair<float, Light*>> lights;

    void Clear() {
        opaque.clear();
        transparent.clear();
        sorted.clear();
        keys.clear();
        surfaces.clear();
        blended.clear();
        billboards.clear();
        lights.clear();
    }
};

ViewLists& Lists() {
    static auto* lists = new ViewLists();  // outlives static destruction order at exit
    return *lists;
}

Mesh* DrawableMesh(MeshRenderer* r) {
    auto* f = r->GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh || f->sharedMesh->indexCount() == 0) return nullptr;
    return f->sharedMesh.get();
}

void RenderShadowMap(FrameLights& fl, Light* sun, Camera* fitCam) {
    GpuState& g = Gpu();
    const RenderOptions& ro = RenderOptions::Get();
    int size = Mathf::Clamp(ro.shadowResolution > 0 ? ro.shadowResolution : fl.quality.shadowMapSize, 256, 4096);
    const float distance = std::min(fl.shadowDistance, fitCam->farClipPlane);
    const bool skinnedCasters = !Registry<SkinnedMeshRenderer>::All().empty();
    const bool ok = g.shadows.Render(size, distance, fitCam->transform()->position(), sun->transform()->forward(),
                                     g.depth, skinnedCasters);
    if (ok && skinnedCasters) skinning::DrawShadows(g.shadows.viewProjection());
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (!ok) return;
    g.shadowLayerPending = g.shadows.drawnThisFrame();
    fl.lightViewProj = g.shadows.viewProjection();
    fl.shadowTexel = 1.0f / size;
    fl.shadowBias = g.shadows.texelWorldSize() * 1.5f;
    fl.shadows = true;
}

// The software rasteriser makes the first draw that samples a depth layer drawn this frame wait
// for that layer, even when it is already finished: by then its threads have gone idle, and
// waking them for that wait cost ~0.8 ms a frame here. Waiting once ourselves, right after the
// first view's culling, takes the place of that wait, and is shorter while the threads are still
// drawing the layer. Later views find the layer finished and do not wait.
void WaitForShadowLayer() {
    GpuState& g = Gpu();
    if (!g.shadowLayerPending) return;
    g.shadowLayerPending = false;
    glFinish();
    ++RenderStats::Current().shadowLayerWaits;
}

void PickLights(ViewState& v, const Frustum& frustum, int maxLights) {
    std::vector<std::pair<float, Light*>>& candidates = Lists().lights;
    candidates.clear();
    for (Light* l : Registry<Light>::All()) {
        if (l->type == LightType::Directional || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
        Vector3 p = l->transform()->position();
        if (!frustum.Intersects(Bounds(p, Vector3::one() * (2 * l->range)))) continue;
        candidates.push_back({Vector3::Distance(p, v.position) - l->range, l});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    v.lightCount = std::min<int>(std::clamp(maxLights, 1, kMaxLights), static_cast<int>(candidates.size()));
    for (int i = 0; i < v.lightCount; ++i) {
        Light* l = candidates[i].second;
        Vector3 p = l->transform()->position(), d = l->transform()->forward();
        Vector3 c = Linear(l->color) * l->intensity;
        float* lp = &v.lightPos[i * 4];
        float* lc = &v.lightColor[i * 4];
        float* ld = &v.lightDir[i * 4];
        lp[0] = p.x, lp[1] = p.y, lp[2] = p.z, lp[3] = std::max(0.01f, l->range);
        lc[0] = c.x, lc[1] = c.y, lc[2] = c.z, lc[3] = l->type == LightType::Spot ? 2.0f : 1.0f;
        ld[0] = d.x, ld[1] = d.y, ld[2] = d.z, ld[3] = std::cos(l->spotAngle * 0.5f * Mathf::Deg2Rad);
    }
}

void DrawSky(const ViewState& v, const FrameLights& fl) {
    GpuState& g = Gpu();
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    ShaderProgram& sky = v.graded ? g.skyGraded : g.sky;
    sky.Use();
    SetEnvironment(sky, v);
    sky.Set("uInvViewProj", v.viewProj.inverse());
    sky.Set("uSunDir", fl.sunDir);
    sky.Set("uSunTint", Rgb(fl.sunTint));
    sky.Set("uSunHalo", fl.sun ? RenderSettings::Get().sunHaloSize : 0.0f);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(1);
    glDepthMask(GL_TRUE);
}

void DrawProjectors(const ViewState& v, const std::vector<Visible>& opaque) {
    GpuState& g = Gpu();
    ShaderProgram& program = v.graded ? g.projectorGraded : g.projector;
    bool any = false;
    for (Projector* pr : Registry<Projector>::All()) {
        if (!pr->isActiveAndEnabled() || pr->ThrowsNothing()) continue;
        if (!any) {
            program.Use();
            SetEnvironment(program, v);
            program.Set("uViewProj", v.viewProj);
            program.Set("uTex", 0);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -2.0f);
            glEnable(GL_CULL_FACE);
            any = true;
        }
        const Material* m = pr->material.get();
        Material fallback;
        if (!m) {
            fallback.blend = BlendMode::Additive;
            m = &fallback;
        }
        ApplyBlend(m->blend == BlendMode::Opaque ? BlendMode::Transparent : m->blend);
        program.Set("uProjectorViewProj", pr->viewProjection());
        program.Set("uProjectorDir", pr->transform()->forward());
        program.Set("uColor", m->color.r, m->color.g, m->color.b, m->color.a);
        program.Set("uAdditive", m->blend == BlendMode::Additive ? 1.0f : 0.0f);
        (m->mainTexture ? m->mainTexture : g.glow)->Bind();
        Bounds volume = pr->bounds();
        for (const Visible& vis : opaque) {
            if (pr->ignoreLayers & (1u << (vis.renderer->gameObject()->layer & 31))) continue;
            if (!volume.Intersects(vis.bounds)) continue;
            SetModel(program, vis.model);
            if (!vis.mesh->BindForDraw()) continue;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vis.mesh->indexCount()), GL_UNSIGNED_INT, nullptr);
            CountDraw(vis.mesh->triangleCount());
        }
    }
    if (any) glDisable(GL_POLYGON_OFFSET_FILL);
}

ShaderProgram& UseSprite(const ViewState& v) {
    GpuState& g = Gpu();
    ShaderProgram& sprite = v.graded ? g.spriteGraded : g.sprite;
    sprite.Use();
    SetEnvironment(sprite, v);
    sprite.Set("uViewProj", v.viewProj);
    sprite.Set("uTex", 0);
    return sprite;
}

void DrawSkidmarks(const ViewState& v) {
    GpuState& g = Gpu();
    ShaderProgram* sprite = nullptr;
    for (SkidmarkRenderer* s : Registry<SkidmarkRenderer>::All()) {
        if (!s->isActiveAndEnabled()) continue;
        const std::vector<float>& verts = s->Vertices();
        if (verts.empty()) continue;
        if (!sprite) {
            sprite = &UseSprite(v);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
        }
        const Material* m = s->material ? s->material.get() : &g.defaultMaterial;
        ApplyBlend(m->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent);
        sprite->Set("uColor", m->color.r, m->color.g, m->color.b, m->color.a);
        sprite->Set("uAdditive", m->blend == BlendMode::Additive ? 1.0f : 0.0f);
        (m->mainTexture ? m->mainTexture : g.white)->Bind();
        CountDraw(g.quads.Draw(verts));
    }
    if (sprite) glDisable(GL_POLYGON_OFFSET_FILL);
}

void DrawParticles(const ViewState& v, ParticleSystem* ps, std::vector<float>& scratch) {
    GpuState& g = Gpu();
    scratch.clear();
    ps->AppendBillboards(v.position, v.right, v.up, scratch);
    if (scratch.empty()) return;
    ShaderProgram& sprite = UseSprite(v);
    glDisable(GL_CULL_FACE);
    BlendMode mode = ps->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent;
    ApplyBlend(mode);
    sprite.Set("uColor", 1.0f, 1.0f, 1.0f, 1.0f);
    sprite.Set("uAdditive", mode == BlendMode::Additive ? 1.0f : 0.0f);
    (ps->texture ? ps->texture : g.glow)->Bind();
    CountDraw(g.quads.Draw(scratch));
}

void ClearView(Camera* cam, const Rect& vp) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
              static_cast<GLsizei>(vp.height));
    glDepthMask(GL_TRUE);
    const RenderSettings& rs = RenderSettings::Get();
    switch (cam->clearFlags) {
        case CameraClearFlags::Skybox:
            glClearColor(rs.skyHorizonColor.r, rs.skyHorizonColor.g, rs.skyHorizonColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Draws the view's occluders into `buffer`; false when none covers anything (or occlusion is off).
bool DrawOccluders(OcclusionBuffer& buffer, Camera* cam, const ViewState& v, const Frustum& frustum) {
    if (!RenderOptions::Get().occlusionCulling || Registry<Occluder>::All().empty()) return false;
    buffer.Begin(v.viewProj, cam->nearClipPlane, cam->farClipPlane);
    for (Occluder* o : Registry<Occluder>::All()) {
        if (!o->isActiveAndEnabled()) continue;
        const int layer = o->gameObject()->layer & 31;
        if (!(cam->cullingMask & (1u << layer))) continue;
        const Occluder::InWorld& box = o->inWorld();
        if (!frustum.Intersects(box.bounds)) continue;
        // Past the layer's cull distance what the box stands for may not be drawn.
        const float limit = cam->layerCullDistances[layer];
        if (limit > 0) {
            float farthest = 0;
            for (const Vector3& c : box.corners) farthest = std::max(farthest, Vector3::Distance(c, v.position));
            if (!(farthest <= limit)) continue;
        }
        buffer.AddBox(box.corners);
    }
    return !buffer.empty();
}

void RenderCamera(Camera* cam, const FrameLights& fl, float scaleX, float scaleY) {
    GpuState& g = Gpu();
    Rect pr = cam->pixelRect();
    Rect vp(std::floor(pr.x * scaleX), std::floor(pr.y * scaleY), std::ceil(pr.width * scaleX),
            std::ceil(pr.height * scaleY));
    if (vp.width < 1 || vp.height < 1) return;
    ++RenderStats::Current().cameras;
    ViewState v;
    v.camera = cam;
    v.graded = fl.graded;
    v.windowTexel = fl.windowTexel;
    Transform* t = cam->transform();
    v.position = t->position();
    v.forward = t->forward();
    v.right = t->right();
    v.up = t->up();
    v.viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    Frustum frustum(v.viewProj);
    skinning::PrepareView(frustum, cam->cullingMask);
    PickLights(v, frustum, fl.quality.maxLights);

    const RenderQuality& q = fl.quality;
    static OcclusionBuffer occlusion;  // kept: its cells are allocated once
    const bool occluders = DrawOccluders(occlusion, cam, v, frustum);
    ViewLists& lists = Lists();
    lists.Clear();
    std::vector<Visible>& opaque = lists.opaque;
    std::vector<Visible>& transparent = lists.transparent;
    const std::vector<MeshRenderer*>& renderers = Registry<MeshRenderer>::All();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer* r = renderers[i];
        MeshRenderer::PrefetchAhead(renderers, i);
        if (!r->isActiveAndEnabled() || r->shadowCasting == ShadowCasting::ShadowsOnly) continue;
        const int layer = r->gameObject()->layer & 31;
        if (!(cam->cullingMask & (1u << layer))) continue;
        Mesh* mesh = DrawableMesh(r);
        if (!mesh) continue;
        Matrix4x4 model = r->transform()->localToWorldMatrix();
        Bounds b = mesh->bounds().Transformed(model);
        const float nearest = b.Distance(v.position);
        const float limit = cam->layerCullDistances[layer];
        if (limit > 0 && nearest > limit) continue;
        if (q.smallObjectDistance > 0 && nearest > q.smallObjectDistance && b.extents.magnitude() < q.smallObjectRadius)
            continue;
        if (!frustum.Intersects(b)) continue;
        if (occluders && occlusion.Hides(b)) {
            ++RenderStats::Current().occludedRenderers;
            continue;
        }
        mesh = r->MeshSeenFrom(mesh, nearest);
        if (mesh->indexCount() == 0) continue;
        r->SetVisible(true);
        float dist = Vector3::Distance(b.center, v.position);
        bool fewVertices = mesh->vertexCount() <= q.vertexLitMaxVertices;
        bool anyTransparent = false, anyOpaque = r->materials.empty();
        for (const auto& m : r->materials) {
            if (m && m->transparent()) anyTransparent = true;
            if (!m || !m->transparent()) anyOpaque = true;
        }
        if (anyOpaque) opaque.push_back({r, mesh, model, b, dist, fewVertices});
        if (anyTransparent) transparent.push_back({r, mesh, model, b, dist, false});
    }
    RenderStats::Current().visibleRenderers += static_cast<int>(opaque.size() + transparent.size());

    // The view's lit programs, by how a mesh is lit (per pixel, per pixel with the normal read
    // flat for meshes uploaded with shared corners, per vertex) and whether its material has a
    // texture; snow and rain are compiled in only while there is some, and lamps only as many as
    // were picked for the view. Each program gets the frame's uniforms once, on first use.
    enum Lit { kPixel, kFlat, kVertex, kFace };
    const RenderSettings& rs = RenderSettings::Get();
    const float wetness = Mathf::Clamp01(rs.wetness);
    const bool weather = Mathf::Clamp01(rs.snowCover) > 0 || wetness > 0;
    LitVariant pixelVariant{q.shadowTaps, q.skyReflection, LitVariant::LightsFor(v.lightCount), false, false,
                            weather, true};
    pixelVariant.fogMode = FogModeOf(rs);
    pixelVariant.grade = v.graded ? 1 : 0;
    // Lit per face where that is the per-pixel result: opaque lit surfaces, no lamp in view and no
    // snow (its drifts vary across a face).
    const bool faceLit = q.faceLighting && v.lightCount == 0 && Mathf::Clamp01(rs.snowCover) <= 0;
    // Draws wholly beyond the shadow's reach (where it has faded out) or not receiving it skip the
    // lookup: the same picture, and the far town is most of the view's pixels. Matte surfaces
    // skip the sky's mirror image (RenderQuality::MirrorsSky).
    ShaderProgram* programs[4][2][2][2][2] = {};
    bool ready[4][2][2][2][2] = {};
    ShaderProgram* current = nullptr;
    // What each program in use was last given (a stand-in program can serve two slots).
    std::vector<std::pair<ShaderProgram*, SurfaceInProgram>>& surfaces = lists.surfaces;
    auto surfaceOf = [&](ShaderProgram* p) -> SurfaceInProgram& {
        for (auto& [program, surface] : surfaces)
            if (program == p) return surface;
        return surfaces.emplace_back(p, SurfaceInProgram{}).second;
    };
    auto programFor = [&](const Mesh& mesh, bool fewVertices, const Material& m, bool shadowed) -> ShaderProgram* {
        const Lit lit = !mesh.flatOnGpu()                             ? (fewVertices ? kVertex : kPixel)
                        : faceLit && m.lit && !m.transparent() ? kFace
                                                                      : kFlat;
        const int textured = m.mainTexture ? 1 : 0;
        const int mirror = q.MirrorsSky(m.glossiness, wetness) ? 1 : 0;
        // Additive surfaces, when each program grades its pixels, grade what they add as light.
        const int added = v.graded && m.blend == BlendMode::Additive ? 1 : 0;
        ShaderProgram*& p = programs[lit][textured][shadowed][mirror][added];
        if (!p) {
            LitVariant variant = pixelVariant;
            variant.flatNormals = lit == kFlat || lit == kFace;
            variant.perFace = lit == kFace;
            variant.perVertex = lit == kVertex;
            if (variant.perVertex) variant.shadowTaps = 1;
            variant.textured = textured != 0;
            variant.shadows = shadowed;
            variant.skyReflection = mirror != 0;
            if (added) variant.grade = 2;
            p = LitProgram(variant);
            if (!p && lit == kVertex) {
                LitVariant perPixel = pixelVariant;  // shadowed: right for any draw
                perPixel.grade = variant.grade;
                p = LitProgram(perPixel);
            }
            if (!p && lit == kFace) variant.perFace = false, p = LitProgram(variant);
            if (!p) return nullptr;
        }
        if (p == current) return p;
        bool& isReady = ready[lit][textured][shadowed][mirror][added];
        if (!isReady) SetLitFrame(*p, v, fl), isReady = true;
        else p->Use();
        current = p;
        return p;
    };
    auto drawLit = [&](const Visible& vis, const Material& m) {
        const bool shadowed = fl.shadows && vis.renderer->receiveShadows &&
                              vis.bounds.Distance(v.position) < fl.shadowDistance;
        if (ShaderProgram* p = programFor(*vis.mesh, vis.fewVertices, m, shadowed))
            DrawMeshLit(*p, *vis.mesh, vis.model, m, vis.renderer->receiveShadows, surfaceOf(p));
    };

    // Opaque draws go by program, near to far within each, so the pass switches programs a few
    // times instead of at nearly every draw (a switch costs the software rasteriser a fresh
    // set-up of both stages). The small meshes lit at their vertices are mostly near things
    // (cars, props) and go first; the town's flat areas next, its textured ground last, by which
    // time most of what covers the ground has filled the depth buffer.
    auto drawOrder = [&](const Visible& x) {
        const Material* m = x.renderer->materials.empty() ? nullptr : x.renderer->materials[0].get();
        const Material& first = m ? *m : g.defaultMaterial;
        const int lit = !x.mesh->flatOnGpu()                                ? (x.fewVertices ? 0 : 1)
                        : faceLit && first.lit && !first.transparent() ? 3
                                                                            : 2;
        const bool shadowed = fl.shadows && x.renderer->receiveShadows && x.bounds.Distance(v.position) < fl.shadowDistance;
        return (lit * 2 + (first.mainTexture ? 1 : 0)) * 2 + (shadowed ? 0 : 1);
    };
    {
        std::vector<std::pair<int, int>>& keys = lists.keys;
        for (size_t i = 0; i < opaque.size(); ++i) keys.push_back({drawOrder(opaque[i]), static_cast<int>(i)});
        std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : opaque[a.second].distance < opaque[b.second].distance;
        });
        std::vector<Visible>& sorted = lists.sorted;
        for (const auto& k : keys) sorted.push_back(opaque[k.second]);
        opaque.swap(sorted);
    }

    // The view's GL work starts here, after the culling and sorting that the shadow layer's
    // rasterising can overlap.
    WaitForShadowLayer();
    glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
               static_cast<GLsizei>(vp.height));
    ClearView(cam, vp);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the engine winds front faces clockwise
    glCullFace(GL_BACK);

    // Opaque, near to far so hidden pixels fail the depth test before they are shaded.
    ApplyBlend(BlendMode::Opaque);
    const int handoff = RenderOptions::Get().handoffTriangles;
    int sinceHandoff = 0;
    for (const Visible& vis : opaque) {
        if (handoff > 0 && sinceHandoff >= handoff) {
            glFlush();
            ++RenderStats::Current().handoffs;
            sinceHandoff = 0;
        }
        sinceHandoff += vis.mesh->triangleCount();
        if (!vis.mesh->BindForDraw()) continue;  // uploads first: how it is lit depends on it
        if (vis.renderer->materials.empty()) drawLit(vis, g.defaultMaterial);
        for (const auto& m : vis.renderer->materials)
            if (!m || !m->transparent()) drawLit(vis, m ? *m : g.defaultMaterial);
    }
    skinning::DrawOpaque(frustum, cam->cullingMask, pixelVariant, [&](ShaderProgram& p) { SetLitFrame(p, v, fl); });
    current = nullptr;
    // The sky after the opaque pass: only the pixels nothing covered are shaded.
    if (cam->clearFlags == CameraClearFlags::Skybox) DrawSky(v, fl);

    DrawProjectors(v, opaque);
    DrawSkidmarks(v);
    current = nullptr;

    // Transparent meshes and particle systems together, far to near.
    std::vector<Blended>& blended = lists.blended;
    for (const Visible& vis : transparent) blended.push_back({vis.distance, &vis, nullptr});
    for (ParticleSystem* ps : Registry<ParticleSystem>::All())
        if (ps->isActiveAndEnabled() && ps->particleCount() > 0)
            blended.push_back({Vector3::Distance(ps->transform()->position(), v.position), nullptr, ps});
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
    std::vector<float>& scratch = lists.billboards;
    for (const Blended& item : blended) {
        if (item.mesh) {
            if (!item.mesh->mesh->BindForDraw()) continue;
            for (const auto& m : item.mesh->renderer->materials)
                if (m && m->transparent()) {
                    ApplyBlend(m->blend);
                    drawLit(*item.mesh, *m);
                }
        } else {
            DrawParticles(v, item.particles, scratch);
            current = nullptr;
        }
    }
    ApplyBlend(BlendMode::Opaque);
}

void PostPass(const RenderTarget& source, int width, int height, bool grade, bool smoothEdges) {
    GpuState& g = Gpu();
    const RenderOptions& ro = RenderOptions::Get();
    const bool atSize = source.width() == width && source.height() == height;
    ShaderProgram& post = !smoothEdges ? (atSize ? g.postAtSize : g.post) : atSize ? g.postSmoothedAtSize : g.postSmoothed;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    post.Use();
    post.Set("uScene", 0);
    if (smoothEdges)
        post.Set("uSceneTexel", Vector2(1.0f / static_cast<float>(std::max(1, source.width())),
                                        1.0f / static_cast<float>(std::max(1, source.height()))));
    post.Set("uGrade", grade ? 1.0f : 0.0f);
    SetGrading(post, ro, Vector2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.colorTexture());
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(1);
}

// Whether the cameras paint every pixel of the window themselves: the first clears the whole
// window to the sky and none clears to a solid colour. Otherwise a frame graded by the post pass
// grades the clear colour or the window's old pixels too, which the scene's programs cannot.
bool SceneCoversWindow(const std::vector<Camera*>& cameras, int width, int height) {
    if (cameras.empty() || cameras.front()->clearFlags != CameraClearFlags::Skybox) return false;
    const Rect r = cameras.front()->pixelRect();
    if (r.x > 0 || r.y > 0 || r.x + r.width < static_cast<float>(width) || r.y + r.height < static_cast<float>(height))
        return false;
    for (const Camera* c : cameras)
        if (c->clearFlags == CameraClearFlags::SolidColor) return false;
    return true;
}

// The render scale for this frame: the player's, or lower while frames run over the target when
// the automatic scale is on. The interval is measured between frames, so it covers everything
// the frame did, not only the drawing.
float FrameRenderScale(const RenderOptions& ro, std::chrono::steady_clock::time_point now) {
    static AutoRenderScale automatic;
    static std::chrono::steady_clock::time_point last;
    static bool wasOn = false;
    const float chosen = Mathf::Clamp(std::isfinite(ro.renderScale) ? ro.renderScale : 1.0f, 0.25f, 2.0f);
    const float interval = std::chrono::duration<float>(now - last).count();
    last = now;
    if (!ro.autoRenderScale) {
        wasOn = false;
        return chosen;
    }
    if (!wasOn) automatic.Reset(chosen), wasOn = true;
    const float target = 1.0f / static_cast<float>(Application::targetFrameRate > 0 ? Application::targetFrameRate : 60);
    return std::min(automatic.Update(interval, target, chosen), chosen);
}

void TidyState(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

namespace {
int gRenderHook = 0;
int gScreenshotHook = 0;
int gSceneShotHook = 0;
}  // namespace

void Renderer::Install() {
    if (gRenderHook) return;
    gRenderHook = World::Get().AddHook(World::Phase::Render, &Renderer::RenderFrame);
    gScreenshotHook = World::Get().AddHook(World::Phase::PostRender, &Screenshot::ServeRequests);
    // After the cameras, before the interface: photographs of the scene alone.
    gSceneShotHook = World::Get().AddHook(World::Phase::Render, &Screenshot::ServeSceneRequests);
}

void Renderer::Uninstall() {
    if (!gRenderHook) return;
    World::Get().RemoveHook(gRenderHook);
    World::Get().RemoveHook(gScreenshotHook);
    World::Get().RemoveHook(gSceneShotHook);
    gRenderHook = gScreenshotHook = gSceneShotHook = 0;
}

void Renderer::ReleaseGpu() {
    GpuState& g = Gpu();
    if (GpuContext::alive() && g.generation == GpuContext::generation()) {
        g.scene.Release();
        g.resolve.Release();
        g.shadows.Release();
        g.quads.Release();
        if (g.emptyVao) glDeleteVertexArrays(1, &g.emptyVao);
    }
    g.Abandon();
}

int Renderer::EffectiveSamples(int requested) {
    if (requested <= 1) return 0;
    int maxSamples = Gpu().maxSamples;
    int s = requested >= 8 ? 8 : requested >= 4 ? 4 : 2;
    while (s > maxSamples && s > 1) s /= 2;
    return s > 1 ? s : 0;
}

void Renderer::RenderFrame() {
    RenderStats::BeginFrame();
    struct Publish {
        ~Publish() { RenderStats::EndFrame(); }
    } publish;  // headless frames publish zeros
    Window* window = Window::Current();
    if (!window || !GpuContext::alive()) return;
    auto started = std::chrono::steady_clock::now();
    if (!EnsureGpu()) return;
    GpuState& g = Gpu();
    const RenderOptions& ro = RenderOptions::Get();
    int width = window->width(), height = window->height();
    if (width <= 0 || height <= 0) return;

    const RenderQuality quality = RenderQuality::Current();
    int samples = EffectiveSamples(std::min(ro.multisample, quality.maxMultisample));
    static int warnedSamples = -1;
    if (ro.multisample > 1 && ro.multisample <= quality.maxMultisample && samples != ro.multisample &&
        warnedSamples != ro.multisample) {
        Log::Warning("Multisampling x" + std::to_string(ro.multisample) + " is not offered by this GPU; using x" +
                     std::to_string(samples) + ".");
        warnedSamples = ro.multisample;
    }
    // Where the level draws no extra samples, a player's multisampling is met by smoothing the
    // finished picture's edges in the post pass (far cheaper on a software rasteriser).
    const bool smoothEdges = samples == 0 && ro.multisample > 1 && quality.edgeSmoothing;
    float scale = FrameRenderScale(ro, started);
    int sceneW = std::max(1, static_cast<int>(std::lround(width * scale)));
    int sceneH = std::max(1, static_cast<int>(std::lround(height * scale)));
    std::vector<Camera*> cameras = Camera::allCameras();
    // When the post pass would only grade (the scene at the window's size, no samples to resolve,
    // no edges to smooth), each program grades the pixels it writes straight into the window:
    // a full-screen pass less to shade, and the rasteriser need not finish the scene before it.
    const bool coversWindow = SceneCoversWindow(cameras, width, height);
    const bool gradeInScene = ro.colorGrading && samples == 0 && !smoothEdges && sceneW == width &&
                              sceneH == height && coversWindow && EnsureGradedPrograms();
    bool offscreen = samples > 0 || sceneW != width || sceneH != height || (ro.colorGrading && !gradeInScene) ||
                     smoothEdges;
    if (offscreen) {
        bool ready = g.resolve.Ensure(sceneW, sceneH, 0, samples == 0);
        if (ready && samples > 0) ready = g.scene.Ensure(sceneW, sceneH, samples);
        if (!ready) {
            offscreen = false;  // fall back to drawing straight into the window
            sceneW = width;
            sceneH = height;
        }
    }
    // A frame drawn straight into the window gives the offscreen targets' memory back (the
    // automatic scale moves at most every quarter second, so they are seldom made again).
    if (!offscreen) {
        g.scene.Release();
        g.resolve.Release();
    }
    for (MeshRenderer* r : Registry<MeshRenderer>::All()) r->SetVisible(false);
    for (SkinnedMeshRenderer* r : Registry<SkinnedMeshRenderer>::All()) r->SetVisible(false);

    FrameLights fl;
    fl.quality = quality;
    // (Also when the offscreen target could not be made and the frame falls back to the window.)
    fl.graded = !offscreen && ro.colorGrading && coversWindow && EnsureGradedPrograms();
    fl.windowTexel = Vector2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    fl.shadowDistance = ro.shadowDistance > 0 ? ro.shadowDistance : fl.quality.shadowDistance;
    Light* sun = Light::Sun();
    if (sun) {
        fl.sun = true;
        fl.sunDir = -sun->transform()->forward();
        fl.sunColor = Linear(sun->color) * sun->intensity;
        fl.sunTint = sun->color;
        fl.shadowStrength = Mathf::Clamp01(sun->shadowStrength);
    }
    if (sun && ro.shadows && sun->shadows != LightShadows::None && !cameras.empty()) {
        Camera* fit = Camera::main() ? Camera::main() : cameras.front();
        RenderShadowMap(fl, sun, fit);
    }

    auto bindScene = [&] {
        if (!offscreen)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        else if (samples > 0)
            g.scene.Bind();
        else
            g.resolve.Bind();
    };
    bindScene();
    if (cameras.empty()) {
        glViewport(0, 0, sceneW, sceneH);
        glDepthMask(GL_TRUE);
        glClearColor(0.05f, 0.05f, 0.06f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    float sx = static_cast<float>(sceneW) / width, sy = static_cast<float>(sceneH) / height;
    for (Camera* cam : cameras) RenderCamera(cam, fl, sx, sy);

    if (offscreen) {
        if (samples > 0) g.scene.BlitTo(g.resolve);
        PostPass(g.resolve, width, height, ro.colorGrading, smoothEdges);
    }
    TidyState(width, height);
    RenderStats::Current().renderScale = static_cast<float>(sceneW) / static_cast<float>(width);
    RenderStats::Current().cpuMilliseconds =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace vorin
