/*
 * Checks that ShareFlatCorners cuts the vertex count of flat-shaded meshes without changing what
 * their triangles show. Meshes are built from primitives, packed into PackedVertex arrays, and
 * handed over with their indices to be rewritten in place. Copies taken beforehand let the
 * parameterised test compare the result triangle by triangle, while a second test covers input
 * that must be refused and left alone.
 */
#include "vorin/render/SharedCorners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "vorin/render/Mesh.h"
#include "vorin/render/Primitives.h"

namespace vorin {
namespace {

// Packs the normal into three signed 10-bit fields, x lowest, leaving the top two bits zero. Going
// through a signed int lets negatives wrap before the mask: 1 becomes 0x1FF and -1 becomes -511,
// which is 0x201.
std::uint32_t PackNormal(Vector3 n) {
    auto q = [](float v) { return static_cast<std::uint32_t>(static_cast<int>(std::lround(v * 511.0f))) & 0x3FFu; };
    return q(n.x) | q(n.y) << 10 | q(n.z) << 20;
}

// Colours and uvs may be missing or shorter than the positions and then fall back to white and (0,
// 0). Normals have no such fallback, so the mesh must have one per vertex. Colour channels are
// expected in 0..1, and alpha is fixed at 255.
std::vector<PackedVertex> Pack(const Mesh& m) {
    std::vector<PackedVertex> out(m.vertices().size());
    for (size_t i = 0; i < out.size(); ++i) {
        const Vector3 p = m.vertices()[i];
        const Color c = i < m.colors().size() ? m.colors()[i] : Color::white();
        const Vector2 uv = i < m.uv().size() ? m.uv()[i] : Vector2();
        out[i] = {{p.x, p.y, p.z},
                  PackNormal(m.normals()[i]),
                  {uv.x, uv.y},
                  {static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                   static_cast<std::uint8_t>(c.b * 255), 255}};
    }
    return out;
}

// Leaves the normal out on purpose: a shared corner may carry the normal of another triangle. The
// bytes are compared exactly, so even 0.0 and -0.0 count as different.
bool SamePlace(const PackedVertex& a, const PackedVertex& b) {
    return std::memcmp(a.position, b.position, sizeof(a.position)) == 0 && std::memcmp(a.uv, b.uv, sizeof(a.uv)) == 0 &&
           std::memcmp(a.color, b.color, sizeof(a.color)) == 0;
}

// A flat cylinder whose side faces alternate red and blue: corners on a colour border must not
// be shared, since the colour interpolates.
std::shared_ptr<Mesh> StripedCylinder() {
    auto m = Primitives::Cylinder(1.0f, 2.0f, 8, true);
    std::vector<Color> colors(m->vertices().size(), Color::white());
    // Six indices make two triangles, so t / 6 colours them in pairs: t = 0 and 3 are blue, 6 and
    // 9 red.
    for (size_t t = 0; t < m->triangles().size(); t += 3)
        for (int k = 0; k < 3; ++k)
            colors[static_cast<size_t>(m->triangles()[t + k])] = (t / 6) % 2 ? Color::red() : Color::blue();
    m->SetColors(colors);
    return m;
}

struct Case {
    // Also becomes part of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    // A function and not a mesh, so the mesh is built when its test runs and not while tests are
    // being registered.
    std::function<std::shared_ptr<Mesh>()> make;
    float mostVerticesLeft;  // share of the vertices left at most
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SharedCorners : public ::testing::TestWithParam<Case> {};

TEST_P(SharedCorners, EachTriangleKeepsItsCornersWindingAndNormalOnItsLastCorner) {
    auto mesh = GetParam().make();
    const std::vector<PackedVertex> before = Pack(*mesh);
    const std::vector<unsigned> beforeIndices(mesh->triangles().begin(), mesh->triangles().end());
    std::vector<PackedVertex> vertices = before;
    std::vector<unsigned> indices = beforeIndices;
    ASSERT_TRUE(ShareFlatCorners(vertices, indices));

    ASSERT_EQ(indices.size(), beforeIndices.size());
    EXPECT_LE(vertices.size(), before.size() * GetParam().mostVerticesLeft);
    // Asserted, not just expected, because the loop below looks vertices up through these indices.
    for (unsigned i : indices) ASSERT_LT(i, vertices.size());
    for (size_t t = 0; t < indices.size(); t += 3) {
        const PackedVertex* in[3] = {&before[beforeIndices[t]], &before[beforeIndices[t + 1]],
                                     &before[beforeIndices[t + 2]]};
        const PackedVertex* out[3] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
        // The same corners in the same turning order, only started at another corner.
        int rotations = 0;
        // At r = 1 the new triangle must read old corners 1, 2, 0. A mirrored order such as 0, 2,
        // 1 matches no r when the corners differ.
        for (int r = 0; r < 3; ++r)
            if (SamePlace(*out[0], *in[r]) && SamePlace(*out[1], *in[(r + 1) % 3]) && SamePlace(*out[2], *in[(r + 2) % 3]))
                ++rotations;
        // More than one rotation can match only if all three corners are equal, so exactly one is
        // not demanded.
        EXPECT_GE(rotations, 1) << "triangle " << t / 3;
        // Whichever corner the triangle now starts at, its last one must hold the face normal. Any
        // old corner could supply the expected value, as a flat triangle has the same normal on
        // all three.
        EXPECT_EQ(out[2]->normal, in[0]->normal) << "triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FlatMeshes, SharedCorners,
    ::testing::Values(Case{"Box", [] { return Primitives::Box({2, 1, 3}); }, 0.67f},  // uvs differ per face
                      Case{"Sphere", [] { return Primitives::Sphere(1.0f, 12, 8, true); }, 0.45f},
                      Case{"StripedCylinder", StripedCylinder, 0.75f},
                      Case{"Merged", [] {
                               // Two bodies in one mesh check that sharing also works on appended
                               // vertices and indices.
                               auto m = std::make_shared<Mesh>("merged");
                               m->Append(*Primitives::Sphere(1.0f, 7, 5, true), Matrix4x4::Translate({0, 2, 0}));
                               m->Append(*Primitives::Cylinder(0.5f, 1.0f, 6, true), Matrix4x4::identity());
                               return m;
                           }, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharedCorners, SmoothMeshesAndBadIndicesAreLeftAsTheyAre) {
    const auto smooth = Primitives::Sphere(1.0f, 12, 8, false);
    std::vector<PackedVertex> vertices = Pack(*smooth);
    std::vector<unsigned> indices(smooth->triangles().begin(), smooth->triangles().end());
    const auto keptVertices = vertices.size();
    const auto keptIndices = indices;
    EXPECT_FALSE(ShareFlatCorners(vertices, indices));
    EXPECT_EQ(vertices.size(), keptVertices);
    EXPECT_EQ(indices, keptIndices);

    const auto box = Primitives::Box(Vector3::one());
    vertices = Pack(*box);
    indices.assign(box->triangles().begin(), box->triangles().end());
    // Only the very last index is bad, so the indices have to be checked before anything is
    // rewritten; otherwise the vertices could already have changed by the time it is found.
    indices.back() = static_cast<unsigned>(vertices.size());  // one past the end
    EXPECT_FALSE(ShareFlatCorners(vertices, indices));
    EXPECT_EQ(vertices.size(), box->vertices().size());
}

}  // namespace
}  // namespace vorin
