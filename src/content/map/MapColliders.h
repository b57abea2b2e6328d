#pragma once
// Collision for the town: invisible static collider objects (what the car touches) placed beside
// the merged render meshes (what the camera sees). Ground slabs carry the surface tags the wheels'
// ground ray reads: "Asphalt", "Grass", "Dirt".
#include <cstdint>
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

// The drivable ground: every rectangle's top at y = 0 goes into one static triangle mesh per
// surface tag. One mesh per tag means the joins between road pieces are edges inside a single
// plane, so the wheel rays read exactly y = 0 across them (ray casts on convex boxes are only good
// to about a centimetre, which the wheels would feel as bumps at every crossing).
class GroundColliders {
public:
    void Add(const std::string& tag, const GroundRect& rect);
    // Creates "Ground <tag>" objects under `parent` and empties the collection.
    void Flush(vorin::Transform* parent);

private:
    struct Surface {
        std::string tag;
        std::vector<vorin::Vector3> vertices;
        std::vector<std::uint32_t> indices;
    };
    std::vector<Surface> surfaces_;
};
// A solid box (walls, trunks, poles, kerbs).
vorin::GameObject* AddSolidBox(vorin::Transform* parent, const std::string& name, vorin::Vector3 center,
                               vorin::Vector3 size, vorin::Quaternion rotation = vorin::Quaternion::identity(),
                               const std::string& tag = "Untagged");
// A static triangle-mesh collider from a render mesh placed at a pose (ramps, humps).
vorin::GameObject* AddSolidMesh(vorin::Transform* parent, const std::string& name, const vorin::Mesh& mesh,
                                vorin::Vector3 position, vorin::Quaternion rotation, const std::string& tag);

}  // namespace dravenna::townmap
