#pragma once
// Collision for the town: invisible static collider objects (what the car touches) placed beside
// the merged render meshes (what the camera sees). Ground slabs carry the surface tags the wheels'
// ground ray reads: "Asphalt", "Grass", "Dirt".
#include <memory>
#include <string>
#include <vector>

#include "content/map/MapLayout.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"

namespace vorin {
class GameObject;
class Mesh;
class Transform;
}

namespace dravenna::townmap {

// A ground slab whose top face is `rect` at y = 0 and which reaches kSlabDepth below it.
vorin::GameObject* AddGroundSlab(vorin::Transform* parent, const std::string& name, const std::string& tag,
                                 const GroundRect& rect);
// A solid box (walls, trunks, poles, kerbs).
vorin::GameObject* AddSolidBox(vorin::Transform* parent, const std::string& name, vorin::Vector3 center,
                               vorin::Vector3 size, vorin::Quaternion rotation = vorin::Quaternion::identity(),
                               const std::string& tag = "Untagged");
// A static triangle-mesh collider from a render mesh placed at a pose (ramps, humps).
vorin::GameObject* AddSolidMesh(vorin::Transform* parent, const std::string& name, const vorin::Mesh& mesh,
                                vorin::Vector3 position, vorin::Quaternion rotation, const std::string& tag);

}  // namespace dravenna::townmap
