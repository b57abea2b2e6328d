#pragma once
#include "vorin/core/EditedField.h"
#include "vorin/physics/Collider.h"

namespace vorin {

class BoxCollider final : public Collider {
    VORIN_COMPONENT(BoxCollider)

    EditedField<Vector3> center;                // in the object's own frame, m
    EditedField<Vector3> size = Vector3::one(); // full edge lengths before scaling, m

    ShapeKey MakeShapeKey(Vector3 scale) const override;
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return center; }
    float Volume(Vector3 scale) const override;
};

}  // namespace vorin
