#pragma once
// A collider from triangle data: a convex hull of the vertices (allowed on moving bodies and as a
// trigger) or, when not convex, a static triangle mesh.
#include "vorin/core/EditedField.h"
#include <memory>

#include "vorin/physics/Collider.h"
#include "vorin/physics/PhysicsMesh.h"

class btTriangleIndexVertexArray;

namespace vorin {

class MeshCollider final : public Collider {
    VORIN_COMPONENT(MeshCollider)

    EditedField<bool> convex = false;

    const std::shared_ptr<const PhysicsMesh>& sharedMesh() const { return mesh_; }
    // Replaces the mesh; the shape is rebuilt before the next step or query.
    void SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh);

    ShapeKey MakeShapeKey(Vector3 scale) const override;
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    MeshCollider();
    ~MeshCollider() override;

private:
    std::shared_ptr<const PhysicsMesh> mesh_;
    int meshVersion_ = 0;
    // Scaled copies that a triangle-mesh shape points into; they live as long as the shape.
    mutable std::vector<float> scaledVertices_;
    mutable std::vector<int> scaledIndices_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
};

}  // namespace vorin
