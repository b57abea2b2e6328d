#pragma once
// Collects the town's static geometry and hands it to the renderer as a few large meshes: one per
// material per area of the map, so the whole town costs tens of draw calls instead of thousands.
// Colours travel as vertex colours (the shader multiplies them with the material colour), which is
// what lets a street of differently painted houses share one draw.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Material.h"
#include "vorin/render/Mesh.h"

namespace vorin {
class Transform;
}

namespace dravenna::townmap {

// The town's shared surface finishes.
enum class Finish {
    Ground,  // asphalt, grass, dirt and paving: one grain texture tiled in world space
    Matte,   // walls, kerbs, trees, paint, props
    Window,  // the glossy window bands
    Lamp     // street-light heads that glow
};

// Which of an area's meshes a piece goes into. Areas whose pieces differ get two meshes: the
// full one, and a far one the renderer draws instead once the whole area is farther than
// kFarDetailDistance from the camera (fewer facets, nothing that cannot be seen from there).
enum class Detail {
    Both,  // the same in both
    Near,  // only in the full mesh
    Far    // only in the far mesh
};

// Far enough that the far meshes' coarser crowns are a few pixels wide and the fog has begun
// to take them, near enough that most of the woods on the skyline are drawn cheaply.
constexpr float kFarDetailDistance = 200.0f;  // m

class StaticBatch {
public:
    // `areaSize`: side of the square areas the map is cut into, m. Small enough that the view and
    // the sun's shadow volume each take only the areas they touch, large enough to keep the town
    // to a couple of hundred draws.
    explicit StaticBatch(float areaSize = 100.0f);

    // Appends `mesh` placed by `model`, every vertex coloured `color`. Ground finishes get uvs from
    // the world x/z so the grain runs on across pieces.
    void Add(Finish finish, const vorin::Mesh& mesh, const vorin::Matrix4x4& model, vorin::Color color);
    void AddBox(Finish finish, vorin::Vector3 center, vorin::Vector3 size, vorin::Color color,
                vorin::Quaternion rotation = vorin::Quaternion::identity());
    // Faces of an upright box that nothing can ever see, left out: the bottom of one resting on
    // the ground or a roof, and the top of one closed over by a roof.
    enum class Unseen { Bottom, TopAndBottom };
    void AddBox(Finish finish, vorin::Vector3 center, vorin::Vector3 size, vorin::Color color, Unseen unseen);
    // A flat horizontal rectangle at height y (paint, ground tops), facing up.
    void AddQuad(Finish finish, float minX, float minZ, float maxX, float maxZ, float y, vorin::Color color);
    // A horizontal quad given by four corners in order round its outline, facing up.
    void AddQuadCorners(Finish finish, vorin::Vector3 a, vorin::Vector3 b, vorin::Vector3 c, vorin::Vector3 d,
                        vorin::Color color);
    // One triangle; the winding is fixed so it faces along `normal`.
    void AddTriangle(Finish finish, vorin::Vector3 a, vorin::Vector3 b, vorin::Vector3 c, vorin::Vector3 normal,
                     vorin::Color color);

    // Areas of `size` m for `finish` instead of the batch's own, for the pieces added from now
    // on: a finish with many triangles an area (walls, kerbs, trees) pays for more draws with
    // fewer of them set up behind the camera or behind houses.
    void SetAreaSize(Finish finish, float size);

    // Where the pieces added from now on go (Both until told otherwise).
    void SetDetail(Detail detail) { detail_ = detail; }
    // Pieces added from now on go to the area holding `where` instead of the one holding their
    // own centre, so the parts of one thing (a tree's trunk and crowns, near and far) always swap
    // together; until ClearAnchor().
    void SetAnchor(vorin::Vector3 where) {
        anchor_ = where;
        anchored_ = true;
    }
    void ClearAnchor() { anchored_ = false; }

    // Creates one object per finish and area under `parent` ("<Finish> <col>,<row>") and empties the
    // batch; the pieces of an area that differ with distance go to a second object ("<Finish>
    // Detail <col>,<row>") whose renderer holds the far mesh. Returns how many objects it made.
    int Flush(vorin::Transform* parent, const std::string& prefix);

    // In the full meshes, and in the far meshes where an area has one.
    int triangleCount() const;
    int farTriangleCount() const;

    static std::shared_ptr<vorin::Material> MaterialFor(Finish finish);

private:
    struct Geometry {
        std::vector<vorin::Vector3> vertices, normals;
        std::vector<vorin::Vector2> uv;
        std::vector<vorin::Color> colors;
        std::vector<int> triangles;
        int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    };
    struct Part {
        Geometry both, nearOnly, farOnly;
    };
    Geometry& PartAt(Finish finish, vorin::Vector3 where);
    static void AddTo(Geometry& part, const vorin::Mesh& mesh, const vorin::Matrix4x4& model, vorin::Color color);
    std::pair<int, int> AreaOf(Finish finish, vorin::Vector3 where) const;
    static std::shared_ptr<vorin::Mesh> MakeMesh(const std::string& name, Geometry geometry);

    float areaSize_;
    std::map<Finish, float> finishAreaSize_;
    Detail detail_ = Detail::Both;
    vorin::Vector3 anchor_;
    bool anchored_ = false;
    std::map<std::pair<int, std::pair<int, int>>, Part> parts_;
    std::shared_ptr<vorin::Mesh> unitBox_, unitBoxNoBottom_, unitBoxSides_;
};

}  // namespace dravenna::townmap
