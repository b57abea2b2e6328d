#include "vorin/physics/MeshRayGrid.h"

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace vorin {

namespace {

// The tree walk over a range of nodes is Bullet's own; it is not public, so it is reached through
// a member pointer taken in a derived class.
struct TreeWalk : btQuantizedBvh {
    static void Range(const btQuantizedBvh& tree, btNodeOverlapCallback& callback, const btVector3& from,
                      const btVector3& to, int begin, int end) {
        static const btVector3 kNoExtent(0, 0, 0);  // a ray, not a box cast
        (tree.*(&TreeWalk::walkStacklessQuantizedTreeAgainstRay))(&callback, from, to, kNoExtent, kNoExtent, begin,
                                                                   end);
    }
};

// A leaf's triangle, read as the shape's own ray query reads it, handed to the ray-triangle test.
struct TriangleOfLeaf final : btNodeOverlapCallback {
    const btStridingMeshInterface& mesh;
    btTriangleCallback& test;
    TriangleOfLeaf(const btStridingMeshInterface& m, btTriangleCallback& t) : mesh(m), test(t) {}
    void processNode(int part, int triangle) override {
        const unsigned char* vertices;
        int vertexCount, vertexStride, indexStride, faceCount;
        PHY_ScalarType vertexType, indexType;
        const unsigned char* indices;
        mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                              faceCount, indexType, part);
        const auto* index = reinterpret_cast<const int*>(indices + triangle * indexStride);
        btVector3 corners[3];
        for (int j = 2; j >= 0; --j) {
            const auto* v = reinterpret_cast<const float*>(vertices + index[j] * vertexStride);
            corners[j].setValue(v[0], v[1], v[2]);
        }
        test.processTriangle(corners, part, triangle);
        mesh.unLockReadOnlyVertexBase(part);
    }
};

// The ray-triangle test's hits passed on as the world's single-object ray test passes them.
struct MeshHits final : btTriangleRaycastCallback {
    btCollisionWorld::RayResultCallback& results;
    const btCollisionObject* object;
    const btTransform& pose;
    MeshHits(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& r,
             const btCollisionObject* o, const btTransform& xf)
        : btTriangleRaycastCallback(from, to, r.m_flags), results(r), object(o), pose(xf) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = triangle;
        btCollisionWorld::LocalRayResult hit(object, &info, pose.getBasis() * normal, fraction);
        return results.addSingleResult(hit, true);
    }
};

// Whether every part of the mesh is float corners and int indices at unit scale, as the leaf
// reader above takes them.
bool PlainMesh(const btStridingMeshInterface& mesh) {
    if (!(mesh.getScaling() == btVector3(1, 1, 1))) return false;
    for (int part = 0; part < mesh.getNumSubParts(); ++part) {
        const unsigned char* vertices;
        const unsigned char* indices;
        int vertexCount, vertexStride, indexStride, faceCount;
        PHY_ScalarType vertexType, indexType;
        mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                              faceCount, indexType, part);
        mesh.unLockReadOnlyVertexBase(part);
        if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER) return false;
    }
    return true;
}

}  // namespace

GriddedMeshShape::GriddedMeshShape(btStridingMeshInterface* mesh) : btBvhTriangleMeshShape(mesh, true) {
    setUserPointer(this);  // marks the shape as one of these for Of()
    BuildGrid();
}

const GriddedMeshShape* GriddedMeshShape::Of(const btCollisionShape* shape) {
    if (!shape || shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE || shape->getUserPointer() != shape)
        return nullptr;
    return static_cast<const GriddedMeshShape*>(shape);
}

void GriddedMeshShape::BuildGrid() {
    btOptimizedBvh* tree = getOptimizedBvh();
    if (!tree || !tree->isQuantized() || !getMeshInterface() || !PlainMesh(*getMeshInterface())) return;
    const auto& nodes = tree->getQuantizedNodeArray();
    if (nodes.size() == 0) return;
    // The array may be longer than the tree; the root's escape index is the tree's node count.
    const int count = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    if (count <= 0 || count > nodes.size()) return;

    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    int leaves = 0;
    for (int i = 0; i < count; ++i) {
        if (!nodes[i].isLeafNode()) continue;
        lo.setMin(tree->unQuantize(nodes[i].m_quantizedAabbMin));
        hi.setMax(tree->unQuantize(nodes[i].m_quantizedAabbMax));
        ++leaves;
    }
    if (leaves == 0) return;

    // Columns over the two widest axes.
    const btVector3 extent = hi - lo;
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int a, int b) { return extent[a] > extent[b]; });
    axis_[0] = std::min(order[0], order[1]);
    axis_[1] = std::max(order[0], order[1]);
    const unsigned short zero[3] = {0, 0, 0}, one[3] = {1, 1, 1};
    const btVector3 step = tree->unQuantize(one) - tree->unQuantize(zero);
    const int across = std::clamp(static_cast<int>(std::ceil(2.0f * std::sqrt(static_cast<float>(leaves)))), 1,
                                  kMaxCellsAcross);
    const float widest = std::max(extent[axis_[0]], extent[axis_[1]]);
    for (int k = 0; k < 2; ++k) {
        const int a = axis_[k];
        lo_[k] = lo[a];
        const float cell = widest / static_cast<float>(across);
        cells_[k] = cell > 0 ? std::clamp(static_cast<int>(std::ceil(extent[a] / cell)), 1, kMaxCellsAcross) : 1;
        inverseCell_[k] = extent[a] > 0 ? static_cast<float>(cells_[k]) / extent[a] : 0.0f;
        // The node test compares boxes rounded outward to the tree's grid (by up to two steps
        // each); four steps and a little more keep every leaf that can pass in the cells picked.
        margin_[k] = 4.0f * step[a] + 1e-4f * (1.0f + std::fabs(lo[a]) + std::fabs(hi[a]));
    }

    // Runs per cell, built in tree order: a leaf joins its cell's last run when the nodes
    // between are few (walking them costs less than starting a walk).
    constexpr int kJoinGap = 8;
    const int cellTotal = cells_[0] * cells_[1];
    std::vector<std::vector<Run>> perCell(static_cast<size_t>(cellTotal));
    for (int i = 0; i < count; ++i) {
        if (!nodes[i].isLeafNode()) continue;
        const btVector3 a = tree->unQuantize(nodes[i].m_quantizedAabbMin);
        const btVector3 b = tree->unQuantize(nodes[i].m_quantizedAabbMax);
        const int x0 = CellOf(0, a[axis_[0]]), x1 = CellOf(0, b[axis_[0]]);
        const int y0 = CellOf(1, a[axis_[1]]), y1 = CellOf(1, b[axis_[1]]);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                std::vector<Run>& runs = perCell[static_cast<size_t>(y * cells_[0] + x)];
                if (!runs.empty() && i - runs.back().end <= kJoinGap) runs.back().end = i + 1;
                else runs.push_back({i, i + 1});
            }
    }
    cellStart_.assign(static_cast<size_t>(cellTotal) + 1, 0);
    runs_.clear();
    for (int c = 0; c < cellTotal; ++c) {
        cellStart_[static_cast<size_t>(c)] = static_cast<int>(runs_.size());
        runs_.insert(runs_.end(), perCell[static_cast<size_t>(c)].begin(), perCell[static_cast<size_t>(c)].end());
    }
    cellStart_[static_cast<size_t>(cellTotal)] = static_cast<int>(runs_.size());
    gridded_ = true;
}

int GriddedMeshShape::CellOf(int k, float x) const {
    const float f = (x - lo_[k]) * inverseCell_[k];
    if (!(f > 0)) return 0;  // below the grid, or NaN
    if (f >= static_cast<float>(cells_[k] - 1)) return cells_[k] - 1;
    return static_cast<int>(f);
}

void GriddedMeshShape::WalkWhole(btNodeOverlapCallback& callback, const btVector3& from, const btVector3& to) const {
    const_cast<GriddedMeshShape*>(this)->getOptimizedBvh()->reportRayOverlappingNodex(&callback, from, to);
}

void GriddedMeshShape::WalkRun(btNodeOverlapCallback& callback, const btVector3& from, const btVector3& to,
                               Run run) const {
    TreeWalk::Range(*const_cast<GriddedMeshShape*>(this)->getOptimizedBvh(), callback, from, to, run.begin, run.end);
}

void GriddedMeshShape::WalkRay(btNodeOverlapCallback& callback, const btVector3& from, const btVector3& to) const {
    if (!gridded_) {
        WalkWhole(callback, from, to);
        return;
    }
    int first[2], last[2];
    for (int k = 0; k < 2; ++k) {
        const float a = from[axis_[k]], b = to[axis_[k]];
        if (!std::isfinite(a) || !std::isfinite(b)) {
            WalkWhole(callback, from, to);
            return;
        }
        first[k] = CellOf(k, std::min(a, b) - margin_[k]);
        last[k] = CellOf(k, std::max(a, b) + margin_[k]);
    }
    const int cellCount = (last[0] - first[0] + 1) * (last[1] - first[1] + 1);
    if (cellCount > kMaxCellsPerRay) {
        WalkWhole(callback, from, to);
        return;
    }
    if (cellCount == 1) {
        const int c = first[1] * cells_[0] + first[0];
        for (int r = cellStart_[static_cast<size_t>(c)]; r < cellStart_[static_cast<size_t>(c) + 1]; ++r)
            WalkRun(callback, from, to, runs_[static_cast<size_t>(r)]);
        return;
    }
    // Several cells: their runs in tree order, overlapping ones joined, so no leaf is met twice.
    Run gathered[kMaxRunsPerRay];
    int n = 0;
    for (int y = first[1]; y <= last[1]; ++y)
        for (int x = first[0]; x <= last[0]; ++x) {
            const int c = y * cells_[0] + x;
            for (int r = cellStart_[static_cast<size_t>(c)]; r < cellStart_[static_cast<size_t>(c) + 1]; ++r) {
                if (n == kMaxRunsPerRay) {
                    WalkWhole(callback, from, to);
                    return;
                }
                gathered[n++] = runs_[static_cast<size_t>(r)];
            }
        }
    std::sort(gathered, gathered + n, [](const Run& a, const Run& b) { return a.begin < b.begin; });
    int i = 0;
    while (i < n) {
        Run run = gathered[i++];
        while (i < n && gathered[i].begin <= run.end) run.end = std::max(run.end, gathered[i++].end);
        WalkRun(callback, from, to, run);
    }
}

void RayTestSingle(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& xf, int child,
                   const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback) {
    if (const GriddedMeshShape* mesh = GriddedMeshShape::Of(shape); mesh && mesh->gridded()) {
        // As the world's own test does for a tree mesh: the ray in the mesh's frame, narrowed to
        // the nearest hit so far.
        const btTransform toMesh = xf.inverse();
        const btVector3 a = toMesh * from, b = toMesh * to;
        MeshHits hits(a, b, callback, obj, xf);
        hits.m_hitFraction = callback.m_closestHitFraction;
        TriangleOfLeaf leaves(*mesh->getMeshInterface(), hits);
        mesh->WalkRay(leaves, a, b);
        return;
    }
    const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    const btCollisionObjectWrapper wrap(nullptr, shape, obj, xf, -1, child);
    btCollisionWorld::rayTestSingleInternal(a, b, &wrap, callback);
}

}  // namespace vorin
