// The skinned path: vertices follow their bones on the GPU, in the camera pass and the shadow
// map. Skips when no GL ES 3 context can be made.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/DrawingSuite.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Light.h"
#include "vorin/render/LitShader.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/render/RenderStats.h"
#include "vorin/render/Screenshot.h"
#include "vorin/render/SkinnedDraw.h"
#include "vorin/render/SkinnedMeshRenderer.h"
#include "vorin/render/Window.h"

namespace vorin {
namespace {

constexpr int kW = 160, kH = 120;

// The three loops give eight variants. The check searches the source text for the skinning call
// and the skinned normal, and compiles nothing.
TEST(SkinnedShader, EveryLitVariantHasASkinnedForm) {
    for (int taps : {1, 4})
        for (bool sky : {false, true})
            for (bool perVertex : {false, true}) {
                const std::string vs = skinning::LitVertexSource(LitVariant{taps, sky, 4, perVertex});
                EXPECT_NE(vs.find("SkinMatrix()"), std::string::npos) << taps << sky << perVertex;
                EXPECT_NE(vs.find("mat3(skin) * aNormal"), std::string::npos);
            }
}

class SkinnedGpu : public dravenna::testing::DrawingSuite<SkinnedGpu, kW, kH> {
protected:
    void SetUpDrawing() override {
        // Grading would shift the colour channels that RedAt compares with fixed thresholds.
        RenderOptions::Get().colorGrading = false;
    }
    // Reads back the whole frame, so a Frame must have drawn the scene first. Screen y counts up
    // from the bottom and the rows run down from the top, hence h - 1 - y: y = 0 is row 119 of
    // 120. The point must project inside the frame, as the index is not clamped. A grey pixel
    // gives 0, and (200, 40, 40) gives 160.
    static int RedAt(const Camera* cam, Vector3 world) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        int w = 0, h = 0;
        std::vector<std::uint8_t> px = Screenshot::ReadPixels(w, h);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        const std::uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return p[0] - (p[1] + p[2]) / 2;  // how much redder than grey
    }
};

TEST_F(SkinnedGpu, VerticesFollowTheirBonesByWeight) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    // One mesh of two 1 m cubes, the left following bone 0 and the right bone 1.
    auto mesh = std::make_shared<Mesh>("two cubes");
    auto cube = Primitives::Box({1, 1, 1});
    mesh->Append(*cube, Matrix4x4::Translate({-1.5f, 0, 0}));
    // Taken between the two Appends, so it is the index of the right cube's first vertex.
    const size_t half = mesh->vertices().size();
    mesh->Append(*cube, Matrix4x4::Translate({1.5f, 0, 0}));
    GameObject* model = GameObject::Create("Model");
    GameObject* b0 = GameObject::Create("B0", model->transform());
    GameObject* b1 = GameObject::Create("B1", model->transform());
    auto* skin = model->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = mesh;
    skin->bones = {b0->transform(), b1->transform()};
    // With identity bind poses a bone's offset moves its vertices by just that offset.
    skin->bindposes = {Matrix4x4::identity(), Matrix4x4::identity()};
    // The left cube keeps the default entries and the loop below changes only the index, so both
    // rely on the default putting the weight on the first slot.
    skin->boneWeights.resize(mesh->vertices().size());
    for (size_t i = half; i < skin->boneWeights.size(); ++i) skin->boneWeights[i].index = {1, 0, 0, 0};
    auto red = std::make_shared<Material>(Color::FromHex("#E02020"));
    red->glossiness = 0;
    skin->SetMaterial(red);
    GameObject* camObject = GameObject::Create("Camera");
    camObject->transform()->SetPosition({0, 1, -8});
    camObject->transform()->LookAt({0, 1, 0});
    Camera* cam = camObject->AddComponent<Camera>();

    // Bone 1 lifts its cube 2 m; the left cube stays.
    b1->transform()->SetLocalPosition({0, 2, 0});
    World::Get().Frame(1.0f / 60);
    EXPECT_GT(RedAt(cam, {-1.5f, 0, 0}), 60);
    EXPECT_GT(RedAt(cam, {1.5f, 2, 0}), 60);
    // Raised by 2, the right cube spans y 1.5 to 2.5, so its old place shows the background.
    EXPECT_LT(RedAt(cam, {1.5f, 0, 0}), 30);
    EXPECT_TRUE(skin->isVisible());
    // The model is the only mesh this test creates, so a caster here means it reached the shadow
    // map.
    EXPECT_GT(RenderStats::LastFrame().shadowCasters, 0);

    // Half weight on each bone: the right cube sits half-way up.
    for (size_t i = half; i < skin->boneWeights.size(); ++i) {
        skin->boneWeights[i].index = {0, 1, 0, 0};
        skin->boneWeights[i].weight = {0.5f, 0.5f, 0, 0};
    }
    // The weights were edited in place on the renderer; it is the change to the mesh that gets
    // them sent again.
    mesh->SetColors(std::vector<Color>(mesh->vertices().size(), Color::white()));  // new version: re-upload
    World::Get().Frame(1.0f / 60);
    EXPECT_GT(RedAt(cam, {1.5f, 1, 0}), 60);
    // The bones blend to 0.5 * 0 + 0.5 * 2 = 1, so the cube spans y 0.5 to 1.5. A height of 2.4
    // was inside it at full weight and is clear of it now.
    EXPECT_LT(RedAt(cam, {1.5f, 2.4f, 0}), 30);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace vorin
