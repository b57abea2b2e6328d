#pragma once

#include <memory>

#include "vorin/render/Mesh.h"

namespace dravenna::townmap {

// `mesh` (flat, three corners a triangle) keeping only the triangles whose face normal's y lies
// within [minUp, maxUp]: how the town drops faces nothing can see (box bottoms, buried caps).
std::shared_ptr<vorin::Mesh> FacesBetween(const vorin::Mesh& mesh, float minUp, float maxUp);

}  // namespace dravenna::townmap
