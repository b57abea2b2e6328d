#pragma once
// The road network: asphalt stretches and crossings (colliders tagged "Asphalt", tops at y = 0 so
// the wheels roll over joins without a bump), lane paint, stop lines, crossings and the low
// red-and-white kerbs along every edge.
namespace vorin {
class Transform;
}

namespace dravenna::townmap {

class GroundColliders;
class StaticBatch;

void BuildRoads(vorin::Transform* parent, StaticBatch& batch, GroundColliders& ground);

}  // namespace dravenna::townmap
