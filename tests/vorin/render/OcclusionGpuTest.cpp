// Occlusion culling in a drawn view: a mesh wholly behind an occluder wall is left out, the
// picture stays the same to the byte, and whatever could show (through a gap, past a wall the
// camera does not draw, behind a switched-off occluder) is still drawn. Skips without GL ES 3.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/FreshWorld.h"
#include "support/DrawingSuite.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/Camera.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Occluder.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/render/RenderStats.h"
#include "vorin/render/Screenshot.h"
#include "vorin/render/Window.h"

namespace vorin {
namespace {

constexpr int kW = 320, kH = 180;

class OcclusionGpu : public dravenna::testing::DrawingSuite<OcclusionGpu, kW, kH> {
protected:
    void SetUpDrawing() override {
        RenderOptions::Get().colorGrading = false;
        RenderOptions::Get().shadows = false;
        MakeCamera();
    }
    void MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 1.5f, -10});
        go->transform()->LookAt({0, 1.5f, 0});
        cam = go->AddComponent<Camera>();
    }

    static GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, Color c, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        go->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(c));
        return go;
    }
    // A drawn wall that is also an occluder of its own size.
    static GameObject* Wall(Vector3 pos, Vector3 size) {
        GameObject* go = Solid("Wall", Primitives::Box(size), Color::FromHex("#808080"), pos);
        go->AddComponent<Occluder>()->size = size;
        return go;
    }
    static GameObject* Ball(Vector3 pos, Color c) { return Solid("Ball", Primitives::Sphere(0.8f, 16, 10, false), c, pos); }

    static std::vector<std::uint8_t> Picture() {
        World::Get().Frame(1.0f / 60);
        int w = 0, h = 0;
        return Screenshot::ReadPixels(w, h);
    }
    // The picture with occlusion on, checked against the same frame drawn with it off.
    std::vector<std::uint8_t> SamePictureEitherWay() {
        RenderOptions::Get().occlusionCulling = false;
        const std::vector<std::uint8_t> off = Picture();
        const int trianglesOff = RenderStats::LastFrame().triangles;
        RenderOptions::Get().occlusionCulling = true;
        const std::vector<std::uint8_t> on = Picture();
        EXPECT_TRUE(on == off) << "occlusion changed the picture";
        EXPECT_LE(RenderStats::LastFrame().triangles, trianglesOff);
        return on;
    }
    bool RedAt(const std::vector<std::uint8_t>& px, Vector3 world) const {
        const Vector3 s = cam->WorldToScreenPoint(world);
        const std::uint8_t* p = &px[(static_cast<size_t>(kH - 1 - static_cast<int>(s.y)) * kW + static_cast<int>(s.x)) * 4];
        return p[0] > p[1] + 60 && p[0] > p[2] + 60;
    }

    Camera* cam = nullptr;
};

TEST_F(OcclusionGpu, WhatAWallHidesIsNotDrawnAndThePictureStaysTheSame) {
    Wall({0, 1.5f, 0}, {8, 5, 0.5f});
    GameObject* hidden = Ball({0, 1.5f, 10}, Color::FromHex("#D03020"));
    GameObject* beside = Ball({9, 1.5f, 10}, Color::FromHex("#D03020"));
    const std::vector<std::uint8_t> px = SamePictureEitherWay();
    EXPECT_FALSE(hidden->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_TRUE(beside->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_TRUE(RedAt(px, {9, 1.5f, 10}));
    EXPECT_EQ(RenderStats::LastFrame().occludedRenderers, 1);
    const int sphere = hidden->GetComponent<MeshFilter>()->sharedMesh->triangleCount();
    EXPECT_EQ(RenderStats::LastFrame().triangles, 1 + 12 + sphere);  // sky, wall, the ball beside
}

TEST_F(OcclusionGpu, WhatCouldShowIsStillDrawn) {
    struct Case {
        const char* what;
        float gap;         // m between two walls in front of the ball
        bool wallDrawn;    // the camera draws the walls' layer
        bool occluderOn;
        bool seen;         // the ball shows in the picture (drawn but hidden by the wall: not)
    };
    for (const Case& c : {Case{"through a gap between two walls", 0.4f, true, true, true},
                          Case{"behind walls on a layer the camera leaves out", 0.0f, false, true, true},
                          Case{"behind a switched-off occluder", 0.0f, true, false, false}}) {
        const float half = c.gap * 0.5f;
        GameObject* left = Wall({-half - 4, 1.5f, 0}, {8, 5, 0.5f});
        GameObject* right = Wall({half + 4, 1.5f, 0}, {8, 5, 0.5f});
        for (GameObject* w : {left, right}) {
            w->layer = 9;
            w->GetComponent<Occluder>()->SetEnabled(c.occluderOn);
        }
        cam->cullingMask = c.wallDrawn ? ~0u : ~(1u << 9);
        GameObject* ball = Ball({0, 1.5f, 10}, Color::FromHex("#D03020"));
        const std::vector<std::uint8_t> px = SamePictureEitherWay();
        EXPECT_TRUE(ball->GetComponent<MeshRenderer>()->isVisible()) << c.what;
        EXPECT_EQ(RedAt(px, {0, 1.5f, 10}), c.seen) << c.what;
        dravenna::testing::FreshWorld();
        MakeCamera();
    }
}

}  // namespace
}  // namespace vorin
