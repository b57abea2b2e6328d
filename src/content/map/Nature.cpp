/*
 * Plants the town's trees: scattered in the parks, in rows along the verge and as woods beyond the
 * fence. Each planting pass picks positions, sizes and kinds from the integer hash, so the same
 * town grows on every run. All of them end in AddTree, which draws a near and a far version into
 * the static batch and, given a collider parent, adds a solid trunk. Batch anchor and detail are
 * shared state that AddTree sets and puts back.
 */
#include "content/map/Nature.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/map/MapColliders.h"
#include "content/map/MapLayout.h"
#include "content/map/FacesBetween.h"
#include "content/map/MapPalette.h"
#include "content/map/StaticBatch.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Primitives.h"

namespace dravenna::townmap {
using namespace vorin;

namespace {

// A faceted cone, axis on Y from y = 0 to `height`; its base disc only where an eye can get under
// it (not from the far side of the town).
void AddCone(StaticBatch& b, Vector3 base, float radius, float height, int sides, Color c, bool withBase = true) {
    const Vector3 tip = base + Vector3{0, height, 0};
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * Mathf::PI * i / sides, a1 = 2.0f * Mathf::PI * (i + 1) / sides;
        const Vector3 p0 = base + Vector3{std::cos(a0) * radius, 0, std::sin(a0) * radius};
        const Vector3 p1 = base + Vector3{std::cos(a1) * radius, 0, std::sin(a1) * radius};
        const Vector3 mid = (p0 + p1) * 0.5f - base;
        // The slope's normal, scaled so that the horizontal part is the facet's midpoint offset: a
        // cone of radius r and height h leans up by r * r / h. The lower pine cone, 1.9 by 3.6,
        // gets about 1.0 up against 1.7 outward. It is not unit length, and the height must not be
        // 0.
        const Vector3 normal = Vector3{mid.x, radius * radius / height, mid.z};
        b.AddTriangle(Finish::Matte, p0, p1, tip, normal, c);
        if (withBase) b.AddTriangle(Finish::Matte, base, p1, p0, Vector3::down(), c);
    }
}

// The trunk's sides: its caps sit in the ground and inside the crown, where nothing sees them.
const Mesh& Trunk() {
    static const auto mesh = FacesBetween(*Primitives::Cylinder(0.5f, 1.0f, 6, true), -0.5f, 0.5f);
    return *mesh;
}
const Mesh& Crown() {
    static const auto mesh = Primitives::Sphere(1.0f, 7, 5, true);
    return *mesh;
}
// From 200 m a crown is a handful of pixels across: fewer facets show the same ball.
const Mesh& FarCrown() {
    static const auto mesh = Primitives::Sphere(1.0f, 6, 4, true);
    return *mesh;
}

// Used for both the drawn trunk and its collider, so the two stay in step.
float TrunkHeight(TreeKind kind, float scale) { return (kind == TreeKind::Pine ? 1.6f : 2.4f) * scale; }
float TrunkRadius(float scale) { return 0.22f * scale; }

// One tree's drawn parts, in full or as its far stand-in.
void AddTreeShape(StaticBatch& b, Vector3 at, float scale, TreeKind kind, bool far) {
    const float trunkH = TrunkHeight(kind, scale);
    const float trunkR = TrunkRadius(scale);
    b.Add(Finish::Matte, Trunk(), Matrix4x4::TRS(at + Vector3{0, trunkH * 0.5f, 0}, Quaternion::identity(),
                                                   {trunkR * 2.0f, trunkH, trunkR * 2.0f}),
          palette::Trunk());
    // Brightness between 0.93 and 1.07, taken from the position. The near and far shapes hash the
    // same numbers, so a tree keeps its colour when the detail changes; the yaw below works the
    // same way.
    const float tint = 0.93f + 0.14f * Hash01(static_cast<int>(at.x * 10), static_cast<int>(at.z * 10), 7);
    if (kind == TreeKind::Pine) {
        // The cones overlap to hide the joins: at scale 1 the lower spans y 1.12 to 4.72 and the
        // upper 3.32 to 6.22, over a trunk 1.6 high.
        AddCone(b, at + Vector3{0, trunkH * 0.7f, 0}, 1.9f * scale, 3.6f * scale, 7, Shade(palette::PineDark(), tint),
                !far);
        AddCone(b, at + Vector3{0, trunkH * 0.7f + 2.2f * scale, 0}, 1.35f * scale, 2.9f * scale, 7,
                Shade(palette::PineLight(), tint), !far);
    } else {
        const Mesh& crown = far ? FarCrown() : Crown();
        const float yaw = 360.0f * Hash01(static_cast<int>(at.x), static_cast<int>(at.z), 3);
        b.Add(Finish::Matte, crown,
              Matrix4x4::TRS(at + Vector3{0, trunkH + 1.3f * scale, 0}, Quaternion::Euler(0, yaw, 0),
                             Vector3{2.1f, 1.8f, 2.1f} * scale),
              Shade(palette::LeafDark(), tint));
        b.Add(Finish::Matte, crown,
              Matrix4x4::TRS(at + Vector3{0.35f * scale, trunkH + 2.7f * scale, 0.2f * scale},
                             Quaternion::Euler(0, yaw + 40.0f, 0), Vector3{1.35f, 1.2f, 1.35f} * scale),
              Shade(palette::LeafLight(), tint));
    }
}

// A negative inset grows the rectangle by the margin. Segments stop short of the crossings, so the
// node squares need their own test.
bool OnRoadOrNear(float x, float z, float margin) {
    for (const RoadSegment& s : RoadSegments())
        if (s.rect.Inset(-margin).Contains(x, z)) return true;
    const int n = static_cast<int>(RoadXs().size());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (HasNode(i, j) && NodeRect(i, j).Inset(-margin).Contains(x, z)) return true;
    return false;
}

void ScatterTrees(StaticBatch& b, Transform* colliders, const GroundRect& area, float spacing, int seed,
                  float keepOut) {
    // Counts grid cells, not trees: it advances for skipped cells too, so dropping one tree does
    // not reshuffle those after it.
    int k = 0;
    for (float x = area.minX + spacing * 0.5f; x < area.maxX; x += spacing)
        for (float z = area.minZ + spacing * 0.5f; z < area.maxZ; z += spacing, ++k) {
            const float h = Hash01(seed, k, 1);
            if (h < 0.3f) continue;  // clearings
            // Shifts the tree by up to 0.35 of the spacing either way, 3.85 m at 11 m, so trees
            // from neighbouring cells stay at least 3.3 m apart.
            const float px = x + (Hash01(seed, k, 2) - 0.5f) * spacing * 0.7f;
            const float pz = z + (Hash01(seed, k, 3) - 0.5f) * spacing * 0.7f;
            if (!area.Contains(px, pz) || OnRoadOrNear(px, pz, keepOut)) continue;
            // Parks keep their fountain and the two paths through it free.
            const Vector3 c = area.center();
            if (std::fabs(px - c.x) < 3.5f || std::fabs(pz - c.z) < 3.5f) continue;
            if ((px - c.x) * (px - c.x) + (pz - c.z) * (pz - c.z) < 13.0f * 13.0f) continue;
            AddTree(b, colliders, {px, 0, pz}, 0.8f + 0.6f * Hash01(seed, k, 4),
                    Hash01(seed, k, 5) < 0.4f ? TreeKind::Pine : TreeKind::Round);
        }
}

}  // namespace

void AddTree(StaticBatch& b, Transform* colliderParent, Vector3 at, float scale, TreeKind kind) {
    b.SetAnchor(at);
    b.SetDetail(Detail::Near);
    AddTreeShape(b, at, scale, kind, false);
    b.SetDetail(Detail::Far);
    AddTreeShape(b, at, scale, kind, true);
    // Back to the neutral state, or whatever is batched next would be tied to this tree's anchor
    // and far detail.
    b.SetDetail(Detail::Both);
    b.ClearAnchor();
    const float trunkH = TrunkHeight(kind, scale);
    const float trunkR = TrunkRadius(scale);
    // Without a parent the tree is drawn but not solid. The box stands on the ground and reaches 1
    // m above the trunk's top, into the crown.
    if (colliderParent)
        AddSolidBox(colliderParent, "Tree", at + Vector3{0, trunkH * 0.5f + 0.5f, 0},
                    {trunkR * 2.2f, trunkH + 1.0f, trunkR * 2.2f});
}

void BuildNature(Transform* parent, StaticBatch& batch) {
    GameObject* trees = GameObject::Create("Trees", parent);
    Transform* colliders = trees->transform();
    for (const Block& block : Blocks())
        if (block.kind == BlockKind::Park)
            ScatterTrees(batch, colliders, block.rect.Inset(4.0f), 11.0f, block.col * 31 + block.row, 3.0f);

    // A row along the verge inside the fence, then woods outside it for the skyline.
    const GroundRect town = TownRect();
    const float verge = town.maxX - 8.0f;
    int k = 0;
    // Steps from -292 to 282. The side rows below leave out those two end values, because the rows
    // along X already have trees at or near the corners.
    for (float t = -verge; t <= verge; t += 14.0f, ++k) {
        const TreeKind kind = (k % 3 == 0) ? TreeKind::Pine : TreeKind::Round;
        const float s = 0.9f + 0.4f * Hash01(k, 0, 9);
        AddTree(batch, colliders, {t, 0, -verge}, s, kind);
        AddTree(batch, colliders, {t, 0, verge}, s, kind);
        if (std::fabs(t) < verge - 10.0f) {
            AddTree(batch, colliders, {-verge, 0, t}, s, kind);
            AddTree(batch, colliders, {verge, 0, t}, s, kind);
        }
    }
    const float o = town.maxX;
    // The first two strips run the full width and take the corners; the other two fill in between
    // them, so no ground is planted twice.
    const GroundRect woods[] = {{-o - 90, -o - 90, o + 90, -o - 6},
                                {-o - 90, o + 6, o + 90, o + 90},
                                {-o - 90, -o - 6, -o - 6, o + 6},
                                {o + 6, -o - 6, o + 90, o + 6}};
    // Well above the park seeds, which reach 160 at most, so the woods do not repeat a park's
    // pattern.
    int seed = 900;
    for (const GroundRect& w : woods) {
        int j = 0;
        for (float x = w.minX; x < w.maxX; x += 13.0f)
            for (float z = w.minZ; z < w.maxZ; z += 13.0f, ++j) {
                if (Hash01(seed, j, 1) < 0.35f) continue;
                // Moves only toward larger x and z, by up to 9 m. The last cells before the fence
                // start at -312, so trunks stay at -303 or farther out.
                const float px = x + Hash01(seed, j, 2) * 9.0f, pz = z + Hash01(seed, j, 3) * 9.0f;
                AddTree(batch, nullptr, {px, 0, pz}, 1.1f + 0.9f * Hash01(seed, j, 4),
                        Hash01(seed, j, 5) < 0.55f ? TreeKind::Pine : TreeKind::Round);
            }
        ++seed;
    }
}

}  // namespace dravenna::townmap
