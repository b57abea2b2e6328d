#include <gtest/gtest.h>

#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/Mesh.h"
#include "vorin/render/MeshFilter.h"

namespace vorin {
namespace {

// A unit quad on y = 0; its two triangles wind clockwise seen from above.
Mesh FloorQuad() {
    Mesh m("quad");
    m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    EXPECT_TRUE(m.SetTriangles({0, 1, 2, 0, 2, 3}));
    return m;
}

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mesh, RecalculateNormalsFollowsClockwiseWinding) {
    Mesh up = FloorQuad();
    up.RecalculateNormals();
    for (Vector3 n : up.normals()) ExpectNear(n, {0, 1, 0});

    // The same quad wound the other way faces down.
    Mesh down = FloorQuad();
    ASSERT_TRUE(down.SetTriangles({0, 2, 1, 0, 3, 2}));
    down.RecalculateNormals();
    for (Vector3 n : down.normals()) ExpectNear(n, {0, -1, 0});
}

TEST(Mesh, SharedVerticesAverageByAreaAndDentsTurnNormals) {
    // A tent: two slopes of 45 degrees meet at a ridge (vertices 2 and 3).
    Mesh tent("tent");
    tent.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 1, 1}, {1, 1, 0}, {2, 0, 1}, {2, 0, 0}});
    ASSERT_TRUE(tent.SetTriangles({0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5}));
    tent.RecalculateNormals();
    // Vertex 2 touches two left-slope triangles and one right-slope one of the same area, so its
    // normal is 2 * (-1, 1, 0) + (1, 1, 0) normalised; vertex 3 mirrors it.
    ExpectNear(tent.normals()[2], Vector3(-1, 3, 0).normalized());
    ExpectNear(tent.normals()[3], Vector3(1, 3, 0).normalized());
    ExpectNear(tent.normals()[0], Vector3(-1, 1, 0).normalized());
    ExpectNear(tent.normals()[5], Vector3(1, 1, 0).normalized());

    // Denting the ridge down flips the slopes inward: the left edge now leans right.
    std::vector<Vector3> v = tent.vertices();
    v[2].y = v[3].y = -1;
    auto before = tent.version();
    tent.SetVertices(v);
    EXPECT_GT(tent.version(), before);
    tent.RecalculateNormals();
    ExpectNear(tent.normals()[0], Vector3(1, 1, 0).normalized());
    EXPECT_NEAR(tent.bounds().min().y, -1, 1e-6);
}

TEST(Mesh, RefusesBadTriangleLists) {
    Mesh m = FloorQuad();
    EXPECT_FALSE(m.SetTriangles({0, 1, 4}));  // index past the vertex array
    EXPECT_FALSE(m.SetTriangles({0, 1}));     // not whole triangles
    EXPECT_FALSE(m.SetTriangles({0, -1, 2}));
    EXPECT_EQ(m.triangleCount(), 2);  // the old list stays
}

TEST(Mesh, FlatShadingSplitsEveryTriangle) {
    Mesh tent("tent");
    tent.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 1, 1}, {1, 1, 0}, {2, 0, 1}, {2, 0, 0}});
    ASSERT_TRUE(tent.SetTriangles({0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5}));
    tent.MakeFlatShaded();
    EXPECT_EQ(tent.vertexCount(), 12);
    EXPECT_EQ(tent.triangleCount(), 4);
    // Each triangle's three normals equal its face normal: left slope, then right slope.
    for (int i = 0; i < 6; ++i) ExpectNear(tent.normals()[i], Vector3(-1, 1, 0).normalized());
    for (int i = 6; i < 12; ++i) ExpectNear(tent.normals()[i], Vector3(1, 1, 0).normalized());
}

TEST(Mesh, AppendTransformsPositionsAndNormals) {
    Mesh a = FloorQuad();
    a.RecalculateNormals();
    Mesh b("combined");
    b.Append(a, Matrix4x4::TRS({0, 2, 0}, Quaternion::Euler(0, 0, 90), Vector3::one()));
    ASSERT_EQ(b.vertexCount(), 4);
    ASSERT_EQ(b.triangleCount(), 2);
    // Rolled 90 degrees about Z the floor becomes a wall facing -X, lifted 2 m.
    ExpectNear(b.normals()[0], {-1, 0, 0});
    ExpectNear(b.vertices()[2], {0, 3, 1});
}

TEST(Mesh, KeptOnlyOnTheGpuPacksAtOnceAndKeepsCountsAndBounds) {
    // No GL context here: the arrays go straight into the packed form the first upload sends.
    Mesh m = FloorQuad();
    m.RecalculateNormals();
    m.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.SetColors(std::vector<Color>(4, Color::FromHex("#FF8000")));
    const Bounds before = m.bounds();
    const auto version = m.version();
    m.KeepOnlyOnGpu();
    EXPECT_TRUE(m.onGpuOnly());
    EXPECT_TRUE(m.vertices().empty());
    EXPECT_TRUE(m.normals().empty());
    EXPECT_TRUE(m.uv().empty());
    EXPECT_TRUE(m.colors().empty());
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_EQ(m.vertexCount(), 4);
    EXPECT_EQ(m.indexCount(), 6);
    EXPECT_EQ(m.pendingUploadBytes(), 4 * sizeof(PackedVertex) + 6 * sizeof(int));
    EXPECT_EQ(sizeof(PackedVertex), 28u);  // against 48 bytes a vertex in the arrays
    EXPECT_EQ(m.version(), version);  // the same geometry: shadow caches keep it
    m.RecalculateBounds();
    ExpectNear(m.bounds().center, before.center);
    ExpectNear(m.bounds().extents, before.extents);
    EXPECT_FALSE(m.BindForDraw());  // nothing to draw with until a context exists
    m.KeepOnlyOnGpu();              // a second call keeps what waits
    EXPECT_EQ(m.pendingUploadBytes(), 4 * sizeof(PackedVertex) + 6 * sizeof(int));

    Mesh empty("empty");  // nothing to pack yet: the first upload drops the arrays instead
    empty.KeepOnlyOnGpu();
    EXPECT_FALSE(empty.onGpuOnly());
    EXPECT_EQ(empty.pendingUploadBytes(), 0u);
}

class MeshFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
    }
};

TEST_F(MeshFilterTest, MeshGivesEachObjectItsOwnCopy) {
    auto shared = std::make_shared<Mesh>(FloorQuad());
    auto* a = GameObject::Create("a")->AddComponent<MeshFilter>();
    auto* b = GameObject::Create("b")->AddComponent<MeshFilter>();
    a->sharedMesh = b->sharedMesh = shared;
    Mesh* own = a->mesh();
    ASSERT_NE(own, shared.get());
    EXPECT_EQ(a->mesh(), own);  // the same copy from then on
    std::vector<Vector3> v = own->vertices();
    v[0].y = -0.5f;
    own->SetVertices(v);
    EXPECT_EQ(b->sharedMesh->vertices()[0].y, 0.0f);  // the other car keeps its shape
    EXPECT_EQ(shared->vertices()[0].y, 0.0f);
}

}  // namespace
}  // namespace vorin
