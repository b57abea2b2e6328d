// The town's batcher: pieces that differ with distance go to a renderer of their own that holds
// the far stand-in; everything else is merged once per finish and area.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "content/map/StaticBatch.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"

using namespace vorin;
using namespace dravenna::townmap;

namespace {

int Triangles(const Mesh* m) { return m ? m->triangleCount() : -1; }

TEST(StaticBatch, PiecesThatDifferWithDistanceGetTheirOwnRendererWithTheFarStandIn) {
    const auto ball = Primitives::Sphere(1.0f, 16, 10, true);
    const int ballTris = ball->triangleCount();
    StaticBatch batch(100.0f);
    // Area 0,0: a wall for every distance, a detailed ball near and a box standing in for it far.
    batch.AddBox(Finish::Matte, {10, 1, 10}, {2, 2, 2}, Color::white());
    batch.SetDetail(Detail::Near);
    batch.Add(Finish::Matte, *ball, Matrix4x4::TRS({20, 1, 20}, Quaternion::identity(), Vector3::one()), Color::white());
    batch.SetDetail(Detail::Far);
    batch.AddBox(Finish::Matte, {20, 1, 20}, {2, 2, 2}, Color::white());
    // Area 1,0: the same in both. Area 2,0: a far piece with nothing near to stand in for.
    batch.SetDetail(Detail::Both);
    batch.AddBox(Finish::Matte, {150, 1, 10}, {2, 2, 2}, Color::white());
    batch.SetDetail(Detail::Far);
    batch.AddBox(Finish::Matte, {250, 1, 10}, {2, 2, 2}, Color::white());
    batch.SetDetail(Detail::Both);

    EXPECT_EQ(batch.triangleCount(), 12 + ballTris + 12);
    EXPECT_EQ(batch.farTriangleCount(), 12 + 12 + 12);
    GameObject* root = GameObject::Create("Meshes");
    EXPECT_EQ(batch.Flush(root->transform(), "T"), 3);
    EXPECT_EQ(batch.triangleCount(), 0);  // emptied

    std::map<std::string, MeshRenderer*> byName;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) byName[r->gameObject()->name] = r;
    ASSERT_EQ(byName.size(), 3u);
    MeshRenderer* wall = byName["T Matte 0,0"];
    MeshRenderer* detail = byName["T Matte Detail 0,0"];
    MeshRenderer* plain = byName["T Matte 1,0"];
    ASSERT_TRUE(wall && detail && plain);

    EXPECT_EQ(Triangles(wall->GetComponent<MeshFilter>()->sharedMesh.get()), 12);
    EXPECT_EQ(wall->farMesh, nullptr);
    EXPECT_EQ(plain->farMesh, nullptr);
    EXPECT_EQ(Triangles(detail->GetComponent<MeshFilter>()->sharedMesh.get()), ballTris);
    EXPECT_EQ(Triangles(detail->farMesh.get()), 12);
    EXPECT_FLOAT_EQ(detail->farDistance, kFarDetailDistance);
    // The far box stands where the ball does: the full mesh's bounds decide for both.
    EXPECT_LT(Vector3::Distance(detail->farMesh->bounds().center,
                                detail->GetComponent<MeshFilter>()->sharedMesh->bounds().center),
              1e-4f);
}

TEST(StaticBatch, AnchoredPiecesStayInTheAnchorsAreaWhereverTheirCentreFalls) {
    StaticBatch batch(100.0f);
    batch.SetAnchor({99.0f, 0, 50.0f});  // a tree at the edge of area 0,0 whose crown leans over
    batch.SetDetail(Detail::Near);
    batch.AddBox(Finish::Matte, {101.0f, 5, 50.0f}, {3, 3, 3}, Color::white());
    batch.SetDetail(Detail::Far);
    batch.AddBox(Finish::Matte, {101.0f, 5, 50.0f}, {2, 2, 2}, Color::white());
    batch.SetDetail(Detail::Both);
    batch.ClearAnchor();
    batch.AddBox(Finish::Matte, {101.0f, 1, 50.0f}, {1, 1, 1}, Color::white());  // by its own centre again
    GameObject* root = GameObject::Create("Meshes");
    EXPECT_EQ(batch.Flush(root->transform(), "T"), 2);
    std::map<std::string, MeshRenderer*> byName;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) byName[r->gameObject()->name] = r;
    ASSERT_TRUE(byName.count("T Matte Detail 0,0"));
    EXPECT_EQ(Triangles(byName["T Matte Detail 0,0"]->farMesh.get()), 12);
    EXPECT_TRUE(byName.count("T Matte 1,0"));
}

TEST(StaticBatch, BoxesLeaveOutOnlyTheFacesNothingSees) {
    struct Case {
        StaticBatch::Unseen unseen;
        int triangles;
        bool top;
    };
    for (const Case c : {Case{StaticBatch::Unseen::Bottom, 10, true}, Case{StaticBatch::Unseen::TopAndBottom, 8, false}}) {
        StaticBatch batch(100.0f);
        batch.AddBox(Finish::Matte, {10, 2, 10}, {4, 4, 6}, Color::white(), c.unseen);
        EXPECT_EQ(batch.triangleCount(), c.triangles);
        GameObject* root = GameObject::Create("Meshes");
        ASSERT_EQ(batch.Flush(root->transform(), "T"), 1);
        const Mesh& mesh = *root->GetComponentsInChildren<MeshFilter>()[0]->sharedMesh;
        // The sides stay whole: the box's bounds are the full box's.
        EXPECT_LT(Vector3::Distance(mesh.bounds().min(), Vector3{8, 0, 7}), 1e-4f);
        EXPECT_LT(Vector3::Distance(mesh.bounds().max(), Vector3{12, 4, 13}), 1e-4f);
        EXPECT_EQ(mesh.triangleCount(), c.triangles);
    }
}

TEST(StaticBatch, AFinishWithItsOwnAreaSizeIsCutIntoAreasOfThatSize) {
    struct Case {
        const char* what;
        float matteSize;  // given to the Matte finish; the batch's own is 100 m
        std::vector<std::string> names;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{"50 m", 50.0f, {"T Ground 0,0", "T Matte 0,0", "T Matte 1,1"}},
                          Case{"the batch's own", 100.0f, {"T Ground 0,0", "T Matte 0,0"}},
                          Case{"not a number", nan, {"T Ground 0,0", "T Matte 0,0"}},
                          Case{"negative", -50.0f, {"T Ground 0,0", "T Matte 0,0"}}}) {
        StaticBatch batch(100.0f);
        batch.SetAreaSize(Finish::Matte, c.matteSize);
        batch.AddBox(Finish::Matte, {20, 1, 20}, {2, 2, 2}, Color::white());
        batch.AddBox(Finish::Matte, {70, 1, 70}, {2, 2, 2}, Color::white());
        batch.AddQuad(Finish::Ground, 10, 10, 90, 90, 0, Color::white());  // the ground keeps 100 m
        GameObject* root = GameObject::Create("Meshes");
        batch.Flush(root->transform(), "T");
        std::vector<std::string> names;
        int triangles = 0;
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
            names.push_back(r->gameObject()->name);
            triangles += r->GetComponent<MeshFilter>()->sharedMesh->triangleCount();
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(triangles, 12 + 12 + 2) << c.what;  // every piece once
    }
}

}  // namespace
