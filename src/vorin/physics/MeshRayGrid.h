#pragma once
// Short rays against a static triangle mesh. Bullet walks a mesh's whole tree for every ray, and
// the town's meshes are long road strips and wide ground tiles whose node boxes overlap: a
// one-metre wheel ray visits dozens of nodes to reach the two or three triangles under it. This
// shape keeps a coarse grid over the mesh's two widest axes; each cell lists the runs of tree
// nodes that hold every leaf whose box reaches into the cell. A ray walks only the runs of the
// cells it crosses, with Bullet's own node test.
//
// The hits are the same to the bit: a leaf passes the node test only if each of its ancestors
// does (their boxes hold it), so the whole-tree walk reports exactly the leaves that pass their
// own test; the runs hold every leaf that can pass for a ray in the cells looked at and keep the
// tree's order, so the same triangles reach the same ray-triangle test in the same order.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <vector>

namespace vorin {

class GriddedMeshShape final : public btBvhTriangleMeshShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    // The tree is built as btBvhTriangleMeshShape(mesh, true) builds it; the grid follows. Meshes
    // the grid cannot serve exactly (not quantized, scaled, not float vertices with int indices)
    // keep Bullet's whole-tree walk.
    explicit GriddedMeshShape(btStridingMeshInterface* mesh);

    // The shape's grid when `shape` is one of these, else null.
    static const GriddedMeshShape* Of(const btCollisionShape* shape);

    // Reports to `callback` every tree leaf the segment from..to (mesh frame) passes, in tree
    // order, exactly as the whole-tree walk reports them.
    void WalkRay(btNodeOverlapCallback& callback, const btVector3& from, const btVector3& to) const;

    bool gridded() const { return gridded_; }
    int cellCount() const { return cells_[0] * cells_[1]; }

private:
    struct Run {
        int begin, end;  // node indices, end excluded
    };
    static constexpr int kMaxCellsAcross = 64;
    static constexpr int kMaxCellsPerRay = 16;  // past this the whole-tree walk is as cheap
    static constexpr int kMaxRunsPerRay = 64;

    void BuildGrid();
    int CellOf(int k, float x) const;
    void WalkWhole(btNodeOverlapCallback& callback, const btVector3& from, const btVector3& to) const;
    void WalkRun(btNodeOverlapCallback& callback, const btVector3& from, const btVector3& to, Run run) const;

    bool gridded_ = false;
    int axis_[2] = {0, 2};
    float lo_[2] = {0, 0};
    float inverseCell_[2] = {0, 0};
    int cells_[2] = {1, 1};
    float margin_[2] = {0, 0};  // a ray's box is widened by this before its cells are picked
    std::vector<int> cellStart_;  // per cell, its first run in runs_; one more at the end
    std::vector<Run> runs_;
};

// btCollisionWorld::rayTestSingleInternal for one object's shape at `xf` (a compound child's
// index in `child`, else -1), with the same hits; a GriddedMeshShape walks only the cells the ray
// crosses.
void RayTestSingle(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& xf, int child,
                   const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback);

}  // namespace vorin
