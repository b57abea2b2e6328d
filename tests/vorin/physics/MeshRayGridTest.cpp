// Rays against a gridded triangle mesh report exactly what Bullet's whole-tree walk reports: the
// same leaves in the same order, and the same hits to the bit, for town-like ground (wide tiles,
// long thin strips, small bumps) and for an upright wall, under a turned and moved pose.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "vorin/physics/MeshRayGrid.h"

using namespace vorin;

namespace {

// Flat arrays, three floats to a vertex and three indices to a triangle. The strides given to
// Bullet below rely on this layout.
struct Mesh {
    std::vector<float> vertices;
    std::vector<int> indices;
    // The corners must go round the outline, as the quad is split along a-c. Each call adds four
    // vertices of its own, so neighbouring quads share none: the second quad has base 4 and the
    // triangles 4, 5, 6 and 4, 6, 7.
    void Quad(btVector3 a, btVector3 b, btVector3 c, btVector3 d) {
        const int base = static_cast<int>(vertices.size() / 3);
        for (const btVector3& v : {a, b, c, d}) vertices.insert(vertices.end(), {v.x(), v.y(), v.z()});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    btVector3 Vertex(int i) const {
        return {vertices[static_cast<size_t>(3 * i)], vertices[static_cast<size_t>(3 * i + 1)],
                vertices[static_cast<size_t>(3 * i + 2)]};
    }
};

// Ground as the town is made: 8 x 8 tiles of 75 m, road strips crossing it at angles a little
// above, and a field of small uneven bumps with shared corners.
Mesh TownGround() {
    Mesh m;
    // The tiles cover -300 to 300 in x and z, so the strips and the bumps both lie over them and
    // one ray can meet several layers.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const float x = -300.0f + 75.0f * static_cast<float>(i), z = -300.0f + 75.0f * static_cast<float>(j);
            m.Quad({x, 0, z}, {x, 0, z + 75}, {x + 75, 0, z + 75}, {x + 75, 0, z});
        }
    for (int k = 0; k < 24; ++k) {
        // The strips are 560 long and 8 wide. They all lie at y = 0.02, just over the tiles, and
        // cross each other in the same plane, so equal hit fractions do occur and the order of the
        // leaves matters.
        const float angle = 0.37f * static_cast<float>(k), c = std::cos(angle), s = std::sin(angle);
        const btVector3 along(c * 280.0f, 0, s * 280.0f), across(-s * 4.0f, 0, c * 4.0f);
        const btVector3 centre(static_cast<float>(k % 5) * 20.0f - 40.0f, 0.02f, static_cast<float>(k % 7) * 15.0f - 45.0f);
        m.Quad(centre - along - across, centre - along + across, centre + along + across, centre + along - across);
    }
    // A fixed seed keeps the bumps the same from run to run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> height(0.0f, 0.3f);
    const int n = 24;
    // The bumps index their own vertices, which start after those of the quads: (64 + 24) * 4 =
    // 352.
    const int base = static_cast<int>(m.vertices.size() / 3);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            m.vertices.insert(m.vertices.end(), {100.0f + 2.0f * static_cast<float>(i), height(rng),
                                                 100.0f + 2.0f * static_cast<float>(j)});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // A row holds n + 1 = 25 vertices. For i = 1, j = 2 the corners are base + 27, 28, 53
            // and 52, going round the cell; the next cells reuse them, so a ray through an inner
            // corner touches several triangles.
            const int a = base + i * (n + 1) + j, b = a + 1, c = a + n + 2, d = a + n + 1;
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
    return m;
}

// An upright wall with steps along it: its widest axes are x and y.
Mesh Wall() {
    Mesh m;
    for (int i = 0; i < 60; ++i) {
        // Panels start at z = 0, 0.2 and 0.4 in turn and lean by 0.1, so neighbours never quite
        // meet: a step of 0.1 twice, then one of 0.5 back to 0.
        const float x = static_cast<float>(i) * 3.0f, z = 0.2f * static_cast<float>(i % 3);
        m.Quad({x, 0, z}, {x, 40, z}, {x + 3, 40, z + 0.1f}, {x + 3, 0, z + 0.1f});
    }
    return m;
}

// Equality is by bytes, so even 0 and -0 differ. That works because the struct is four-byte
// members throughout, with no padding that could hold stray values.
struct Hit {
    float fraction;
    float normal[3];
    int part, triangle;
    bool operator==(const Hit& o) const { return std::memcmp(this, &o, sizeof(Hit)) == 0; }
};

// Records every hit; narrows the ray like the nearest-hit query when asked to.
struct Recorder final : btCollisionWorld::RayResultCallback {
    bool narrow;
    std::vector<Hit> hits;
    explicit Recorder(bool n) : narrow(n) {}
    // Bullet takes the returned fraction as the new limit of the ray. Without narrowing it stays
    // at its starting value and hits at any distance are recorded; with it, farther triangles
    // tested later drop out, so the result depends on the order of the walk.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        hits.push_back({r.m_hitFraction,
                        {r.m_hitNormalLocal.x(), r.m_hitNormalLocal.y(), r.m_hitNormalLocal.z()},
                        r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -9,
                        r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -9});
        if (narrow) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

// Kept as a list in order of arrival, so comparing two of them checks the order and any repeats as
// well as the set.
struct Leaves final : btNodeOverlapCallback {
    std::vector<std::pair<int, int>> seen;
    void processNode(int part, int triangle) override { seen.emplace_back(part, triangle); }
};

struct Rays {
    std::vector<std::pair<btVector3, btVector3>> local;  // in the mesh's frame
};

// Random short rays along `down` (wheel-like), random long rays in any direction, and rays
// through every corner and edge midpoint, exactly and a hair off to each side.
Rays MakeRays(const Mesh& m, btVector3 down, int randomCount) {
    Rays rays;
    // Starts inside out, so the first vertex sets both bounds.
    btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (size_t i = 0; i < m.vertices.size() / 3; ++i) {
        lo.setMin(m.Vertex(static_cast<int>(i)));
        hi.setMax(m.Vertex(static_cast<int>(i)));
    }
    // The padding lets rays start and end outside the mesh. It also gives flat ground a box about
    // 40 high, so most of the short rays miss and the empty answer is compared as well.
    const btVector3 pad(20, 20, 20);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto inBox = [&] {
        const btVector3 a = lo - pad, b = hi + pad;
        return btVector3(a.x() + (b.x() - a.x()) * unit(rng), a.y() + (b.y() - a.y()) * unit(rng),
                         a.z() + (b.z() - a.z()) * unit(rng));
    };
    for (int i = 0; i < randomCount; ++i) {
        const btVector3 p = inBox();
        // Between 0.3 and 2.3 long, centred on the random point.
        const float length = 0.3f + 2.0f * unit(rng);
        rays.local.push_back({p - down * 0.5f * length, p + down * 0.5f * length});
    }
    for (int i = 0; i < randomCount / 10; ++i) rays.local.push_back({inBox(), inBox()});
    const btVector3 offsets[] = {{0, 0, 0}, {1e-4f, 0, 1e-4f}, {-1e-4f, 0, -1e-4f}, {0, 1e-4f, 0}};
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            // Takes the edges 0-1, 1-2 and 2-0 in turn. With two points to an edge and four
            // offsets, each triangle adds 24 rays; shared corners simply repeat.
            const btVector3 a = m.Vertex(m.indices[t + static_cast<size_t>(e)]);
            const btVector3 b = m.Vertex(m.indices[t + static_cast<size_t>((e + 1) % 3)]);
            for (const btVector3& p : {a, (a + b) * 0.5f})
                for (const btVector3& o : offsets) rays.local.push_back({p + o - down, p + o + down});
        }
    return rays;
}

// Builds both shapes from the same triangles and compares them in two stages for each ray: first
// the leaves met, in the mesh's frame, then the full hits, in the world under the given pose.
void ExpectSameAsTheWholeTree(const Mesh& source, btVector3 down, const btTransform& pose) {
    // Bullet's vertex array wants pointers to non-const data and keeps them without copying, so
    // this copy must outlive both shapes.
    Mesh m = source;
    btTriangleIndexVertexArray triangles(static_cast<int>(m.indices.size() / 3), m.indices.data(), 3 * sizeof(int),
                                         static_cast<int>(m.vertices.size() / 3), m.vertices.data(),
                                         3 * sizeof(float));
    auto gridded = std::make_unique<GriddedMeshShape>(&triangles);
    auto plain = std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
    // Without a real grid of many cells the comparison could pass and prove nothing about the
    // grid.
    ASSERT_TRUE(gridded->gridded());
    ASSERT_GT(gridded->cellCount(), 16);
    btCollisionObject object;
    object.setWorldTransform(pose);

    const Rays rays = MakeRays(m, down, 20000);
    int hitRays = 0;
    for (const auto& [a, b] : rays.local) {
        Leaves whole, walked;
        plain->getOptimizedBvh()->reportRayOverlappingNodex(&whole, a, b);
        gridded->WalkRay(walked, a, b);
        ASSERT_EQ(walked.seen, whole.seen) << "ray (" << a.x() << ", " << a.y() << ", " << a.z() << ") to ("
                                           << b.x() << ", " << b.y() << ", " << b.z() << ")";

        // Both queries get these same world points, so rounding in the change of frame cannot be a
        // reason for them to differ.
        const btVector3 from = pose * a, to = pose * b;
        for (bool narrow : {false, true}) {
            Recorder bullet(narrow), ours(narrow);
            // The one object serves both queries, so its shape is switched to match the shape
            // being tested each time.
            object.setCollisionShape(plain.get());
            const btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
            const btCollisionObjectWrapper wrap(nullptr, plain.get(), &object, pose, -1, -1);
            btCollisionWorld::rayTestSingleInternal(rayFrom, rayTo, &wrap, bullet);
            object.setCollisionShape(gridded.get());
            RayTestSingle(&object, gridded.get(), pose, -1, from, to, ours);
            ASSERT_EQ(ours.hits, bullet.hits);
            // Counts each ray up to twice, once for each setting of narrow.
            hitRays += !bullet.hits.empty();
        }
    }
    // The rays really met the surface, many of them.
    EXPECT_GT(hitRays, static_cast<int>(rays.local.size()) / 4);
}

TEST(MeshRayGridTest, TownGroundGivesTheWholeTreeWalksLeavesAndHits) {
    // The right-hand rotation acts first: a slight tilt about x, then the turn about y, so the
    // ground is no longer level in the world.
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.6f) * btQuaternion(btVector3(1, 0, 0), 0.05f),
                           btVector3(12.5f, -0.3f, -40.0f));
    ExpectSameAsTheWholeTree(TownGround(), {0, -1, 0}, pose);
}

TEST(MeshRayGridTest, UprightWallGivesTheWholeTreeWalksLeavesAndHits) {
    // Turned about z, the wall leans sideways within its own plane. The short rays run along z
    // because that is the direction that crosses it.
    const btTransform pose(btQuaternion(btVector3(0, 0, 1), 0.2f), btVector3(-5.0f, 2.0f, 3.0f));
    ExpectSameAsTheWholeTree(Wall(), {0, 0, 1}, pose);
}

}  // namespace
