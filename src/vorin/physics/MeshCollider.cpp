/*
 * Turns shared triangle data into a Bullet shape, either a convex hull or a gridded triangle mesh.
 * The mesh version is part of the shape key, so a new mesh changes the key even at the same scale.
 * Missing or unusable data yields an empty shape, never null.
 */
#include "vorin/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cmath>

#include "vorin/core/Log.h"
#include "vorin/physics/BulletConvert.h"
#include "vorin/physics/MeshRayGrid.h"

namespace vorin {

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    mesh_ = std::move(mesh);
    ++meshVersion_;
    MarkShapeDirty();
}

Collider::ShapeKey MeshCollider::MakeShapeKey(Vector3 scale) const {
    return {scale.x, scale.y, scale.z, static_cast<float>(meshVersion_), convex ? 1.0f : 0.0f, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
    if (!mesh_ || mesh_->vertices.empty()) return std::make_unique<btEmptyShape>();
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which is then done once after the last point
        // instead of for each one.
        for (Vector3 v : mesh_->vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    if (mesh_->indices.size() < 3) return std::make_unique<btEmptyShape>();
    // The scale is baked into a copy of the vertices the shape points into.
    scaledVertices_.clear();
    scaledVertices_.reserve(mesh_->vertices.size() * 3);
    for (Vector3 v : mesh_->vertices) {
        Vector3 s = Vector3::Scale(v, scale);
        scaledVertices_.insert(scaledVertices_.end(), {s.x, s.y, s.z});
    }
    scaledIndices_.clear();
    // Only whole triangles are used: 7 indices make 2 triangles and the last index is dropped.
    size_t triangles = mesh_->indices.size() / 3;
    for (size_t i = 0; i < triangles * 3; ++i) {
        std::uint32_t index = mesh_->indices[i];
        // Bullet follows indices into the vertex array without checking them, so a bad one must be
        // caught before the shape is built.
        if (index >= mesh_->vertices.size()) {
            Log::Error("MeshCollider: a triangle index is out of range; the collider is left empty");
            return std::make_unique<btEmptyShape>();
        }
        scaledIndices_.push_back(static_cast<int>(index));
    }
    // Bullet stores these data pointers without copying, so both vectors must be full by now and
    // must not grow while the shape is in use.
    auto shapeTriangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles), scaledIndices_.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(mesh_->vertices.size()), scaledVertices_.data(), 3 * static_cast<int>(sizeof(float)));
    auto shape = std::make_unique<GriddedMeshShape>(shapeTriangles.get());
    // Moving the owner leaves the array at the same address, so the pointer the shape holds stays
    // good.
    triangles_ = std::move(shapeTriangles);
    return shape;
}

// This is the volume of the scaled bounding box, not of the mesh. The absolute value allows for
// mirroring: a 2 x 1 x 1 box at scale (-1, 1, 3) gives 6. A flat mesh gives 0.
float MeshCollider::Volume(Vector3 scale) const {
    if (!mesh_ || mesh_->vertices.empty()) return 0;
    Vector3 lo = mesh_->vertices[0], hi = lo;
    for (Vector3 v : mesh_->vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    Vector3 s = Vector3::Scale(hi - lo, scale);
    return std::fabs(s.x * s.y * s.z);
}

MeshCollider::MeshCollider() = default;

// Runs in this class's own destructor, while the mesh arrays a shape may point into still exist.
MeshCollider::~MeshCollider() { Unregister(); }

}  // namespace vorin
