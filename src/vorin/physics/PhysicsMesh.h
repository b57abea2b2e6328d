#pragma once
// Plain triangle data for mesh colliders: vertices in the object's own frame and three indices per
// triangle. Kept apart from render meshes so the physics layer stands alone.
#include <cstdint>
#include <vector>

#include "vorin/core/Vector.h"

namespace vorin {

struct PhysicsMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;  // triangle list
};

}  // namespace vorin
