#pragma once
// The ground between the roads: pavements and lawns of the building blocks, park lawns, the paved
// mission plaza, the verge inside the fence, a catch slab under everything and the fields that
// run out to the horizon beyond the fence.
namespace vorin {
class Transform;
}

namespace dravenna::townmap {

class GroundColliders;
class StaticBatch;

void BuildGrounds(vorin::Transform* parent, StaticBatch& batch, GroundColliders& ground);

}  // namespace dravenna::townmap
