#pragma once
// Street furniture: lamp posts along the pavements and the avenues, the boundary fence that keeps
// the car inside the town, park benches.
namespace vorin {
class Transform;
}

namespace dravenna::townmap {

class StaticBatch;

void BuildProps(vorin::Transform* parent, StaticBatch& batch);

}  // namespace dravenna::townmap
