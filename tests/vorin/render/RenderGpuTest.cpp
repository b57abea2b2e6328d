// Renders small scenes into an offscreen window and checks pixels. Skips when no GL ES 3 context
// can be made (no video driver at all).
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/DrawingSuite.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Light.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/ParticleSystem.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/ProceduralTextures.h"
#include "vorin/render/Projector.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderQuality.h"
#include "vorin/platform/Application.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/render/RenderStats.h"
#include "vorin/render/Screenshot.h"
#include "vorin/render/ShaderProgram.h"
#include "vorin/render/Shaders.h"
#include "vorin/render/ShadowCache.h"
#include "vorin/render/SkidmarkRenderer.h"
#include "vorin/render/Window.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiBuilder.h"
#include "vorin/ui/UiTexture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace vorin {
namespace {

constexpr int kW = 320, kH = 180;

struct Rgb {
    int r, g, b;
    float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

class RenderGpu : public dravenna::testing::DrawingSuite<RenderGpu, kW, kH> {
protected:
    void SetUpDrawing() override {
        RenderOptions::Get().colorGrading = false;
    }

    static GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, Color c, Vector3 pos, bool lit = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        auto m = std::make_shared<Material>(c);
        m->lit = lit;
        m->glossiness = 0;
        go->AddComponent<MeshRenderer>()->SetMaterial(m);
        return go;
    }
    static Camera* MakeCamera(Vector3 pos, Vector3 lookAt) {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(pos);
        go->transform()->LookAt(lookAt);
        return go->AddComponent<Camera>();
    }
    // A grey ground, a 2 m box and a sun from 45 degrees travelling towards +X.
    Camera* SunlitBoxScene() {
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({45, 90, 0});
        sun->AddComponent<Light>()->intensity = 1.5f;
        Solid("Ground", Primitives::Plane(60, 60), Color::FromHex("#B0B0B0"), {0, 0, 0});
        Solid("Box", Primitives::Box({2, 2, 2}), Color::FromHex("#D0D0D0"), {0, 1, 0});
        return MakeCamera({0, 9, -10}, {0, 0, 0});
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60);
    }
    static Rgb PixelAt(const Camera* cam, Vector3 world) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // x, y from the bottom-left like screen points.
    static Rgb Pixel(int x, int y) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> px = Screenshot::ReadPixels(w, h);
        const std::uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static int InBetweenPixels() {
        int w = 0, h = 0, n = 0;
        std::vector<std::uint8_t> px = Screenshot::ReadPixels(w, h);
        for (size_t i = 0; i < px.size(); i += 4)
            if (px[i] > 20 && px[i] < 235) ++n;
        return n;
    }

};

struct OptionCase {
    const char* name;
    int samples;
    float scale;
    bool grading;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class RenderOptionsGpu : public RenderGpu, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(RenderOptionsGpu, SunlitBoxCastsAShadowAndStateIsLeftTidy) {
    const OptionCase& c = GetParam();
    RenderOptions::Get().multisample = c.samples;
    RenderOptions::Get().renderScale = c.scale;
    RenderOptions::Get().colorGrading = c.grading;
    Camera* cam = SunlitBoxScene();
    Frames(2);
    // The sun travels towards +X and down at 45 degrees: the 2 m box shades the ground from
    // x = 1 to x = 3 beside it; the same distance on the -X side is in full sun.
    Rgb shadow = PixelAt(cam, {2.2f, 0, 0});
    Rgb lit = PixelAt(cam, {-2.2f, 0, 0});
    Rgb top = PixelAt(cam, {0, 2, 0});
    EXPECT_GT(lit.luma(), shadow.luma() * 1.4f) << c.name;
    EXPECT_GT(top.luma(), shadow.luma() * 1.4f) << c.name;

    GLint fb = -1, vp[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(fb, 0);
    EXPECT_EQ(vp[2], kW);
    EXPECT_EQ(vp[3], kH);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Options, RenderOptionsGpu,
                         ::testing::Values(OptionCase{"direct", 0, 1.0f, false}, OptionCase{"msaa4", 4, 1.0f, false},
                                           OptionCase{"msaa8", 8, 1.0f, true}, OptionCase{"half", 0, 0.5f, false},
                                           OptionCase{"graded", 0, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderGpu, WindowIconTakesSquareRgbaAndRefusesMismatchedBuffers) {
    std::vector<std::uint8_t> icon(64 * 64 * 4, 200);
    EXPECT_TRUE(window->SetIcon(icon, 64));
    EXPECT_FALSE(window->SetIcon(icon, 63));
    EXPECT_FALSE(window->SetIcon(icon, 0));
    EXPECT_FALSE(window->SetIcon({}, 64));
    icon.pop_back();
    EXPECT_FALSE(window->SetIcon(icon, 64));
}

TEST_F(RenderGpu, ShadowsOffLightsTheShadowedGround) {
    RenderOptions::Get().shadows = false;
    Camera* cam = SunlitBoxScene();
    Frames(1);
    Rgb shadow = PixelAt(cam, {2.2f, 0, 0}), lit = PixelAt(cam, {-2.2f, 0, 0});
    EXPECT_NEAR(shadow.luma(), lit.luma(), 6.0f);
    EXPECT_EQ(RenderStats::LastFrame().shadowCasters, 0);
}

TEST_F(RenderGpu, MultisamplingEdgeSmoothingAndRenderScaleSoftenEdges) {
    // A white unlit box on black: with hard edges every pixel is one or the other.
    RenderSettings::Get().fog = false;
    Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    GameObject* box = Solid("Box", Primitives::Box({2, 2, 2}), Color::white(), {0, 0, 0}, false);
    box->transform()->SetEulerAngles({20, 30, 10});
    struct Case {
        const char* name;
        int level, multisample;
        float scale;
        bool soft;
    };
    const Case cases[] = {
        {"no multisampling asked", 2, 0, 1.0f, false},
        {"lowest level ignores multisampling", 0, 4, 1.0f, false},
        {"default level smooths edges instead", 2, 4, 1.0f, true},
        {"and over a scaled picture", 2, 4, 0.75f, true},
        {"top level draws the samples", 3, 4, 1.0f, true},
        {"half render scale", 0, 0, 0.5f, true},
    };
    const int saved = QualitySettings::GetQualityLevel();
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        RenderOptions::Get().multisample = c.multisample;
        RenderOptions::Get().renderScale = c.scale;
        Frames(1);
        const int inBetween = InBetweenPixels();
        if (c.soft)
            EXPECT_GT(inBetween, 60) << c.name;  // the outline is some 250 pixels long
        else
            EXPECT_LT(inBetween, 5) << c.name;
        // Flat areas stay exactly as drawn.
        EXPECT_EQ(Pixel(kW / 2, kH / 2).r, 255) << c.name;
        EXPECT_EQ(Pixel(4, 4).r, 0) << c.name;
    }
    QualitySettings::SetQualityLevel(saved);
    EXPECT_EQ(Window::Current()->width(), kW);  // the window keeps its size
}

TEST_F(RenderGpu, EdgeSmoothingReadsExactTexelsWhenTheSceneHasTheWindowsSize) {
    // The post pass's edge smoothing has a form for a scene as large as the window that reads
    // the centre and its neighbours as exact texels; over the same picture it must give what the
    // filtered form gives, borders included, and still smooth.
    std::vector<std::uint8_t> picture(static_cast<size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // A tilted bright bar crossing the whole picture (so it meets every border), on dark.
            const float across = 0.38f * (x - kW / 2) + (y - kH / 2);
            const bool bar = std::abs(across) < 20.0f || (x + 2 * y) % 97 < 3;
            std::uint8_t* p = &picture[(static_cast<size_t>(y) * kW + x) * 4];
            p[0] = bar ? 240 : 20, p[1] = bar ? 200 : 30, p[2] = bar ? 60 : 90, p[3] = 255;
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kW, kH, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    auto draw = [&](bool atSize, bool smooth = true) {
        ShaderProgram post;
        EXPECT_TRUE(post.Build("post", shaders::kPostVertex, shaders::PostFragmentSource(smooth, atSize)));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kW, kH);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        post.Use();
        post.Set("uScene", 0);
        post.Set("uSceneTexel", Vector2(1.0f / kW, 1.0f / kH));
        post.Set("uGrade", 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glUseProgram(0);
        int w = 0, h = 0;
        return Screenshot::ReadPixels(w, h);
    };
    const std::vector<std::uint8_t> filtered = draw(false), exact = draw(true);
    // Without smoothing, both forms (the exact one reads texels unfiltered) copy the picture.
    for (bool atSize : {false, true}) {
        const std::vector<std::uint8_t> plain = draw(atSize, false);
        ASSERT_EQ(plain.size(), picture.size());
        int off = 0;
        for (size_t i = 0; i < plain.size(); i += 4) {
            const size_t y = kH - 1 - (i / 4) / kW, x = (i / 4) % kW;
            for (int c = 0; c < 3; ++c) off = std::max(off, std::abs(plain[i + c] - picture[(y * kW + x) * 4 + c]));
        }
        EXPECT_EQ(off, 0) << "at size " << atSize;
    }
    glDeleteVertexArrays(1, &vao);
    glDeleteTextures(1, &texture);
    ASSERT_EQ(filtered.size(), exact.size());
    ASSERT_EQ(filtered.size(), picture.size());
    int worst = 0, smoothed = 0;
    for (size_t i = 0; i < exact.size(); i += 4) {
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(exact[i + c] - filtered[i + c]));
        // Read back top row first; the picture was uploaded bottom row first.
        const size_t y = kH - 1 - (i / 4) / kW, x = (i / 4) % kW;
        if (std::abs(exact[i] - picture[(y * kW + x) * 4]) > 30) ++smoothed;
    }
    EXPECT_LE(worst, 1);
    EXPECT_GT(smoothed, 300);  // the bar's long edges are blended, not left as steps
}

TEST_F(RenderGpu, ColourGradingWarmsHighlightsAndCoolsShadows) {
    RenderSettings::Get().fog = false;
    Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    // A light grey card on the left half of the view, a dark one on the right.
    Solid("Light", Primitives::Box({10, 20, 1}), Color(0.7f, 0.7f, 0.7f), {-5, 0, 2}, false);
    Solid("Dark", Primitives::Box({10, 20, 1}), Color(0.1f, 0.1f, 0.1f), {5, 0, 2}, false);
    Frames(1);
    const Rgb light = Pixel(kW / 4, kH / 2), dark = Pixel(3 * kW / 4, kH / 2);
    ASSERT_EQ(light.r, light.b);
    ASSERT_EQ(dark.r, dark.b);
    ASSERT_GT(light.r, dark.r);
    RenderOptions::Get().colorGrading = true;
    RenderOptions::Get().vignette = 0;
    Frames(1);
    const Rgb warm = Pixel(kW / 4, kH / 2), cool = Pixel(3 * kW / 4, kH / 2);
    EXPECT_GT(warm.r, warm.b + 10);  // the gain (1.05 red, 0.9 blue) on the highlights
    EXPECT_GT(cool.b, cool.r + 3);   // the lift's blue in the shade
    // The S-curve spreads the two apart.
    EXPECT_GT(warm.g - cool.g, light.g - dark.g);
    RenderOptions::Get().colorGrading = false;
    Frames(1);
    EXPECT_EQ(Pixel(kW / 4, kH / 2).r, light.r);  // off again: the exact copy
}

TEST_F(RenderGpu, SmallThingsFarAwayAreLeftOutAtTheLowerLevels) {
    RenderOptions::Get().shadows = false;
    const int saved = QualitySettings::GetQualityLevel();
    MakeCamera({0, 2, -10}, {0, 2, 0})->farClipPlane = 1000.0f;
    Solid("Post", Primitives::Box({0.3f, 1.5f, 0.3f}), Color::white(), {0, 2, 150});  // a small prop 160 m out
    Solid("Tower", Primitives::Box({20, 40, 20}), Color::white(), {30, 20, 150});      // a big one as far
    struct Case {
        int level;
        int drawn;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{3, 2}}) {
        QualitySettings::SetQualityLevel(c.level);
        Frames(1);
        EXPECT_EQ(RenderStats::LastFrame().visibleRenderers, c.drawn) << "level " << c.level;
    }
    QualitySettings::SetQualityLevel(saved);
}

TEST_F(RenderGpu, CountsDrawCallsAndTriangles) {
    RenderOptions::Get().shadows = false;
    MakeCamera({0, 10, -20}, {0, 0, 0});
    Solid("Ground", Primitives::Plane(40, 40, 2), Color::gray(), {0, 0, 0});
    for (int i = 0; i < 5; ++i) Solid("Box", Primitives::Box(Vector3::one()), Color::white(), {i * 2.0f - 4, 0.5f, 0});
    Frames(1);
    // Sky (one triangle) + ground (8 triangles) + five boxes (12 each).
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, 1 + 1 + 5);
    EXPECT_EQ(RenderStats::LastFrame().triangles, 1 + 8 + 5 * 12);
    EXPECT_EQ(RenderStats::LastFrame().visibleRenderers, 6);
    // A box behind the camera is culled.
    Solid("Behind", Primitives::Box(Vector3::one()), Color::white(), {0, 10, -40});
    RenderOptions::Get().shadows = true;
    Frames(1);
    EXPECT_EQ(RenderStats::LastFrame().visibleRenderers, 6);
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, 1 + 1 + 5);  // no sun, no shadow pass
}

TEST_F(RenderGpu, OpaquePassHandedOnInPartsLooksAsDrawnInOne) {
    // Five sunlit, shadowed spheres of 320 triangles each and a ground: handed to the rasteriser
    // every 250 triangles, the view goes in parts (after the nearer spheres) and the picture is
    // the one drawn in a single part, to the byte.
    auto draw = [&](int handoffTriangles, int& handoffs) {
        dravenna::testing::FreshWorld();
        RenderOptions::Get().handoffTriangles = handoffTriangles;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({45, 60, 0});
        sun->AddComponent<Light>()->intensity = 1.4f;
        Solid("Ground", Primitives::Plane(40, 40), Color::FromHex("#A8A8A8"), {0, 0, 0});
        for (int i = 0; i < 5; ++i)
            Solid("Sphere", Primitives::Sphere(0.9f, 16, 10), Color::FromHex("#C05030"), {i * 2.2f - 4.4f, 1, i * 1.5f});
        MakeCamera({0, 5, -9}, {0, 1, 2});
        Frames(2);
        handoffs = RenderStats::LastFrame().handoffs;
        int w = 0, h = 0;
        return Screenshot::ReadPixels(w, h);
    };
    int inParts = 0, inOne = -1;
    const std::vector<std::uint8_t> parts = draw(250, inParts);
    const std::vector<std::uint8_t> one = draw(0, inOne);
    EXPECT_GE(inParts, 3);
    EXPECT_EQ(inOne, 0);
    EXPECT_TRUE(parts == one);
}

TEST_F(RenderGpu, CamerasDrawInDepthOrderIntoTheirRects) {
    Camera* main = MakeCamera({0, 2, -10}, {0, 2, 0});
    GameObject* go = GameObject::Create("Mirror");
    Camera* second = go->AddComponent<Camera>();
    second->depth = 1;
    second->rect = {0.5f, 0, 0.5f, 1};
    second->clearFlags = CameraClearFlags::SolidColor;
    second->backgroundColor = Color::red();
    Frames(1);
    Rgb left = Pixel(kW / 4, kH - 3), right = Pixel(3 * kW / 4, kH - 3);
    EXPECT_GT(left.b, left.r);  // sky
    EXPECT_EQ(right.r, 255);
    EXPECT_EQ(right.g, 0);
    EXPECT_EQ(RenderStats::LastFrame().cameras, 2);
    // Drawn first, the red camera is covered by the main one.
    second->depth = -1;
    main->depth = 0;
    Frames(1);
    EXPECT_GT(Pixel(3 * kW / 4, kH - 3).b, 100);
    second->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(RenderStats::LastFrame().cameras, 1);
}

TEST_F(RenderGpu, EditedMeshIsUploadedAgain) {
    RenderSettings::Get().fog = false;
    Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    GameObject* box = Solid("Box", Primitives::Box({2, 2, 2}), Color::white(), {0, 0, 0}, false);
    Frames(1);
    EXPECT_EQ(Pixel(kW / 2, kH / 2).r, 255);
    // Squash the box to a sliver below the centre: the centre shows the background again.
    Mesh* mesh = box->GetComponent<MeshFilter>()->mesh();
    std::vector<Vector3> v = mesh->vertices();
    for (Vector3& p : v) p.y = p.y * 0.1f - 0.8f;
    mesh->SetVertices(v);
    Frames(1);
    EXPECT_EQ(Pixel(kW / 2, kH / 2).r, 0);
    EXPECT_EQ(PixelAt(cam, {0, -0.8f, -1}).r, 255);
}

TEST_F(RenderGpu, ProjectorSkidmarksAndParticlesShow) {
    RenderOptions::Get().shadows = false;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({60, 0, 0});
    sun->AddComponent<Light>();
    Camera* cam = MakeCamera({0, 8, -8}, {0, 0, 0});
    Solid("Ground", Primitives::Plane(40, 40), Color::FromHex("#808080"), {0, 0, 0});
    Frames(1);
    Rgb bare = PixelAt(cam, {0, 0, 0}), bareSkid = PixelAt(cam, {-4, 0, 2}), bareSmoke = PixelAt(cam, {4, 1, 0});

    GameObject* neon = GameObject::Create("Neon");
    neon->transform()->SetPosition({0, 1, 0});
    neon->transform()->SetEulerAngles({90, 0, 0});
    Projector* pr = neon->AddComponent<Projector>();
    pr->material = std::make_shared<Material>(Color(1, 0, 1, 1));
    pr->material->blend = BlendMode::Additive;
    SkidmarkRenderer* sk = GameObject::Create("Skids")->AddComponent<SkidmarkRenderer>();
    sk->markWidth = 1.0f;
    int last = -1;
    for (int i = 0; i < 10; ++i) last = sk->AddSkidMark({-4, 0, i * 0.5f}, Vector3::up(), 1, last);
    GameObject* smoke = GameObject::Create("Smoke");
    smoke->transform()->SetPosition({4, 1, 0});
    ParticleSystem* ps = smoke->AddComponent<ParticleSystem>();
    ps->Stop(true, true);
    ps->startSpeed = 0.0f;
    ps->shapeRadius = 0;
    ps->startSize = 1.5f;
    ps->startColor = ps->startColorB = Color(0.1f, 0.1f, 0.1f, 1);
    ps->endColor = Color::white();
    ps->startLifetime = 10.0f;
    ps->Emit(1);
    Frames(1);
    Rgb glow = PixelAt(cam, {0, 0, 0});
    EXPECT_GT(glow.r, bare.r + 30);
    EXPECT_GT(glow.b, bare.b + 30);
    EXPECT_LE(glow.g, bare.g + 3);
    EXPECT_LT(PixelAt(cam, {-4, 0, 2}).luma(), bareSkid.luma() * 0.6f);
    EXPECT_LT(PixelAt(cam, {4, 1, 0}).luma(), bareSmoke.luma() * 0.6f);
}

TEST_F(RenderGpu, ProjectorThatAddsNothingIsNotDrawnAndOneThatDoesIs) {
    // A projector redraws every surface in its volume; one whose decal cannot change a pixel
    // (the car's neon switched off is additive black) must cost no draw and leave the picture.
    struct Case {
        const char* what;
        BlendMode blend;
        Color color;
        bool shows;
    };
    const Case cases[] = {
        {"additive black", BlendMode::Additive, Color(0, 0, 0, 1), false},
        {"additive, fully clear", BlendMode::Additive, Color(1, 0, 1, 0), false},
        {"blended, fully clear", BlendMode::Transparent, Color(1, 0, 1, 0), false},
        {"additive magenta", BlendMode::Additive, Color(1, 0, 1, 1), true},
        {"blended black", BlendMode::Transparent, Color(0, 0, 0, 0.8f), true},
    };
    for (const Case& c : cases) {
        dravenna::testing::FreshWorld();
        RenderOptions::Get().shadows = false;
        Camera* cam = MakeCamera({0, 8, -8}, {0, 0, 0});
        Solid("Ground", Primitives::Plane(40, 40), Color::FromHex("#808080"), {0, 0, 0});
        Frames(1);
        const int bareDraws = RenderStats::LastFrame().drawCalls;
        const Rgb bare = PixelAt(cam, {0, 0, 0});
        GameObject* neon = GameObject::Create("Neon");
        neon->transform()->SetPosition({0, 1, 0});
        neon->transform()->SetEulerAngles({90, 0, 0});
        Projector* pr = neon->AddComponent<Projector>();
        pr->material = std::make_shared<Material>(c.color);
        pr->material->blend = c.blend;
        Frames(1);
        const Rgb under = PixelAt(cam, {0, 0, 0});
        const int diff = std::abs(under.r - bare.r) + std::abs(under.g - bare.g) + std::abs(under.b - bare.b);
        EXPECT_EQ(pr->ThrowsNothing(), !c.shows) << c.what;
        if (c.shows) {
            EXPECT_GT(RenderStats::LastFrame().drawCalls, bareDraws) << c.what;
            EXPECT_GT(diff, 30) << c.what;
        } else {
            EXPECT_EQ(RenderStats::LastFrame().drawCalls, bareDraws) << c.what;
            EXPECT_EQ(diff, 0) << c.what;
        }
    }
}

TEST_F(RenderGpu, EveryQualityLevelShadowsAndLightsFlatFacesAlike) {
    // The box is lit per vertex at the lowest level and per pixel at the highest; on flat faces
    // with no gloss the two must agree, and every level keeps the sun's shadow.
    const int saved = QualitySettings::GetQualityLevel();
    Rgb topAt[RenderQuality::kLevels], litAt[RenderQuality::kLevels];
    for (int level = 0; level < RenderQuality::kLevels; ++level) {
        dravenna::testing::FreshWorld();
        QualitySettings::SetQualityLevel(level);
        Camera* cam = SunlitBoxScene();
        Frames(2);
        Rgb shadow = PixelAt(cam, {2.2f, 0, 0});
        litAt[level] = PixelAt(cam, {-2.2f, 0, 0});
        topAt[level] = PixelAt(cam, {0, 2, 0});
        EXPECT_GT(litAt[level].luma(), shadow.luma() * 1.4f) << "level " << level;
    }
    QualitySettings::SetQualityLevel(saved);
    const int high = RenderQuality::kLevels - 1;
    EXPECT_LT(RenderQuality::ForLevel(high).vertexLitMaxVertices, 24);  // the box is lit per pixel there
    EXPECT_GE(RenderQuality::ForLevel(0).vertexLitMaxVertices, 24);     // and per vertex here
    EXPECT_NEAR(topAt[0].r, topAt[high].r, 4);
    EXPECT_NEAR(topAt[0].g, topAt[high].g, 4);
    EXPECT_NEAR(topAt[0].b, topAt[high].b, 4);
    EXPECT_NEAR(litAt[0].luma(), litAt[high].luma(), 4.0f);
}

TEST_F(RenderGpu, LampsLightWhileInViewAndTheViewLooksAsBeforeOnceTheyGo) {
    // The lit programs carry only as many lamps as the view picked: none by day. A lamp coming
    // into view must light what it reaches (per pixel and per vertex), and when it goes the
    // picture must be the lampless one again.
    const int saved = QualitySettings::GetQualityLevel();
    for (int level : {0, RenderQuality::kLevels - 1}) {
        dravenna::testing::FreshWorld();
        QualitySettings::SetQualityLevel(level);
        Camera* cam = SunlitBoxScene();
        // Ground with a vertex every 7.5 m, few enough to be lit per vertex at the lowest level;
        // each lamp stands over one.
        GameObject::Find("Ground")->GetComponent<MeshFilter>()->sharedMesh = Primitives::Plane(60, 60, 8);
        const Vector3 groundNearLamp[] = {{-7.5f, 0, 0}, {7.5f, 0, 0}, {-7.5f, 0, 7.5f}};
        GameObject* lamps[3];
        for (int i = 0; i < 3; ++i) {
            lamps[i] = GameObject::Create("Lamp");
            lamps[i]->transform()->SetPosition(groundNearLamp[i] + Vector3{0, 1.5f, 0});
            Light* l = lamps[i]->AddComponent<Light>();
            l->type = LightType::Point;
            l->range = 4;
            l->intensity = 2;
            l->color = Color::FromHex("#FF9040");
            lamps[i]->SetActive(false);
        }
        Frames(2);
        Rgb before[3];
        for (int i = 0; i < 3; ++i) before[i] = PixelAt(cam, groundNearLamp[i]);
        // One lamp, then three (a longer loop): each lights the ground under it.
        for (int on : {1, 3}) {
            for (int i = 0; i < on; ++i) lamps[i]->SetActive(true);
            Frames(1);
            // The level's lamp budget takes the nearest (the third is the farthest from the camera).
            for (int i = 0; i < std::min(on, RenderQuality::ForLevel(level).maxLights); ++i) {
                const Rgb lit = PixelAt(cam, groundNearLamp[i]);
                EXPECT_GT(lit.r, before[i].r + 15) << "level " << level << ", " << on << " lamps, lamp " << i;
                EXPECT_GT(lit.r - lit.b, before[i].r - before[i].b + 10) << "level " << level;
            }
        }
        for (GameObject* lamp : lamps) lamp->SetActive(false);
        Frames(1);
        for (int i = 0; i < 3; ++i) {
            const Rgb after = PixelAt(cam, groundNearLamp[i]);
            EXPECT_EQ(after.r, before[i].r) << "level " << level;
            EXPECT_EQ(after.g, before[i].g) << "level " << level;
            EXPECT_EQ(after.b, before[i].b) << "level " << level;
        }
    }
    QualitySettings::SetQualityLevel(saved);
}

TEST_F(RenderGpu, AReceiverReachingIntoTheShadowDistanceKeepsItsShadowHoweverFarItsMiddle) {
    // Draws wholly beyond the shadow's reach skip the lookup; a ground reaching from under the
    // box to far away has its middle beyond the reach at every level, and must still be shadowed.
    const int saved = QualitySettings::GetQualityLevel();
    for (int level : {0, RenderQuality::kLevels - 1}) {
        dravenna::testing::FreshWorld();
        QualitySettings::SetQualityLevel(level);
        Camera* cam = SunlitBoxScene();
        GameObject* ground = GameObject::Find("Ground");
        ASSERT_NE(ground, nullptr);
        ground->GetComponent<MeshFilter>()->sharedMesh = Primitives::Plane(20, 600);
        ground->transform()->SetPosition({0, 0, 290});  // from z = -10 to 590
        ASSERT_LT(RenderQuality::ForLevel(level).shadowDistance, 280.0f);
        Frames(2);
        EXPECT_LT(PixelAt(cam, {2.2f, 0, 0}).luma(), PixelAt(cam, {-2.2f, 0, 0}).luma() * 0.75f) << "level " << level;
    }
    QualitySettings::SetQualityLevel(saved);
}

TEST_F(RenderGpu, EveryFogModeFadesByItsOwnCurve) {
    // Lit programs are built for the frame's fog mode; each must fade a surface 50 m away by its
    // own curve (a blue unlit ground seen from above, red fog).
    struct Case {
        bool on;
        FogMode mode;
        float amount;  // at 50 m: linear 0..100 m, density 0.03 per metre
    } cases[] = {{false, FogMode::Linear, 0.0f},
                 {true, FogMode::Linear, 0.5f},
                 {true, FogMode::Exponential, 1.0f - std::exp(-1.5f)},
                 {true, FogMode::ExponentialSquared, 1.0f - std::exp(-1.5f * 1.5f)}};
    for (const Case& c : cases) {
        dravenna::testing::FreshWorld();
        RenderSettings& rs = RenderSettings::Get();
        rs.fog = c.on;
        rs.fogMode = c.mode;
        rs.fogColor = Color(1, 0, 0);
        rs.fogDensity = 0.03f;
        rs.fogStartDistance = 0;
        rs.fogEndDistance = 100;
        Solid("Ground", Primitives::Plane(200, 200), Color(0, 0, 1), {0, 0, 0}, false);
        Camera* cam = MakeCamera({0, 50, 0.01f}, {0, 0, 0});
        Frames(1);
        const Rgb seen = PixelAt(cam, {0, 0, 0});
        const int mode = static_cast<int>(c.mode);
        EXPECT_NEAR(seen.r, 255 * c.amount, 3) << c.on << " mode " << mode;
        EXPECT_NEAR(seen.b, 255 * (1 - c.amount), 3) << c.on << " mode " << mode;
    }
}

TEST_F(RenderGpu, SkyShowsItsGradientAndTheSunsHaloByTheirCurves) {
    // Looking towards a sun 20 degrees up: pixels around it must show the sky's gradient plus the
    // halo's two lobes (s^12 and s^200 of the cosine to the sun) as the curves give them.
    dravenna::testing::FreshWorld();
    RenderSettings& rs = RenderSettings::Get();
    rs.fog = false;
    rs.skyTopColor = Color(0.1f, 0.2f, 0.6f);
    rs.skyHorizonColor = Color(0.5f, 0.5f, 0.45f);
    rs.skyGroundColor = Color(0.2f, 0.2f, 0.2f);
    rs.sunHaloSize = 0.5f;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({20, 180, 0});  // shining from +z, 20 degrees up
    sun->AddComponent<Light>()->color = Color(1.0f, 0.9f, 0.7f);
    Camera* cam = MakeCamera({0, 0, 0}, {0, std::tan(20 * Mathf::Deg2Rad), 1});
    cam->clearFlags = CameraClearFlags::Skybox;
    Frames(1);
    const Vector3 toSun = -sun->transform()->forward();
    auto expected = [&](Vector3 d) {
        auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
        const float up = std::pow(std::clamp(d.y * 2.0f, 0.0f, 1.0f), 0.55f);
        const float s = std::max(Vector3::Dot(d, toSun), 0.0f);
        const float halo = (std::pow(s, 12.0f) * 0.22f + std::pow(s, 200.0f) * 0.5f) * rs.sunHaloSize;
        const Color t = sun->GetComponent<Light>()->color;
        return Rgb{static_cast<int>(std::lround(255 * std::min(1.0f, mix(rs.skyHorizonColor.r, rs.skyTopColor.r, up) + t.r * halo))),
                   static_cast<int>(std::lround(255 * std::min(1.0f, mix(rs.skyHorizonColor.g, rs.skyTopColor.g, up) + t.g * halo))),
                   static_cast<int>(std::lround(255 * std::min(1.0f, mix(rs.skyHorizonColor.b, rs.skyTopColor.b, up) + t.b * halo)))};
    };
    int checked = 0;
    for (int dx : {12, 25, 40, 70, 120})  // from inside the tight lobe to well outside it
        for (int dy : {-10, 0, 30}) {
            const Vector3 screen{kW / 2.0f + dx, kH / 2.0f + dy, 0};
            const Vector3 d = cam->ScreenPointToRay(screen).direction.normalized();
            if (d.y < 0) continue;
            const Rgb want = expected(d), seen = Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
            EXPECT_NEAR(seen.r, want.r, 2) << dx << "," << dy;
            EXPECT_NEAR(seen.g, want.g, 2) << dx << "," << dy;
            EXPECT_NEAR(seen.b, want.b, 2) << dx << "," << dy;
            ++checked;
        }
    EXPECT_EQ(checked, 15);
}

TEST_F(RenderGpu, StillCastersAreDrawnIntoTheSunsShadowOnceAndMoversEveryFrame) {
    Camera* cam = SunlitBoxScene();
    GameObject* box = GameObject::Find("Box");
    ASSERT_NE(box, nullptr);
    auto shadowedAt = [&](float x, float z = 0) {
        return PixelAt(cam, {x, 0, z}).luma() < PixelAt(cam, {-6, 0, 0}).luma() * 0.75f;
    };
    Frames(1);
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 1);
    Frames(1);
    // Nothing moved: the cached layer is sampled as it is and nothing is drawn into it.
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 0);
    EXPECT_EQ(RenderStats::LastFrame().shadowCasters, 0);
    EXPECT_TRUE(shadowedAt(2.2f));

    // The box moves: the cached layer loses it (one redraw) and it is drawn each frame after.
    box->transform()->SetPosition({-3, 1, 0});
    Frames(1);
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 1);
    EXPECT_FALSE(shadowedAt(2.2f));
    EXPECT_TRUE(shadowedAt(-0.8f));
    box->transform()->SetPosition({0, 1, 0});
    Frames(1);
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 0);
    EXPECT_EQ(RenderStats::LastFrame().shadowCasters, 1);
    EXPECT_TRUE(shadowedAt(2.2f));

    // A new still caster joins the cached layer; switched off, it leaves it again.
    GameObject* post = Solid("Post", Primitives::Box({1, 3, 1}), Color::white(), {-3, 1.5f, -3});
    Frames(1);
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 1);
    EXPECT_TRUE(shadowedAt(-1.0f, -3));  // 3 m tall, its shadow reaches 3 m towards +X
    Frames(1);
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 0);
    post->SetActive(false);
    Frames(1);
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 1);
    EXPECT_FALSE(shadowedAt(-1.0f, -3));

    // The camera travelling past the margin refits the area; turning it does not.
    cam->transform()->LookAt({1, 0, 1});
    Frames(1);
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 0);
    const float step = RenderQuality::Current().shadowDistance * ShadowCache::kMargin;
    cam->transform()->SetPosition(cam->transform()->position() + Vector3(0, 0, step * 1.2f));
    cam->transform()->LookAt({0, 0, 0});
    Frames(1);
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 1);
    EXPECT_TRUE(shadowedAt(2.2f));
}

TEST_F(RenderGpu, AShadowLayerDrawnThisFrameIsWaitedForOnceHoweverManyViewsSampleIt) {
    // Waiting for the layer is the price of drawing it in the frame: a frame that only samples
    // the cached layer does not wait, and a second view never waits for the first one's drawing.
    Camera* cam = SunlitBoxScene();
    Camera* second = MakeCamera({0, 9, 10}, {0, 0, 0});
    second->depth = 1;
    second->rect = {0, 0, 0.5f, 1};
    GameObject* box = GameObject::Find("Box");
    ASSERT_NE(box, nullptr);
    Frames(1);  // the cached layer is drawn
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 1);
    EXPECT_EQ(RenderStats::LastFrame().shadowLayerWaits, 1);
    EXPECT_EQ(RenderStats::LastFrame().cameras, 2);
    Frames(1);  // nothing moved
    EXPECT_EQ(RenderStats::LastFrame().shadowLayerWaits, 0);
    box->transform()->SetPosition({0, 1, 0.5f});
    Frames(1);  // the box left the cached layer
    box->transform()->SetPosition({0, 1, 0});
    Frames(1);  // a mover, drawn over a copy of the cached layer
    EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 0);
    EXPECT_EQ(RenderStats::LastFrame().shadowCasters, 1);
    EXPECT_EQ(RenderStats::LastFrame().shadowLayerWaits, 1);
    // The main view, in the right half, shows the mover's shadow beside the box, away from the sun.
    const Vector3 shade = cam->WorldToScreenPoint({2.2f, 0, 0}), lit = cam->WorldToScreenPoint({6, 0, 0});
    ASSERT_GT(shade.x, kW / 2.0f);
    ASSERT_LT(lit.x, kW - 1.0f);
    EXPECT_LT(Pixel(static_cast<int>(shade.x), static_cast<int>(shade.y)).luma(),
              Pixel(static_cast<int>(lit.x), static_cast<int>(lit.y)).luma() * 0.75f);
}

TEST_F(RenderGpu, ShadowMeshCastsTheShadowInsteadOfTheDrawnMesh) {
    Camera* cam = SunlitBoxScene();
    auto* box = GameObject::Find("Box")->GetComponent<MeshRenderer>();
    auto shadowedAt = [&](float x, float z) {
        return PixelAt(cam, {x, 0, z}).luma() < PixelAt(cam, {-6, 0, 0}).luma() * 0.75f;
    };
    Frames(2);
    EXPECT_TRUE(shadowedAt(2.2f, 0.8f));   // the 2 m box's own shadow, beside its middle
    EXPECT_FALSE(shadowedAt(3.8f, 0.0f));  // it reaches no farther than 3 m
    // A tall thin post stands in for the box in the sun's map: its shadow is the post's.
    box->shadowMesh = Primitives::Box({0.5f, 6.0f, 0.5f});
    Frames(2);
    EXPECT_FALSE(shadowedAt(2.2f, 0.8f));
    EXPECT_TRUE(shadowedAt(3.8f, 0.0f));
    // The view still draws the box.
    EXPECT_EQ(box->GetComponent<MeshFilter>()->sharedMesh->triangleCount(), 12);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(RenderGpu, CastersNarrowerThanAShadowTexelCostNoShadowDraw) {
    // Moving parts a few millimetres across (a dial's ticks) are left out of the sun's map; a
    // moving part a few texels across still casts. Both are still drawn in the view.
    SunlitBoxScene();
    const float texel = 2.0f * RenderQuality::Current().shadowDistance * (1.0f + ShadowCache::kMargin) /
                        static_cast<float>(RenderQuality::Current().shadowMapSize);
    GameObject* tick = Solid("Tick", Primitives::Box(Vector3::one() * (texel * 0.2f)), Color::white(), {-1, 2.5f, 0});
    GameObject* knob = Solid("Knob", Primitives::Box(Vector3::one() * (texel * 4.0f)), Color::white(), {1, 2.5f, 0});
    for (int i = 1; i <= 4; ++i) {
        tick->transform()->SetPosition({-1, 2.5f + 0.01f * i, 0});
        knob->transform()->SetPosition({1, 2.5f + 0.01f * i, 0});
        Frames(1);
        if (i < 3) continue;  // the first moves take both out of the cached layer
        EXPECT_EQ(RenderStats::LastFrame().shadowCacheRedraws, 0);
        EXPECT_EQ(RenderStats::LastFrame().shadowCasters, 1) << "frame " << i;  // the knob
        EXPECT_TRUE(tick->GetComponent<MeshRenderer>()->isVisible());
    }
}

// Consecutive draws with one program set each material's uniforms only when they differ from
// the last draw's: a box whose material differs in any one of them shows it, and a material
// changed in place between frames shows its new look on every box that uses it.
TEST_F(RenderGpu, EachDrawShowsItsOwnMaterialWhenNeighboursShareAProgram) {
    RenderOptions::Get().shadows = false;
    struct Case {
        const char* name;
        void (*change)(Material&);
    };
    const Case cases[] = {
        {"colour", [](Material& m) { m.color = Color::FromHex("#3060C0"); }},
        {"tint", [](Material& m) { m.tintColor = Color::FromHex("#FF4040"); }},
        {"emission", [](Material& m) { m.emissionColor = Color::FromHex("#606060"); }},
        {"unlit", [](Material& m) { m.lit = false; }},
        {"gloss", [](Material& m) { m.glossiness = 1.0f, m.metallic = 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        Camera* cam = MakeCamera({0, 2, -8}, {0, 1, 0});
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>()->intensity = 1.0f;
        // Left and middle share one material; the right one is a copy with one thing changed.
        GameObject* left = Solid("Left", Primitives::Box(Vector3::one()), Color::FromHex("#C0A080"), {-1.6f, 1, 0});
        GameObject* middle = Solid("Middle", Primitives::Box(Vector3::one()), Color::white(), {0, 1, 0});
        GameObject* right = Solid("Right", Primitives::Box(Vector3::one()), Color::white(), {1.6f, 1, 0});
        auto shared = left->GetComponent<MeshRenderer>()->materials[0];
        middle->GetComponent<MeshRenderer>()->SetMaterial(shared);
        auto changed = std::make_shared<Material>(*shared);
        c.change(*changed);
        right->GetComponent<MeshRenderer>()->SetMaterial(changed);
        auto colour = [&](Vector3 at) { return PixelAt(cam, at); };
        auto same = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1; };
        Frames(1);
        const Rgb l = colour({-1.6f, 1, -0.5f}), m = colour({0, 1, -0.5f}), r = colour({1.6f, 1, -0.5f});
        EXPECT_FALSE(same(l, r)) << "the changed copy looks like the original";
        // The same change made in place on the shared material: both its boxes now look like the copy
        // (the faces seen head-on are lit alike wherever they stand).
        c.change(*shared);
        Frames(1);
        const Rgb l2 = colour({-1.6f, 1, -0.5f}), m2 = colour({0, 1, -0.5f});
        EXPECT_TRUE(same(l2, m2)) << "the boxes sharing a material differ";
        EXPECT_FALSE(same(l2, l)) << "a material changed in place kept its old look";
        EXPECT_FALSE(same(m2, m)) << "a material changed in place kept its old look";
    }
}

TEST_F(RenderGpu, LayerCullDistanceDropsFarObjectsOfThatLayerOnly) {
    RenderOptions::Get().shadows = false;
    Camera* cam = MakeCamera({0, 2, -10}, {0, 2, 0});
    GameObject* nearProp = Solid("Near Prop", Primitives::Box(Vector3::one()), Color::white(), {0, 1, 0});
    GameObject* farProp = Solid("Far Prop", Primitives::Box(Vector3::one()), Color::white(), {3, 1, 40});
    GameObject* farHouse = Solid("Far House", Primitives::Box(Vector3::one()), Color::white(), {-3, 1, 40});
    nearProp->layer = farProp->layer = 9;
    cam->layerCullDistances[9] = 25.0f;
    Frames(1);
    EXPECT_TRUE(nearProp->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(farProp->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_TRUE(farHouse->GetComponent<MeshRenderer>()->isVisible());  // layer 0 keeps the far plane
    EXPECT_EQ(RenderStats::LastFrame().visibleRenderers, 2);
    cam->layerCullDistances[9] = 0.0f;
    Frames(1);
    EXPECT_TRUE(farProp->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(RenderGpu, FarMeshStandsInOnceTheWholeMeshIsBeyondItsDistance) {
    RenderOptions::Get().shadows = false;
    Camera* cam = MakeCamera({0, 2, -10}, {0, 2, 0});
    cam->farClipPlane = 500.0f;
    const auto ball = Primitives::Sphere(1.0f, 16, 10, true);
    GameObject* tree = Solid("Tree", ball, Color::FromHex("#4E8A3A"), {0, 2, 0});
    auto* r = tree->GetComponent<MeshRenderer>();
    r->farMesh = Primitives::Box({2, 2, 2});
    r->farDistance = 30.0f;
    struct Case {
        float cameraZ;  // the ball's nearest point is 1 m closer than its centre
        std::shared_ptr<Mesh> far;
        int triangles;  // sky included
        bool drawn;
    };
    const auto none = std::make_shared<Mesh>("Nothing far");
    for (const Case& c : {Case{-10, r->farMesh, 1 + ball->triangleCount(), true},
                          Case{-30.5f, r->farMesh, 1 + ball->triangleCount(), true},
                          Case{-31.5f, r->farMesh, 1 + 12, true}, Case{-60, r->farMesh, 1 + 12, true},
                          Case{-10, none, 1 + ball->triangleCount(), true}, Case{-60, none, 1, false}}) {
        r->farMesh = c.far;
        cam->transform()->SetPosition({0, 2, c.cameraZ});
        Frames(1);
        EXPECT_EQ(RenderStats::LastFrame().triangles, c.triangles) << "camera at z " << c.cameraZ;
        EXPECT_EQ(r->isVisible(), c.drawn) << "camera at z " << c.cameraZ;
        // Drawn or not, the object is where the camera looks: green there only when drawn.
        const Rgb px = PixelAt(cam, {0, 2, 0});
        EXPECT_EQ(px.g > px.r + 20, c.drawn) << "camera at z " << c.cameraZ;
    }
}

TEST_F(RenderGpu, MeshKeptOnlyOnTheGpuDropsItsArraysAndStillDraws) {
    RenderSettings::Get().fog = false;
    Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    GameObject* box = Solid("Box", Primitives::Box({2, 2, 2}), Color::white(), {0, 0, 0}, false);
    Mesh* mesh = box->GetComponent<MeshFilter>()->sharedMesh.get();
    const Bounds before = mesh->bounds();
    mesh->KeepOnlyOnGpu();
    Frames(1);
    EXPECT_EQ(Pixel(kW / 2, kH / 2).r, 255);
    EXPECT_TRUE(mesh->onGpuOnly());
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_EQ(mesh->triangleCount(), 12);
    EXPECT_EQ(mesh->vertexCount(), 36);  // flat: three of its own a triangle
    mesh->RecalculateBounds();
    EXPECT_FLOAT_EQ(mesh->bounds().extents.x, before.extents.x);
    Frames(2);
    EXPECT_EQ(Pixel(kW / 2, kH / 2).r, 255);
    EXPECT_EQ(RenderStats::LastFrame().triangles, 12);
}

TEST_F(RenderGpu, FlatMeshesUploadedWithSharedCornersLookTheSameAsWithTheirOwnVertices) {
    // A glossy flat-shaded sphere and cylinder under the sun and a lamp, with shadows and fog:
    // drawn once with their corners shared on the GPU and once vertex for vertex, the pictures
    // must agree, and only the shared upload has fewer vertices to shade.
    const int saved = QualitySettings::GetQualityLevel();
    QualitySettings::SetQualityLevel(RenderQuality::kLevels - 1);
    auto draw = [&](bool keepOrder, bool& shared) {
        dravenna::testing::FreshWorld();
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({40, 60, 0});
        sun->AddComponent<Light>()->intensity = 1.3f;
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->transform()->SetPosition({-2, 2, -2});
        Light* point = lamp->AddComponent<Light>();
        point->type = LightType::Point;
        point->range = 6;
        point->color = Color::FromHex("#FFB060");
        Solid("Ground", Primitives::Plane(40, 40), Color::FromHex("#A0A0A0"), {0, 0, 0});
        std::shared_ptr<Mesh> meshes[] = {Primitives::Sphere(1.5f, 16, 10, true),
                                          Primitives::Cylinder(1.0f, 2.5f, 12, true)};
        Vector3 at[] = {{-1.5f, 1.5f, 0}, {2.0f, 1.25f, 1}};
        for (int i = 0; i < 2; ++i) {
            EXPECT_GE(meshes[i]->vertexCount(), Mesh::kShareCornersFromVertices);
            if (keepOrder) meshes[i]->KeepVertexOrder();
            GameObject* go = Solid(i ? "Cylinder" : "Sphere", meshes[i], Color::FromHex("#C04030"), at[i]);
            go->GetComponent<MeshRenderer>()->materials[0]->glossiness = 0.7f;
        }
        MakeCamera({0, 5, -9}, {0, 1, 0});
        Frames(2);
        shared = meshes[0]->flatOnGpu() && meshes[1]->flatOnGpu();
        int w = 0, h = 0;
        return Screenshot::ReadPixels(w, h);
    };
    bool sharedFirst = false, sharedSecond = true;
    const std::vector<std::uint8_t> withShared = draw(false, sharedFirst);
    const std::vector<std::uint8_t> ownVertices = draw(true, sharedSecond);
    QualitySettings::SetQualityLevel(saved);
    EXPECT_TRUE(sharedFirst);
    EXPECT_FALSE(sharedSecond);
    ASSERT_EQ(withShared.size(), ownVertices.size());
    int worst = 0, differing = 0;
    for (size_t i = 0; i < withShared.size(); ++i) {
        const int d = std::abs(static_cast<int>(withShared[i]) - static_cast<int>(ownVertices[i]));
        worst = std::max(worst, d);
        if (d > 1) ++differing;
    }
    EXPECT_LE(worst, 3);
    EXPECT_LT(differing, 20);  // rounding on a few edge pixels at most
}

TEST_F(RenderGpu, FlatFacesAreLitOncePerFaceAtTheLowestLevelUnlessALampIsInView) {
    // A floor of 8 m flat cells (enough vertices for shared corners), lit by a sun low in front of
    // the camera so a metal floor's highlight crosses the middle cell. Two points on one triangle
    // of that cell: lit per face they show one colour; lit per pixel the highlight tells them apart.
    auto floorMesh = [] {
        std::vector<Vector3> v, n;
        std::vector<int> t;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                const float x0 = -20.0f + 8 * i, z0 = -20.0f + 8 * j, x1 = x0 + 8, z1 = z0 + 8;
                for (Vector3 p : {Vector3{x0, 0, z0}, Vector3{x0, 0, z1}, Vector3{x1, 0, z1}, Vector3{x0, 0, z0},
                                  Vector3{x1, 0, z1}, Vector3{x1, 0, z0}}) {
                    t.push_back(static_cast<int>(v.size()));
                    v.push_back(p);
                    n.push_back(Vector3::up());
                }
            }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(v);
        mesh->SetNormals(n);
        mesh->SetTriangles(t);
        return mesh;
    };
    struct Seen {
        Rgb a, b;
        bool flat;
    };
    auto draw = [&](int level, float gloss, float metallic, bool lamp) {
        dravenna::testing::FreshWorld();
        RenderSettings::Get().fog = false;
        QualitySettings::SetQualityLevel(level);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({30, 0, 0});  // travelling towards +z, towards the camera
        sun->AddComponent<Light>()->intensity = 1.5f;
        if (lamp) {  // in view, but out of reach of the two points
            GameObject* l = GameObject::Create("Lamp");
            l->transform()->SetPosition({-12, 1, -12});
            Light* point = l->AddComponent<Light>();
            point->type = LightType::Point;
            point->range = 2;
        }
        auto mesh = floorMesh();
        GameObject* floor = Solid("Floor", mesh, Color::FromHex("#909090"), {0, 0, 0});
        Material& m = *floor->GetComponent<MeshRenderer>()->materials[0];
        m.glossiness = gloss;
        m.metallic = metallic;
        m.doubleSided = true;
        Camera* cam = MakeCamera({0, 3, 6}, {0, 0, 0});
        Frames(2);
        return Seen{PixelAt(cam, {-1, 0, 0}), PixelAt(cam, {-3.5f, 0, -3}), mesh->flatOnGpu()};
    };
    auto apart = [](Rgb x, Rgb y) { return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)}); };
    const int saved = QualitySettings::GetQualityLevel();
    const int top = RenderQuality::kLevels - 1;
    const Seen matteLow = draw(0, 0, 0, false), matteTop = draw(top, 0, 0, false);
    const Seen metalLow = draw(0, 0.6f, 1, false), metalTop = draw(top, 0.6f, 1, false);
    const Seen metalLowLamp = draw(0, 0.6f, 1, true);
    QualitySettings::SetQualityLevel(saved);
    ASSERT_TRUE(matteLow.flat);
    EXPECT_TRUE(RenderQuality::ForLevel(0).faceLighting);
    EXPECT_FALSE(RenderQuality::ForLevel(top).faceLighting);
    // Sun and sky light on a matte face: per face is the per-pixel result.
    EXPECT_LE(apart(matteLow.a, matteTop.a), 2);
    EXPECT_LE(apart(matteLow.b, matteTop.b), 2);
    // The highlight: one colour for the face at the lowest level, varying across it at the top.
    EXPECT_LE(apart(metalLow.a, metalLow.b), 1);
    EXPECT_GT(apart(metalTop.a, metalTop.b), 8);
    // A lamp in view varies across a face too, so the lowest level lights that view per pixel.
    EXPECT_GT(apart(metalLowLamp.a, metalLowLamp.b), 8);
}

TEST_F(RenderGpu, MeshPackedBeforeItsFirstDrawLooksTheSameAsFromItsArrays) {
    // Town meshes are packed when they are built and uploaded from that form when first seen:
    // normals, uvs and vertex colours must reach the shader as the arrays would send them, with
    // the corners shared as a first upload from the arrays would share them.
    auto colouredBall = [] {
        auto ball = Primitives::Sphere(1.0f, 16, 10, true);
        EXPECT_GE(ball->vertexCount(), Mesh::kShareCornersFromVertices);
        std::vector<Color> colors;
        for (int i = 0; i < ball->vertexCount(); ++i) colors.push_back(i % 3 ? Color::FromHex("#D07030") : Color::white());
        ball->SetColors(colors);
        return ball;
    };
    Camera* cam = SunlitBoxScene();
    cam->clearFlags = CameraClearFlags::SolidColor;
    GameObject* box = GameObject::Find("Box");
    ASSERT_NE(box, nullptr);
    auto packed = colouredBall();
    packed->KeepOnlyOnGpu();
    ASSERT_GT(packed->pendingUploadBytes(), 0u);
    EXPECT_TRUE(packed->flatOnGpu());
    box->GetComponent<MeshFilter>()->sharedMesh = packed;
    Frames(2);
    EXPECT_EQ(packed->pendingUploadBytes(), 0u);  // uploaded, and the packed copy freed
    int w = 0, h = 0;
    const std::vector<std::uint8_t> fromPacked = Screenshot::ReadPixels(w, h);

    box->GetComponent<MeshFilter>()->sharedMesh = colouredBall();
    Frames(2);
    const std::vector<std::uint8_t> fromArrays = Screenshot::ReadPixels(w, h);
    ASSERT_EQ(fromPacked.size(), fromArrays.size());
    int differing = 0;
    for (size_t i = 0; i < fromPacked.size(); ++i)
        if (std::abs(fromPacked[i] - fromArrays[i]) > 2) ++differing;
    EXPECT_EQ(differing, 0);
    const Rgb side = PixelAt(cam, {0, 1, -1});  // the ball's side towards the camera
    EXPECT_GT(side.r, side.b + 20);             // the orange vertex colour is there
}

TEST_F(RenderGpu, TexturesAndWeatherShowWhereTheyAreAndClearWeatherLooksAsBefore) {
    // Programs differ by whether a material has a texture and whether snow or rain is about;
    // every level must pick the one that draws what is there.
    const int saved = QualitySettings::GetQualityLevel();
    for (int level : {0, RenderQuality::kLevels - 1}) {
        dravenna::testing::FreshWorld();
        RenderSettings::Reset();
        RenderSettings::Get().fog = false;
        QualitySettings::SetQualityLevel(level);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>()->intensity = 1.2f;
        GameObject* board = Solid("Board", Primitives::Plane(8, 8, 8), Color::white(), {-4.5f, 0, 0});
        board->GetComponent<MeshRenderer>()->materials[0]->mainTexture =
            ProceduralTextures::Checker(64, 4, Color::white(), Color::FromHex("#202020"));
        Solid("Slab", Primitives::Sphere(1.0f, 16, 10, true), Color::FromHex("#406080"), {4.5f, 0, 0})
            ->transform()->SetLocalScale({4, 0.4f, 4});
        Camera* cam = MakeCamera({0, 12, -4}, {0, 0, 0});
        Frames(2);
        const Vector3 light{-4.5f - 3.0f, 0, -3.0f}, dark{-4.5f - 1.0f, 0, -3.0f};  // neighbouring cells
        const Rgb a = PixelAt(cam, light), b = PixelAt(cam, dark);
        EXPECT_GT(std::abs(a.luma() - b.luma()), 60.0f) << "level " << level;
        const Rgb clear = PixelAt(cam, {4.5f, 0.4f, 0});
        RenderSettings::Get().snowCover = 1.0f;
        Frames(1);
        EXPECT_GT(PixelAt(cam, {4.5f, 0.4f, 0}).luma(), clear.luma() + 40.0f) << "level " << level;
        RenderSettings::Get().snowCover = 0.0f;
        Frames(1);
        const Rgb again = PixelAt(cam, {4.5f, 0.4f, 0});
        EXPECT_NEAR(again.r, clear.r, 1);
        EXPECT_NEAR(again.g, clear.g, 1);
        EXPECT_NEAR(again.b, clear.b, 1);
    }
    QualitySettings::SetQualityLevel(saved);
}

TEST_F(RenderGpu, UiTextureKeptOnlyOnTheGpuDropsItsPixelsAndMakesThemAgainForAReader) {
    std::vector<std::uint8_t> picture(4 * 4 * 4);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 13);
    int remade = 0;
    UiTexture tex(4, 4, 4, picture);
    tex.KeepOnlyOnGpu([&] {
        ++remade;
        return picture;
    });
    EXPECT_EQ(tex.pixels(), picture);  // not uploaded yet: the pixels are still here
    EXPECT_EQ(remade, 0);
    const unsigned gl = tex.GlTexture();
    ASSERT_NE(gl, 0u);
    EXPECT_EQ(tex.GlTexture(), gl);
    EXPECT_EQ(remade, 0);  // uploaded from the pixels it had

    // The GL's copy is the picture.
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::vector<std::uint8_t> onGpu(picture.size());
    glReadPixels(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, onGpu.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    EXPECT_EQ(onGpu, picture);

    // Dropped after the upload: a reader gets them made again.
    EXPECT_EQ(tex.pixels(), picture);
    EXPECT_EQ(remade, 1);
}

TEST_F(RenderGpu, ScreenshotWritesTheFinishedFrame) {
    SunlitBoxScene();
    Frames(1);
    auto path = std::filesystem::temp_directory_path() / "vorin-render-shot.png";
    std::filesystem::remove(path);
    Screenshot::Request(path.string());
    EXPECT_TRUE(Screenshot::pending());
    Frames(1);
    EXPECT_FALSE(Screenshot::pending());
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    // The file's top-left pixel is the window's top-left.
    int rw = 0, rh = 0;
    std::vector<std::uint8_t> px = Screenshot::ReadPixels(rw, rh);
    EXPECT_EQ(data[0], px[0]);
    EXPECT_EQ(data[1], px[1]);
    size_t last = (static_cast<size_t>(w) * h - 1) * 4;
    EXPECT_EQ(data[last], px[last]);
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST_F(RenderGpu, SceneShotLeavesTheInterfaceOut) {
    SunlitBoxScene();
    // A pure red panel over the middle of the screen.
    Canvas* canvas = UiBuilder::CreateCanvas("Overlay");
    Image* panel = UiBuilder::CreateImage(canvas->transform(), "Panel", Color(1, 0, 0, 1), {});
    panel->GetComponent<RectTransform>()->Stretch();
    Frames(1);
    const auto dir = std::filesystem::temp_directory_path();
    const auto scene = dir / "vorin-scene-shot.png", whole = dir / "vorin-whole-shot.png";
    std::filesystem::remove(scene);
    std::filesystem::remove(whole);
    std::string written;
    bool ok = false;
    Screenshot::RequestScene(scene.string(), [&](const std::string& path, bool result) {
        written = path;
        ok = result;
    });
    Screenshot::Request(whole.string());
    Frames(1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(written, scene.string());
    auto centre = [](const std::filesystem::path& path) {
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
        Rgb c{-1, -1, -1};
        if (!data) return c;
        const unsigned char* p = data + (static_cast<size_t>(h / 2) * w + w / 2) * 4;
        c = {p[0], p[1], p[2]};
        stbi_image_free(data);
        return c;
    };
    // The finished frame shows the panel; the scene shot shows the grey box behind it.
    const Rgb withUi = centre(whole), sceneOnly = centre(scene);
    EXPECT_GT(withUi.r, 240);
    EXPECT_LT(withUi.g, 15);
    EXPECT_NEAR(sceneOnly.r, sceneOnly.g, 20);
    std::filesystem::remove(scene);
    std::filesystem::remove(whole);
}

}  // namespace
}  // namespace vorin
