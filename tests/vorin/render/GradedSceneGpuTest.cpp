// A graded frame whose post pass would only grade is drawn straight into the window, each of the
// scene's programs grading what it writes. Skips when no GL ES 3 context can be made.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "support/DrawingSuite.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/platform/Application.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Light.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/Projector.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/render/RenderStats.h"
#include "vorin/render/Screenshot.h"
#include "vorin/render/Window.h"

namespace vorin {
namespace {

constexpr int kW = 240, kH = 140;

float Smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The post pass's grade of one 8-bit colour at window pixel (x, y from the bottom-left), by the
// steps ColorGrading.h names: exposure, S-curve, saturation, split toning, vignette.
std::array<int, 3> GradedByThePostPass(const std::uint8_t* rgb, int x, int y) {
    const RenderOptions& ro = RenderOptions::Get();
    const float amount = std::clamp((ro.contrast - 1) * 4, 0.0f, 1.0f);
    float c[3];
    for (int k = 0; k < 3; ++k) {
        const float v = std::clamp(rgb[k] / 255.0f * ro.exposure, 0.0f, 1.0f);
        c[k] = v + (v * v * (3 - 2 * v) - v) * amount;
    }
    const float luma = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
    const float highlight = Smoothstep(0.2f, 0.85f, luma);
    const float gain[3] = {ro.gain.r, ro.gain.g, ro.gain.b}, lift[3] = {ro.lift.r, ro.lift.g, ro.lift.b};
    const float u = (x + 0.5f) / kW - 0.5f, w = (y + 0.5f) / kH - 0.5f;
    const float vignette = 1 - ro.vignette * Smoothstep(0.2f, 0.75f, (u * u + w * w) * 2);
    std::array<int, 3> out{};
    for (int k = 0; k < 3; ++k) {
        float v = luma + (c[k] - luma) * ro.saturation;
        v = v * (1 + (gain[k] - 1) * highlight) + lift[k] * (1 - highlight);
        out[k] = static_cast<int>(std::lround(std::clamp(v * vignette, 0.0f, 1.0f) * 255));
    }
    return out;
}

class GradedScene : public dravenna::testing::DrawingSuite<GradedScene, kW, kH> {
protected:
    void SetUpDrawing() override {
        savedLevel = QualitySettings::GetQualityLevel();
    }
    void TearDown() override {
        QualitySettings::SetQualityLevel(savedLevel);
        RenderOptions::Get() = RenderOptions{};
    }

    static void Solid(const char* name, std::shared_ptr<Mesh> mesh, Color c, Vector3 pos, bool lit = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        auto m = std::make_shared<Material>(c);
        m->lit = lit;
        go->AddComponent<MeshRenderer>()->SetMaterial(m);
    }
    // Sky over a sunlit ground with a box's shadow, a bright unlit card and a dark one.
    static Camera* Scene() {
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({45, 90, 0});
        sun->AddComponent<Light>()->intensity = 1.5f;
        Solid("Ground", Primitives::Plane(60, 60), Color::FromHex("#9A9080"), {0, 0, 0});
        Solid("Box", Primitives::Box({2, 2, 2}), Color::FromHex("#D08040"), {0, 1, 0});
        Solid("Light card", Primitives::Box({1.5f, 1.5f, 0.1f}), Color(0.9f, 0.85f, 0.8f), {-3, 1.5f, 1}, false);
        Solid("Dark card", Primitives::Box({1.5f, 1.5f, 0.1f}), Color(0.08f, 0.1f, 0.12f), {3, 1.5f, 1}, false);
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 3, -9});
        go->transform()->LookAt({0, 1.5f, 0});
        return go->AddComponent<Camera>();
    }
    static std::vector<std::uint8_t> Frame() {
        World::Get().Frame(1.0f / 60);
        int w = 0, h = 0;
        return Screenshot::ReadPixels(w, h);
    }
    static int Worst(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (i % 4 != 3) worst = std::max(worst, std::abs(a[i] - b[i]));
        return worst;
    }

    int savedLevel = 0;
};

TEST_F(GradedScene, EachSurfaceIsGradedAsThePostPassGradesTheWholePicture) {
    Scene();
    for (int level : {0, 2}) {
        QualitySettings::SetQualityLevel(level);
        RenderOptions::Get().colorGrading = false;
        Frame();
        const std::vector<std::uint8_t> plain = Frame();
        const int plainDraws = RenderStats::LastFrame().drawCalls;
        RenderOptions::Get().colorGrading = true;
        Frame();
        const std::vector<std::uint8_t> graded = Frame();
        // No pass of its own: the same draws as the ungraded frame.
        EXPECT_EQ(RenderStats::LastFrame().drawCalls, plainDraws) << "level " << level;
        ASSERT_EQ(graded.size(), plain.size());
        int worst = 0, moved = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;  // read back top row first
                const std::array<int, 3> want = GradedByThePostPass(&plain[i], x, y);
                for (int k = 0; k < 3; ++k) {
                    worst = std::max(worst, std::abs(graded[i + k] - want[k]));
                    moved += std::abs(graded[i + k] - plain[i + k]) > 3;
                }
            }
        // Within the rounding of an 8-bit scene graded afterwards; the grade does show.
        EXPECT_LE(worst, 2) << "level " << level;
        EXPECT_GT(moved, kW * kH / 4) << "level " << level;
    }
    // A second camera clearing to a colour keeps the post pass (its clear colour is graded too).
    GameObject* go = GameObject::Create("Inset");
    Camera* inset = go->AddComponent<Camera>();
    inset->depth = 1;
    inset->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    inset->clearFlags = CameraClearFlags::SolidColor;
    Frame();
    const int withInset = RenderStats::LastFrame().drawCalls;
    RenderOptions::Get().colorGrading = false;
    Frame();
    EXPECT_EQ(withInset, RenderStats::LastFrame().drawCalls + 1);
}

TEST_F(GradedScene, AddedLightKeepsItsColourAndAProjectorAddingNothingIsNotDrawn) {
    RenderOptions::Get().colorGrading = true;
    RenderOptions::Get().vignette = 0;
    Camera* cam = Scene();
    Frame();  // the still casters go into the sun's cached shadow layer on the first frame
    const std::vector<std::uint8_t> bare = Frame();
    const int bareDraws = RenderStats::LastFrame().drawCalls;

    // A neon switched off (additive black) changes no pixel and costs no draw.
    GameObject* neon = GameObject::Create("Neon");
    neon->transform()->SetPosition({-2.5f, 1, -3});
    neon->transform()->SetEulerAngles({90, 0, 0});
    Projector* pr = neon->AddComponent<Projector>();
    pr->material = std::make_shared<Material>(Color(0, 0, 0, 1));
    pr->material->blend = BlendMode::Additive;
    EXPECT_TRUE(pr->ThrowsNothing());
    EXPECT_EQ(Worst(Frame(), bare), 0);
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, bareDraws);

    // Switched on, its soft glow (full at the middle, nothing at the square's corners) adds its
    // own colour: a dim grey light adds grey (graded as a colour, the lift's blue and the curve's
    // toe would tint and darken it); the corners, inside the projector's box, stay as they were.
    pr->material->color = Color(0.15f, 0.15f, 0.15f, 1);
    EXPECT_FALSE(pr->ThrowsNothing());
    const std::vector<std::uint8_t> lit = Frame();
    EXPECT_GT(RenderStats::LastFrame().drawCalls, bareDraws);
    auto at = [&](const std::vector<std::uint8_t>& px, Vector3 world) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        const size_t i = (static_cast<size_t>(kH - 1 - static_cast<int>(s.y)) * kW + static_cast<int>(s.x)) * 4;
        return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
    };
    const std::array<int, 3> middle = at(lit, {-2.5f, 0, -3}), before = at(bare, {-2.5f, 0, -3});
    const int added[3] = {middle[0] - before[0], middle[1] - before[1], middle[2] - before[2]};
    EXPECT_GT(added[0], 25);
    EXPECT_NEAR(added[1], added[0], 2);
    EXPECT_NEAR(added[2], added[0], 2);
    for (Vector3 corner : {Vector3{-3.45f, 0, -2.05f}, Vector3{-1.55f, 0, -2.05f}, Vector3{-3.45f, 0, -3.95f}}) {
        const std::array<int, 3> now = at(lit, corner), was = at(bare, corner);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(now[k], was[k], 1) << corner.x << " " << corner.z << " channel " << k;
    }
}

}  // namespace
}  // namespace vorin
