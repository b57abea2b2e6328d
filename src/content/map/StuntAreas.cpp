/*
 * Lays out three play areas as flat ground rectangles with paint, ramps, rocks and tyre stacks on
 * them. StuntRamps() works out where each ramp stands; the ramp park and the dirt area both read
 * its list by position, the first three entries for one and the rest for the other. Drawn geometry
 * goes into the shared StaticBatch and ground rectangles into GroundColliders, both of which the
 * caller flushes afterwards, while ramps, tyres and rocks add their solid shapes under the area's
 * own object at once.
 */
#include "content/map/StuntAreas.h"

#include <cmath>
#include <string>

#include "content/map/MapColliders.h"
#include "content/map/MapLayout.h"
#include "content/map/MapPalette.h"
#include "content/map/Nature.h"
#include "content/map/StaticBatch.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Primitives.h"

namespace dravenna::townmap {
using namespace vorin;

namespace {

constexpr float kRampWidth = 6.0f;       // m
constexpr float kRampUpGrade = 15.0f;    // degrees of the run-up face
constexpr float kRampTop = 4.0f;         // m of flat top
constexpr float kLandingStretch = 1.6f;  // the landing face is this much longer than the run-up
// Paint lies 12 mm above the ground tops at y = 0; in the same plane the two surfaces would
// flicker through each other.
constexpr float kPaintY = 0.012f;

struct RampShape {
    float up, top, down;  // m along the ramp
};

RampShape ShapeFor(float height, float grade) {
    const float up = height / std::tan(grade * Mathf::Deg2Rad);
    return {up, kRampTop, up * kLandingStretch};
}

// Profile in the ramp's own (z, y): foot at z = 0, rising toward +z.
std::vector<Vector2> Profile(float height, const RampShape& s) {
    return {{0, 0}, {s.up, height}, {s.up + s.top, height}, {s.up + s.top + s.down, 0}};
}

// Approximates a circle with flat quads; `radius` is the middle of the painted line. More segments
// keep large rings round: 120 at 48 m gives chords of about 2.5 m. Only x and z of `c` count, as
// the height is fixed at kPaintY.
void Ring(StaticBatch& b, Vector3 c, float radius, float width, Color col, int segments = 72) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
        const float r0 = radius - width * 0.5f, r1 = radius + width * 0.5f;
        auto P = [&](float r, float a) { return Vector3{c.x + std::cos(a) * r, kPaintY, c.z + std::sin(a) * r}; };
        // The corners run inner, outer, outer, inner, which keeps them in order round the outline
        // as AddQuadCorners requires; swapping two would cross the quad over itself.
        b.AddQuadCorners(Finish::Ground, P(r0, a0), P(r1, a0), P(r1, a1), P(r0, a1), col);
    }
}

void AddRamp(StaticBatch& b, Transform* parent, const RampInfo& r, const std::string& tag, Color col, int index) {
    // Dirt ramps under 1.5 m use the gentler 11 degrees. StuntRamps() picks its grade by the same
    // rule, so change both together or RampInfo::length no longer matches the mesh built here.
    const RampShape s = ShapeFor(r.height, r.height >= 1.5f || tag != "Dirt" ? kRampUpGrade : 11.0f);
    const auto mesh = Primitives::Extrude(Profile(r.height, s), kRampWidth);
    const Quaternion rot = Quaternion::Euler(0, r.yaw, 0);
    b.Add(Finish::Matte, *mesh, Matrix4x4::TRS(r.start, rot, Vector3::one()), col);
    // The collider takes the same mesh, position and rotation as the drawn ramp, so wheels roll on
    // the surface that is seen.
    AddSolidMesh(parent, "Ramp " + std::to_string(index), *mesh, r.start, rot, tag);
    if (tag == "Dirt") return;
    // Yellow chevrons on the run-up and a white lip line on the top edge.
    const Vector3 fwd = rot * Vector3::forward(), right = rot * Vector3::right();
    // This recovers the run-up angle from the shape, so the paint's slope keeps following the ramp
    // when the grade constant changes.
    const float grade = std::atan2(r.height, s.up);
    for (int k = 0; k < 3; ++k) {
        // Chevrons start at 20, 45 and 70 percent of the run-up, and each band is 0.6 m deep along
        // it.
        const float d0 = s.up * (0.2f + 0.25f * k), d1 = d0 + 0.6f;
        auto at = [&](float d, float across) {
            return r.start + fwd * d + right * across + Vector3{0, d * std::tan(grade) + 0.02f, 0};
        };
        const Color yellow = palette::LaneYellow();
        // Each chevron is two mirrored arms of two triangles, from 2.6 m either side to a tip 1.2
        // m further on at the middle. Mirroring reverses the corner order, which is harmless
        // because AddTriangle turns each face toward the given normal.
        b.AddTriangle(Finish::Matte, at(d0, -2.6f), at(d1, -2.6f), at(d1 + 1.2f, 0), Vector3::up(), yellow);
        b.AddTriangle(Finish::Matte, at(d0, -2.6f), at(d1 + 1.2f, 0), at(d0 + 1.2f, 0), Vector3::up(), yellow);
        b.AddTriangle(Finish::Matte, at(d0, 2.6f), at(d0 + 1.2f, 0), at(d1 + 1.2f, 0), Vector3::up(), yellow);
        b.AddTriangle(Finish::Matte, at(d0, 2.6f), at(d1 + 1.2f, 0), at(d1, 2.6f), Vector3::up(), yellow);
    }
}

// Three tyres 0.3 m high sit with centres at 0.15, 0.45 and 0.75 m, so the stack is 0.9 m tall and
// one box centred at 0.45 m covers it. The tyre mesh is made on the first call and reused by later
// ones.
void TyreStack(StaticBatch& b, Transform* colliders, Vector3 at) {
    static const auto tyre = Primitives::Cylinder(0.45f, 0.3f, 10, true);
    for (int k = 0; k < 3; ++k)
        b.Add(Finish::Matte, *tyre, Matrix4x4::Translate(at + Vector3{0, 0.15f + 0.3f * k, 0}),
              k == 1 ? Color::FromHex("#D8D8D8") : Color::FromHex("#2E3136"));
    AddSolidBox(colliders, "Tyres", at + Vector3{0, 0.45f, 0}, {0.9f, 0.9f, 0.9f});
}

void DriftPad(StaticBatch& b, GroundColliders& g, Transform* root) {
    const GroundRect pad = DriftPadRect();
    g.Add("Asphalt", pad);
    b.AddQuad(Finish::Ground, pad.minX, pad.minZ, pad.maxX, pad.maxZ, 0.0f, palette::PadAsphalt());
    const Vector3 c = pad.center();
    const Color white = palette::LaneWhite(), yellow = palette::LaneYellow(), orange = palette::Accent();
    // A border line, the big circle in the middle, a figure of eight and two donut rings.
    const GroundRect edge = pad.Inset(4.0f);
    // The four border strips grow inward from the inset edge. They overlap at the corners, which
    // does not show because they share one colour and height.
    b.AddQuad(Finish::Ground, edge.minX, edge.minZ, edge.maxX, edge.minZ + 0.3f, kPaintY, white);
    b.AddQuad(Finish::Ground, edge.minX, edge.maxZ - 0.3f, edge.maxX, edge.maxZ, kPaintY, white);
    b.AddQuad(Finish::Ground, edge.minX, edge.minZ, edge.minX + 0.3f, edge.maxZ, kPaintY, white);
    b.AddQuad(Finish::Ground, edge.maxX - 0.3f, edge.minZ, edge.maxX, edge.maxZ, kPaintY, white);
    Ring(b, c, 48.0f, 0.45f, white, 120);
    Ring(b, c, 30.0f, 0.3f, yellow, 96);
    // The figure of eight: centres 22 m either side of the middle with a 22 m radius, so the two
    // circles touch on the pad's centre line. Being 40 m in from the edge, they stay 18 m clear of
    // it.
    Ring(b, c + Vector3{-22.0f, 0, pad.depth() * 0.5f - 40.0f}, 22.0f, 0.35f, white);
    Ring(b, c + Vector3{22.0f, 0, pad.depth() * 0.5f - 40.0f}, 22.0f, 0.35f, white);
    Ring(b, c + Vector3{-60.0f, 0, -pad.depth() * 0.5f + 30.0f}, 12.0f, 0.3f, orange, 48);
    Ring(b, c + Vector3{60.0f, 0, -pad.depth() * 0.5f + 30.0f}, 12.0f, 0.3f, orange, 48);
    // A cross at the centre as the aiming mark.
    b.AddQuad(Finish::Ground, c.x - 3.0f, c.z - 0.2f, c.x + 3.0f, c.z + 0.2f, kPaintY, orange);
    b.AddQuad(Finish::Ground, c.x - 0.2f, c.z - 3.0f, c.x + 0.2f, c.z + 3.0f, kPaintY, orange);
    // Tyre stacks in the corners, clear of the painted lines.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            for (int k = 0; k < 3; ++k)
                TyreStack(b, root, c + Vector3{sx * (pad.width() * 0.5f - 2.0f - 1.0f * k), 0,
                                               sz * (pad.depth() * 0.5f - 2.0f - (k == 2 ? 1.0f : 0.0f))});
}

void RampPark(StaticBatch& b, GroundColliders& g, Transform* root) {
    const GroundRect lot = RampParkRect();
    g.Add("Asphalt", lot);
    b.AddQuad(Finish::Ground, lot.minX, lot.minZ, lot.maxX, lot.maxZ, 0.0f, palette::PadAsphalt());
    const std::vector<RampInfo> ramps = StuntRamps();
    // Entries 0 to 2 of StuntRamps() belong to this lot. Their yaw is 0, so the lane stripes can
    // run straight along z to the ramp's foot, just inside its width.
    for (int i = 0; i < 3; ++i) {
        AddRamp(b, root, ramps[i], "Asphalt", palette::Ramp(), i);
        // Run-up lanes painted on the lot.
        const float x = ramps[i].start.x;
        b.AddQuad(Finish::Ground, x - kRampWidth * 0.5f, lot.minZ + 6.0f, x - kRampWidth * 0.5f + 0.25f,
                  ramps[i].start.z, kPaintY, palette::LaneWhite());
        b.AddQuad(Finish::Ground, x + kRampWidth * 0.5f - 0.25f, lot.minZ + 6.0f, x + kRampWidth * 0.5f,
                  ramps[i].start.z, kPaintY, palette::LaneWhite());
    }
}

void DirtArea(StaticBatch& b, GroundColliders& g, Transform* root) {
    const GroundRect dirt = DirtAreaRect();
    g.Add("Dirt", dirt);
    b.AddQuad(Finish::Ground, dirt.minX, dirt.minZ, dirt.maxX, dirt.maxZ, 0.0f, palette::Dirt());
    // Darker wheel-worn loops and patches.
    const Vector3 c = dirt.center();
    Ring(b, c + Vector3{-45.0f, 0, 0}, 28.0f, 3.0f, palette::DirtDark(), 64);
    Ring(b, c + Vector3{45.0f, 0, 0}, 28.0f, 3.0f, palette::DirtDark(), 64);
    for (int k = 0; k < 10; ++k) {
        const float x = dirt.minX + 6.0f + Hash01(77, k, 1) * (dirt.width() - 20.0f);
        const float z = dirt.minZ + 6.0f + Hash01(77, k, 2) * (dirt.depth() - 18.0f);
        // Patches lie at 6 mm, between the dirt at 0 and the loops at 12 mm, so overlapping layers
        // never share a plane. With a hash of 1 throughout, a patch ends 1 m inside the east edge
        // and 2 m inside the north one.
        b.AddQuad(Finish::Ground, x, z, x + 5.0f + 8.0f * Hash01(77, k, 3), z + 4.0f + 6.0f * Hash01(77, k, 4), 0.006f,
                  palette::DirtDark());
    }
    const std::vector<RampInfo> ramps = StuntRamps();
    // Starts where the ramp park stopped, which also continues the numbering in the "Ramp" object
    // names.
    for (size_t i = 3; i < ramps.size(); ++i)
        AddRamp(b, root, ramps[i], "Dirt", palette::DirtDark(), static_cast<int>(i));
    // Rocks at the edges and a couple of pines for scale.
    static const auto rock = Primitives::Sphere(1.0f, 6, 4, true);
    for (int k = 0; k < 8; ++k) {
        const bool north = k % 2 == 0;
        const float x = dirt.minX + 10.0f + (dirt.width() - 20.0f) * (k / 7.0f);
        const float z = north ? dirt.maxZ - 4.0f : dirt.minZ + 4.0f;
        const float s = 0.8f + 0.7f * Hash01(5, k, 1);
        b.Add(Finish::Matte, *rock, Matrix4x4::TRS({x, 0.2f * s, z}, Quaternion::Euler(0, 40.0f * k, 0), {1.4f * s, 0.9f * s, 1.1f * s}),
              Color::FromHex("#9A958C"));
        // The box rests on the ground, its centre at half its height, and stays square to the axes
        // although the drawn rock is turned.
        AddSolidBox(root, "Rock", {x, 0.45f * s, z}, {2.2f * s, 0.9f * s, 1.8f * s});
    }
}

}  // namespace

// The order is a contract: the ramp park takes indices 0 to 2 and the dirt area everything from 3
// on, so a new park ramp must change both loops.
std::vector<RampInfo> StuntRamps() {
    const GroundRect lot = RampParkRect();
    const GroundRect dirt = DirtAreaRect();
    std::vector<RampInfo> out;
    const float heights[] = {1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 3; ++i) {
        const float x = lot.minX + lot.width() * (0.2f + 0.3f * i);
        const RampShape s = ShapeFor(heights[i], kRampUpGrade);
        const float length = s.up + s.top + s.down;
        // Half the length is taken off so the whole ramp, not its foot, is centred on the lot.
        out.push_back({{x, 0, lot.center().z - length * 0.5f}, 0.0f, heights[i], length});
    }
    // Dirt humps: gentler, across the dirt area's long axis.
    const Vector3 c = dirt.center();
    const float humpHeights[] = {1.0f, 1.5f};
    for (int i = 0; i < 2; ++i) {
        const RampShape s = ShapeFor(humpHeights[i], humpHeights[i] >= 1.5f ? kRampUpGrade : 11.0f);
        const float length = s.up + s.top + s.down;
        // The length terms cancel: the feet stand at c.x - 73 and c.x + 17, the west point of each
        // worn loop's centre line (45 m offset, 28 m radius). Yaw 90 makes the humps rise toward
        // +x, into the loop.
        out.push_back({{c.x - length * 0.5f + (i == 0 ? -45.0f : 45.0f) - 28.0f + length * 0.5f, 0, c.z}, 90.0f,
                       humpHeights[i], length});
    }
    return out;
}

void BuildStuntAreas(Transform* parent, StaticBatch& batch, GroundColliders& ground) {
    GameObject* pad = GameObject::Create("Drift Pad", parent);
    DriftPad(batch, ground, pad->transform());
    GameObject* ramps = GameObject::Create("Ramp Park", parent);
    RampPark(batch, ground, ramps->transform());
    GameObject* dirt = GameObject::Create("Dirt Area", parent);
    DirtArea(batch, ground, dirt->transform());
    // The pine stands midway between the loops, 15.5 m from the inner edge of either painted band.
    AddTree(batch, dirt->transform(), dirt->transform()->position() + DirtAreaRect().center() + Vector3{0, 0, 0}, 1.3f,
            TreeKind::Pine);
}

}  // namespace dravenna::townmap
