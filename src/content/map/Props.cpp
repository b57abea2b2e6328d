/*
 * Places lamp posts, the boundary fence, park furniture and plaza furniture by walking the town
 * layout. BuildProps runs one pass for each group, and the passes share nothing but the batch and
 * a "Props" object. What is seen and what is hit are kept apart: geometry is appended to the
 * StaticBatch, while simpler boxes under "Props" do the colliding. Changing a shape's size or
 * position therefore means changing its collider by hand as well.
 */
#include "content/map/Props.h"

#include <cmath>
#include <string>

#include "content/map/MapColliders.h"
#include "content/map/MapLayout.h"
#include "content/map/MapPalette.h"
#include "content/map/Nature.h"
#include "content/map/StaticBatch.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Primitives.h"

namespace dravenna::townmap {
using namespace vorin;

namespace {

constexpr float kLampSpacing = 36.0f;  // m between lamp posts
constexpr float kPoleHeight = 6.5f;    // m
constexpr float kFenceHeight = 1.4f;   // m, the collider wall is taller than it looks

// Built on the first call and shared by all lamp posts. Radius 0.5 and height 1 make it a unit
// shape, so the scale given in TRS reads directly as thickness and height in metres.
const Mesh& Pole() {
    static const auto mesh = Primitives::Cylinder(0.5f, 1.0f, 6, true);
    return *mesh;
}

// A lamp post at `at` whose arm reaches over the road along `toRoad` (unit, horizontal).
void StreetLight(StaticBatch& b, Transform* colliders, Vector3 at, Vector3 toRoad) {
    b.Add(Finish::Matte, Pole(), Matrix4x4::TRS(at + Vector3{0, kPoleHeight * 0.5f, 0}, Quaternion::identity(),
                                                  {0.18f, kPoleHeight, 0.18f}),
          palette::Pole());
    b.AddBox(Finish::Matte, at + Vector3{0, 0.35f, 0}, {0.4f, 0.7f, 0.4f}, Shade(palette::Pole(), 0.85f),
             StaticBatch::Unseen::Bottom);
    // Turns local +Z toward the road, so the long third size of the arm, head and lamp boxes below
    // points out over the asphalt.
    const Quaternion face = Quaternion::LookRotation(toRoad);
    // The arm is 1.9 m long and centred 0.9 m out, so it runs from just behind the pole's axis to
    // 1.85 m. The head below starts at 1.5 m and overlaps its end.
    b.AddBox(Finish::Matte, at + toRoad * 0.9f + Vector3{0, kPoleHeight - 0.1f, 0}, {0.12f, 0.12f, 1.9f},
             palette::Pole(), face);
    b.AddBox(Finish::Matte, at + toRoad * 1.9f + Vector3{0, kPoleHeight - 0.15f, 0}, {0.45f, 0.18f, 0.8f},
             palette::Pole(), face);
    // The head's underside is at 6.35 - 0.09 = 6.26 m, and this panel fills 6.20 to 6.26 m, so it
    // hangs flush beneath it.
    b.AddBox(Finish::Lamp, at + toRoad * 1.9f + Vector3{0, kPoleHeight - 0.27f, 0}, {0.36f, 0.06f, 0.66f},
             Color::white(), face);
    // Only the post collides; the arm and head overhead have no collider.
    AddSolidBox(colliders, "Street Light", at + Vector3{0, kPoleHeight * 0.5f, 0}, {0.3f, kPoleHeight, 0.3f});
}

void StreetLights(StaticBatch& b, Transform* colliders) {
    // Along both sides of every road, on the pavement or verge just behind the kerb.
    for (const RoadSegment& s : RoadSegments()) {
        const float len = s.alongZ ? s.rect.depth() : s.rect.width();
        // Rounds down and then stretches the spacing to fill the road: 100 m gives 2 lamps with a
        // step of 50 m, standing at 25 m and 75 m. A stretch shorter than kLampSpacing gets none.
        const int count = static_cast<int>(len / kLampSpacing);
        if (count < 1) continue;
        const float step = len / count;
        for (int k = 0; k < count; ++k) {
            const float u = (s.alongZ ? s.rect.minZ : s.rect.minX) + step * (k + 0.5f);
            // Lamps stagger: one side at even positions, the other at odd ones.
            const bool sideA = (k % 2 == 0);
            // Points away from the road on the chosen side, so its negative is the direction the
            // arm must reach.
            const float edge = sideA ? -1.0f : 1.0f;
            const float off = kKerbWidth + 0.9f;
            if (s.alongZ) {
                const float x = sideA ? s.rect.minX - off : s.rect.maxX + off;
                StreetLight(b, colliders, {x, 0, u}, {-edge, 0, 0});
            } else {
                const float z = sideA ? s.rect.minZ - off : s.rect.maxZ + off;
                StreetLight(b, colliders, {u, 0, z}, {0, 0, -edge});
            }
        }
    }
}

void Fence(StaticBatch& b, Transform* colliders) {
    const GroundRect t = TownRect();
    // One half-extent serves all four sides, which relies on the town being a square centred on
    // the origin.
    const float e = t.maxX;
    // Four collider walls a little taller than the rails so nothing jumps out.
    const float wallH = 3.0f;
    // The extra metre of length carries each wall 0.5 m past the corner, where it overlaps the
    // neighbouring wall and leaves no gap.
    AddSolidBox(colliders, "Fence S", {0, wallH * 0.5f, -e}, {2 * e + 1, wallH, 0.4f});
    AddSolidBox(colliders, "Fence N", {0, wallH * 0.5f, e}, {2 * e + 1, wallH, 0.4f});
    AddSolidBox(colliders, "Fence W", {-e, wallH * 0.5f, 0}, {0.4f, wallH, 2 * e + 1});
    AddSolidBox(colliders, "Fence E", {e, wallH * 0.5f, 0}, {0.4f, wallH, 2 * e + 1});
    const Color wood = palette::Fence();
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        // Sides 0 and 1 run along X at z = -e and +e; sides 2 and 3 run along Z at x = -e and +e.
        const float fixed = (side % 2 == 0) ? -e : e;
        for (float t0 = -e; t0 < e; t0 += 3.0f) {
            const Vector3 post = alongX ? Vector3{t0, kFenceHeight * 0.5f, fixed} : Vector3{fixed, kFenceHeight * 0.5f, t0};
            b.AddBox(Finish::Matte, post, {0.18f, kFenceHeight, 0.18f}, Shade(wood, 0.9f), StaticBatch::Unseen::Bottom);
        }
        for (float y : {0.55f, 1.15f}) {
            const Vector3 c = alongX ? Vector3{0, y, fixed} : Vector3{fixed, y, 0};
            const Vector3 size = alongX ? Vector3{2 * e, 0.14f, 0.08f} : Vector3{0.08f, 0.14f, 2 * e};
            // Split into 60 m rails so each area batch gets its own piece.
            const int parts = 10;
            for (int p = 0; p < parts; ++p) {
                // Centre of piece p. With e = 300 each piece is 60 m long and the first is centred
                // at -300 + 0.5 * 60 = -270. The batch files a box whole by its centre, so an
                // unsplit rail would land in one area.
                const float off = -e + (p + 0.5f) * (2 * e / parts);
                const Vector3 pc = alongX ? Vector3{off, c.y, c.z} : Vector3{c.x, c.y, off};
                const Vector3 ps = alongX ? Vector3{size.x / parts, size.y, size.z} : Vector3{size.x, size.y, size.z / parts};
                b.AddBox(Finish::Matte, pc, ps, wood);
            }
        }
    }
}

// The backrest is on local -Z, so a bench faces local +Z turned by `yaw` (degrees). Offsets are
// rotated along with the boxes, which keeps the parts together at any angle.
void Bench(StaticBatch& b, Transform* colliders, Vector3 at, float yaw) {
    const Quaternion r = Quaternion::Euler(0, yaw, 0);
    const Color wood = Color::FromHex("#9A6B45");
    b.AddBox(Finish::Matte, at + r * Vector3{0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, wood, r);
    b.AddBox(Finish::Matte, at + r * Vector3{0, 0.8f, -0.25f}, {1.8f, 0.4f, 0.06f}, wood, r);
    for (float sx : {-0.8f, 0.8f})
        b.AddBox(Finish::Matte, at + r * Vector3{sx, 0.22f, 0}, {0.08f, 0.45f, 0.45f}, palette::Pole(), r);
    AddSolidBox(colliders, "Bench", at + r * Vector3{0, 0.5f, 0}, {1.9f, 1.0f, 0.6f}, r);
}

void ParkFurniture(StaticBatch& b, Transform* colliders) {
    for (const Block& block : Blocks()) {
        if (block.kind != BlockKind::Park) continue;
        const Vector3 c = block.rect.center();
        // A fountain in the middle, benches round it, a path crossing the lawn.
        b.Add(Finish::Matte, *Primitives::Cylinder(5.0f, 0.7f, 14, true),
              Matrix4x4::Translate(c + Vector3{0, 0.35f, 0}), Color::FromHex("#CFC6B5"));
        // The water's top is at 0.73 m, 3 cm above the basin's 0.70 m, so the two surfaces do not
        // coincide. Its smaller radius leaves a 0.6 m rim.
        b.Add(Finish::Window, *Primitives::Cylinder(4.4f, 0.1f, 14, true),
              Matrix4x4::Translate(c + Vector3{0, 0.68f, 0}), palette::Water());
        b.Add(Finish::Matte, *Primitives::Cylinder(0.6f, 2.4f, 8, true), Matrix4x4::Translate(c + Vector3{0, 1.2f, 0}),
              Color::FromHex("#CFC6B5"));
        AddSolidBox(colliders, "Fountain", c + Vector3{0, 0.6f, 0}, {8.0f, 1.2f, 8.0f});
        // The four path strips stop 5.5 m from the centre, half a metre outside the basin's 5 m
        // radius.
        b.AddQuad(Finish::Ground, block.rect.minX, c.z - 1.5f, c.x - 5.5f, c.z + 1.5f, 0.006f, palette::Paving());
        b.AddQuad(Finish::Ground, c.x + 5.5f, c.z - 1.5f, block.rect.maxX, c.z + 1.5f, 0.006f, palette::Paving());
        b.AddQuad(Finish::Ground, c.x - 1.5f, block.rect.minZ, c.x + 1.5f, c.z - 5.5f, 0.006f, palette::Paving());
        b.AddQuad(Finish::Ground, c.x - 1.5f, c.z + 5.5f, c.x + 1.5f, block.rect.maxZ, 0.006f, palette::Paving());
        for (int k = 0; k < 4; ++k) {
            const float yaw = 45.0f + 90.0f * k;
            const Quaternion r = Quaternion::Euler(0, yaw, 0);
            // Starting at 45 degrees puts the benches on the diagonals, about 6 m out on both axes
            // and clear of the 3 m wide paths. Stepping back along local -Z leaves each one facing
            // the fountain.
            Bench(b, colliders, c + r * Vector3{0, 0, -8.5f}, yaw);
        }
    }
}

// Trees in round planters, benches and lamps round the mission plaza, clear of the zone.
void PlazaFurniture(StaticBatch& b, Transform* colliders) {
    for (const Block& block : Blocks()) {
        if (block.kind != BlockKind::MissionPlaza) continue;
        const GroundRect inner = block.rect.Inset(6.0f);
        const GroundRect keepClear = MissionZoneRect().Inset(-6.0f);
        static const auto planter = Primitives::Cylinder(1.4f, 0.6f, 10, true);
        int k = 0;
        // Places one planter with its soil and tree, or nothing if the spot is too near the
        // mission zone. Skipped spots do not advance `k`, so every third planted tree is a pine.
        auto place = [&](float x, float z) {
            if (keepClear.Contains(x, z)) return;
            b.Add(Finish::Matte, *planter, Matrix4x4::Translate({x, 0.3f, z}), Color::FromHex("#B8AE9C"));
            b.AddQuad(Finish::Ground, x - 0.9f, z - 0.9f, x + 0.9f, z + 0.9f, 0.61f, Color::FromHex("#6B5438"));
            // The null parent leaves the trunk without a collider; the planter's box, 1.8 m high,
            // covers its lower part instead.
            AddTree(b, nullptr, {x, 0.6f, z}, 0.85f, (k++ % 3 == 2) ? TreeKind::Pine : TreeKind::Round);
            AddSolidBox(colliders, "Planter", {x, 0.9f, z}, {2.6f, 1.8f, 2.6f});
        };
        // Six columns along both Z edges, corners included. The 0.1 m allowance keeps the last
        // column when repeated addition lands slightly past maxX. The plaza must be more than 12 m
        // wide for the step to be positive.
        for (float x = inner.minX; x <= inner.maxX + 0.1f; x += inner.width() / 5.0f) {
            place(x, inner.minZ);
            place(x, inner.maxZ);
        }
        // Fills the other two edges without repeating the corners: a depth of 40 m gives offsets
        // 10, 20 and 30. The 1 m margin stops rounding from letting in a fourth row at maxZ.
        for (float z = inner.minZ + inner.depth() / 4.0f; z < inner.maxZ - 1.0f; z += inner.depth() / 4.0f) {
            place(inner.minX, z);
            place(inner.maxX, z);
        }
        const Vector3 c = MissionZoneRect().center();
        for (int i = 0; i < 4; ++i) {
            // One bench on each side of the zone, 12 m from its centre and facing it, by the same
            // step back along local -Z as in the park.
            const float yaw = 90.0f * i;
            Bench(b, colliders, c + Quaternion::Euler(0, yaw, 0) * Vector3{0, 0, -12.0f}, yaw);
        }
    }
}

}  // namespace

// The batch must still be flushed by the caller before the geometry shows; the colliders are
// created right away.
void BuildProps(Transform* parent, StaticBatch& batch) {
    GameObject* props = GameObject::Create("Props", parent);
    StreetLights(batch, props->transform());
    Fence(batch, props->transform());
    ParkFurniture(batch, props->transform());
    PlazaFurniture(batch, props->transform());
}

}  // namespace dravenna::townmap
