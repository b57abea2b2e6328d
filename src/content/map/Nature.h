#pragma once
// Trees: two-tone crowns (round or pine) on brown trunks, and the lawns and verges they stand on.
#include "vorin/core/Vector.h"

namespace vorin {
class Transform;
}

namespace dravenna::townmap {

class StaticBatch;

enum class TreeKind { Round, Pine };

// A tree standing at `at` (ground level); `scale` 1 is about 7 m tall. With a parent the trunk
// gets a collider (trees the car can reach); without one it is scenery only.
void AddTree(StaticBatch& batch, vorin::Transform* colliderParent, vorin::Vector3 at, float scale, TreeKind kind);

// Parks, the verge inside the fence and the woods outside it.
void BuildNature(vorin::Transform* parent, StaticBatch& batch);

}  // namespace dravenna::townmap
