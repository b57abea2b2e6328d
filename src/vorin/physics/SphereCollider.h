#pragma once
#include "vorin/core/EditedField.h"
#include "vorin/physics/Collider.h"

namespace vorin {

class SphereCollider final : public Collider {
    VORIN_COMPONENT(SphereCollider)

    EditedField<Vector3> center;       // in the object's own frame, m
    EditedField<float> radius = 0.5f;  // before scaling (the largest scale axis applies), m

    ShapeKey MakeShapeKey(Vector3 scale) const override;
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return center; }
    float Volume(Vector3 scale) const override;
};

}  // namespace vorin
