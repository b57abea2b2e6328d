#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "vorin/core/Mathf.h"
#include "vorin/render/Primitives.h"

namespace vorin {
namespace {

struct Case {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    int triangles;
    Vector3 size;  // of the bounds
};

class PrimitiveShapes : public ::testing::TestWithParam<Case> {};

TEST_P(PrimitiveShapes, CountsBoundsAndOutwardNormals) {
    const Case& c = GetParam();
    auto m = c.make();
    EXPECT_EQ(m->triangleCount(), c.triangles);
    EXPECT_NEAR(m->bounds().size().x, c.size.x, 1e-4);
    EXPECT_NEAR(m->bounds().size().y, c.size.y, 1e-4);
    EXPECT_NEAR(m->bounds().size().z, c.size.z, 1e-4);
    ASSERT_EQ(m->normals().size(), m->vertices().size());
    // Every shape here is convex around its centre: each face winds clockwise seen from outside,
    // so its geometric normal and its vertex normals point away from the centre.
    Vector3 centre = m->bounds().center;
    const auto& v = m->vertices();
    const auto& t = m->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
        Vector3 face = Vector3::Cross(b - a, d - a);
        Vector3 mid = (a + b + d) / 3.0f - centre;
        ASSERT_GT(Vector3::Dot(face, mid), 0) << c.name << " triangle " << i / 3 << " faces inward";
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(Vector3::Dot(m->normals()[t[i + k]], face.normalized()), 0.2f) << c.name;
    }
}

// Expected counts: box 6 faces x 2; bevelled box adds 12 edge strips x 2 and 8 corners; a cylinder
// with n sides has 2n side + 2n cap triangles; a sphere of r rings and n segments 2n(r - 1)
// (the pole rows are single triangles); a capsule's straight band adds 2n to a sphere's.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveShapes,
    ::testing::Values(Case{"box", [] { return Primitives::Box({2, 1, 3}); }, 12, {2, 1, 3}},
                      Case{"bevelled", [] { return Primitives::BevelledBox({2, 1, 3}, 0.1f); }, 44, {2, 1, 3}},
                      Case{"bevelled smooth", [] { return Primitives::BevelledBox({1, 1, 1}, 0.2f, false); }, 44,
                           {1, 1, 1}},
                      Case{"cylinder", [] { return Primitives::Cylinder(0.5f, 2, 12); }, 48, {1, 2, 1}},
                      Case{"cylinder flat", [] { return Primitives::Cylinder(0.5f, 2, 6, true); }, 24,
                           {1, 2, 0.866025f}},
                      Case{"sphere", [] { return Primitives::Sphere(1, 16, 8); }, 2 * 16 * 7, {2, 2, 2}},
                      Case{"sphere flat", [] { return Primitives::Sphere(1, 6, 4, true); }, 2 * 6 * 3,
                           {2, 2, 1.732051f}},
                      Case{"capsule", [] { return Primitives::Capsule(0.5f, 3, 16); }, 2 * 16 * 8, {1, 3, 1}},
                      Case{"extruded", [] {
                               return Primitives::Extrude({{-1, 0}, {-1, 1}, {1, 1}, {1, 0}}, 2, 0);
                           }, 12, {2, 1, 2}},
                      Case{"extruded bevel", [] {
                               return Primitives::Extrude({{-1, 0}, {1, 0}, {1, 1}, {-1, 1}}, 2, 0.1f);
                           }, 4 * 3 * 2 + 2 * 2, {2, 1, 2}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Primitives, PlaneFacesUpWithSubdivisions) {
    auto p = Primitives::Plane(10, 4, 3);
    EXPECT_EQ(p->vertexCount(), 16);
    EXPECT_EQ(p->triangleCount(), 18);
    EXPECT_NEAR(p->bounds().size().x, 10, 1e-5);
    EXPECT_NEAR(p->bounds().size().z, 4, 1e-5);
    Mesh copy(*p);
    copy.RecalculateNormals();  // the winding agrees with the stored normals
    for (Vector3 n : copy.normals()) EXPECT_NEAR(n.y, 1, 1e-5);
}

TEST(Primitives, BevelShrinksTheFlatFaces) {
    auto m = Primitives::BevelledBox({2, 2, 2}, 0.25f);
    // The top face's vertices stop 0.25 m short of the sides.
    float maxX = 0;
    for (size_t i = 0; i < m->vertices().size(); ++i)
        if (m->normals()[i].y > 0.999f) maxX = std::max(maxX, m->vertices()[i].x);
    EXPECT_NEAR(maxX, 0.75f, 1e-5);
}

float Area(const std::vector<Vector2>& p, const std::vector<int>& tris) {
    float a = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        Vector2 u = p[tris[i + 1]] - p[tris[i]], w = p[tris[i + 2]] - p[tris[i]];
        float cross = u.x * w.y - u.y * w.x;
        EXPECT_GT(cross, 0) << "triangle " << i / 3 << " not counter-clockwise";
        a += cross * 0.5f;
    }
    return a;
}

TEST(Primitives, TriangulatesConcaveProfilesEitherWinding) {
    // An L shape of area 3 (a car-like notch), given clockwise and counter-clockwise.
    std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_EQ(Primitives::Triangulate(l).size(), 12u);
    EXPECT_NEAR(Area(l, Primitives::Triangulate(l)), 3.0f, 1e-5);
    std::vector<Vector2> r(l.rbegin(), l.rend());
    EXPECT_NEAR(Area(r, Primitives::Triangulate(r)), 3.0f, 1e-5);
    EXPECT_TRUE(Primitives::Triangulate({{0, 0}, {1, 0}}).empty());
}

TEST(Primitives, ExtrudedConcaveProfileKeepsItsNotch) {
    std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    auto m = Primitives::Extrude(l, 1.0f, 0.0f);
    // 6 sides x 2 triangles + 2 caps x 4 triangles.
    EXPECT_EQ(m->triangleCount(), 20);
    // No vertex sits in the notch (z > 1 and y > 1).
    for (Vector3 v : m->vertices()) EXPECT_FALSE(v.z > 1.001f && v.y > 1.001f);
}

}  // namespace
}  // namespace vorin
