#pragma once
// The houses and blocks of flats: pastel bodies with darker glossy window bands, cornices, roof
// units or pitched roofs, each a solid box collider. Taller toward the centre of town.
namespace vorin {
class Transform;
}

namespace dravenna::townmap {

class StaticBatch;

// Returns how many buildings were placed.
int BuildBuildings(vorin::Transform* parent, StaticBatch& batch);

}  // namespace dravenna::townmap
