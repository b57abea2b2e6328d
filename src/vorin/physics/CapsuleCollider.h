#pragma once
#include "vorin/core/EditedField.h"
#include "vorin/physics/Collider.h"

namespace vorin {

class CapsuleCollider final : public Collider {
    VORIN_COMPONENT(CapsuleCollider)

    EditedField<Vector3> center;       // in the object's own frame, m
    EditedField<float> radius = 0.5f;  // m
    EditedField<float> height = 2.0f;  // full length including both caps, m
    EditedField<int> direction = 1;    // axis of the capsule: 0 X, 1 Y, 2 Z

    ShapeKey MakeShapeKey(Vector3 scale) const override;
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return center; }
    float Volume(Vector3 scale) const override;
};

}  // namespace vorin
