#include "content/map/Roads.h"

#include <cmath>
#include <string>

#include "content/map/MapColliders.h"
#include "content/map/MapLayout.h"
#include "content/map/MapPalette.h"
#include "content/map/StaticBatch.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"

namespace dravenna::townmap {
using namespace vorin;

namespace {

constexpr float kPaintHeight = 0.012f;  // m above the asphalt, clear of depth fighting
constexpr float kKerbPiece = 2.5f;      // m, length of one coloured kerb stone
constexpr float kDash = 3.0f, kDashGap = 6.0f;  // m, broken lines

// Paints in road coordinates: u along the road, v across it from the centre line.
struct RoadFrame {
    bool alongZ;
    float centre;  // x (roads along Z) or z (roads along X) of the centre line

    void Paint(StaticBatch& b, float u0, float u1, float v0, float v1, Color c, float lift = 0.0f) const {
        if (alongZ)
            b.AddQuad(Finish::Ground, centre + v0, u0, centre + v1, u1, kPaintHeight + lift, c);
        else
            b.AddQuad(Finish::Ground, u0, centre + v0, u1, centre + v1, kPaintHeight + lift, c);
    }
};

int RoadsAtNode(int i, int j) {
    return HasRoadAlongZ(i, j) + HasRoadAlongZ(i, j - 1) + HasRoadAlongX(j, i) + HasRoadAlongX(j, i - 1);
}

// Kerb stones along one edge: a top and the face toward the road, alternating red and white.
// `outward` is +1 when the kerb lies on the +v side of the edge.
void Kerb(StaticBatch& b, Transform* parent, const RoadFrame& f, float u0, float u1, float edgeV, float outward,
          const std::string& name) {
    const float len = u1 - u0;
    if (len <= 0.05f) return;
    const float vIn = edgeV, vOut = edgeV + outward * kKerbWidth;
    const int pieces = std::max(1, static_cast<int>(std::round(len / kKerbPiece)));
    const float step = len / pieces;
    for (int k = 0; k < pieces; ++k) {
        const float a = u0 + k * step, c = a + step;
        const Color col = (k % 2 == 0) ? palette::KerbRed() : palette::KerbWhite();
        auto P = [&](float u, float v, float y) {
            return f.alongZ ? Vector3{f.centre + v, y, u} : Vector3{u, y, f.centre + v};
        };
        const float h = kKerbHeight;
        b.AddQuadCorners(Finish::Matte, P(a, vIn, h), P(c, vIn, h), P(c, vOut, h), P(a, vOut, h), col);
        const Vector3 face = f.alongZ ? Vector3{-outward, 0, 0} : Vector3{0, 0, -outward};
        b.AddTriangle(Finish::Matte, P(a, vIn, 0), P(c, vIn, 0), P(c, vIn, h), face, col);
        b.AddTriangle(Finish::Matte, P(a, vIn, 0), P(c, vIn, h), P(a, vIn, h), face, col);
    }
    const float vMid = (vIn + vOut) * 0.5f;
    const Vector3 centre = f.alongZ ? Vector3{f.centre + vMid, kKerbHeight * 0.5f, (u0 + u1) * 0.5f}
                                    : Vector3{(u0 + u1) * 0.5f, kKerbHeight * 0.5f, f.centre + vMid};
    const Vector3 size = f.alongZ ? Vector3{kKerbWidth, kKerbHeight, len} : Vector3{len, kKerbHeight, kKerbWidth};
    AddSolidBox(parent, name, centre, size, Quaternion::identity(), "Asphalt");
}

void SegmentPaint(StaticBatch& b, const RoadSegment& s) {
    const RoadFrame f{s.alongZ, s.alongZ ? RoadXs()[s.line] : RoadZs()[s.line]};
    const float u0 = s.alongZ ? s.rect.minZ : s.rect.minX;
    const float u1 = s.alongZ ? s.rect.maxZ : s.rect.maxX;
    const float hw = s.lanes * kLaneWidth * 0.5f;
    const Color white = palette::LaneWhite(), yellow = palette::LaneYellow();

    // Solid edge lines just inside the kerbs.
    f.Paint(b, u0, u1, -hw + 0.25f, -hw + 0.4f, white);
    f.Paint(b, u0, u1, hw - 0.4f, hw - 0.25f, white);

    // Where the ends meet a junction: stop lines (and zebra crossings on the avenues).
    const int endNodeA = s.from, endNodeB = s.from + 1;
    const bool junctionA = s.alongZ ? RoadsAtNode(s.line, endNodeA) >= 3 : RoadsAtNode(endNodeA, s.line) >= 3;
    const bool junctionB = s.alongZ ? RoadsAtNode(s.line, endNodeB) >= 3 : RoadsAtNode(endNodeB, s.line) >= 3;
    const bool zebra = s.lanes == 4;
    const float stopInset = zebra ? 5.0f : 1.2f;
    // Traffic keeps right: on roads along Z the +v half heads toward +u; on roads along X the -v
    // half does (facing +X, right is -Z).
    const float towardB0 = s.alongZ ? 0.0f : -hw, towardB1 = s.alongZ ? hw : 0.0f;
    const float towardA0 = s.alongZ ? -hw : 0.0f, towardA1 = s.alongZ ? 0.0f : hw;
    if (junctionB) f.Paint(b, u1 - stopInset - 0.45f, u1 - stopInset, towardB0 + 0.3f, towardB1 - 0.3f, white);
    if (junctionA) f.Paint(b, u0 + stopInset, u0 + stopInset + 0.45f, towardA0 + 0.3f, towardA1 - 0.3f, white);
    if (zebra) {
        for (float v = -hw + 0.6f; v + 0.5f < hw - 0.4f; v += 1.0f) {
            if (junctionA) f.Paint(b, u0 + 1.0f, u0 + 4.0f, v, v + 0.5f, white);
            if (junctionB) f.Paint(b, u1 - 4.0f, u1 - 1.0f, v, v + 0.5f, white);
        }
    }
    const float dashFrom = u0 + stopInset + 2.0f, dashTo = u1 - stopInset - 2.0f;

    if (s.lanes == 4) {
        // Double solid yellow between the directions, broken white between same-way lanes.
        f.Paint(b, u0, u1, -0.25f, -0.1f, yellow);
        f.Paint(b, u0, u1, 0.1f, 0.25f, yellow);
        for (float u = dashFrom; u + kDash <= dashTo; u += kDash + kDashGap) {
            f.Paint(b, u, u + kDash, -kLaneWidth - 0.07f, -kLaneWidth + 0.07f, white);
            f.Paint(b, u, u + kDash, kLaneWidth - 0.07f, kLaneWidth + 0.07f, white);
        }
    } else {
        for (float u = dashFrom; u + kDash <= dashTo; u += kDash + kDashGap)
            f.Paint(b, u, u + kDash, -0.08f, 0.08f, yellow);
    }

    // A few darker repair patches so long straights are not one flat tone.
    for (int k = 0; k < 3; ++k) {
        const float h = Hash01(s.line * 7 + (s.alongZ ? 1 : 2), s.from, k);
        if (h > 0.55f) continue;
        const float len = u1 - u0;
        const float pu = u0 + 8.0f + Hash01(s.line, s.from, k + 10) * std::max(0.0f, len - 24.0f);
        const float pv = -hw + 1.0f + Hash01(s.from, s.line, k + 20) * (2.0f * hw - 4.5f);
        f.Paint(b, pu, pu + 4.0f + 6.0f * h, pv, pv + 2.0f + h * 2.0f, palette::AsphaltPatch(), -0.006f);
    }
}

}  // namespace

void BuildRoads(Transform* parent, StaticBatch& batch, GroundColliders& ground) {
    GameObject* kerbs = GameObject::Create("Kerbs", parent);
    int n = 0;
    for (const RoadSegment& s : RoadSegments()) {
        const std::string name = std::string(s.alongZ ? "Road Z" : "Road X") + std::to_string(s.line) + "-" +
                                 std::to_string(s.from);
        ground.Add("Asphalt", s.rect);
        batch.AddQuad(Finish::Ground, s.rect.minX, s.rect.minZ, s.rect.maxX, s.rect.maxZ, 0.0f, palette::Asphalt());
        SegmentPaint(batch, s);

        const RoadFrame f{s.alongZ, s.alongZ ? RoadXs()[s.line] : RoadZs()[s.line]};
        const float hw = s.lanes * kLaneWidth * 0.5f;
        const float u0 = s.alongZ ? s.rect.minZ : s.rect.minX, u1 = s.alongZ ? s.rect.maxZ : s.rect.maxX;
        Kerb(batch, kerbs->transform(), f, u0, u1, -hw, -1.0f, name + " Kerb A");
        Kerb(batch, kerbs->transform(), f, u0, u1, hw, 1.0f, name + " Kerb B");
        ++n;
    }
    const int count = static_cast<int>(RoadXs().size());
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j) {
            if (!HasNode(i, j)) continue;
            const GroundRect r = NodeRect(i, j);
            const std::string name = "Crossing " + std::to_string(i) + "," + std::to_string(j);
            ground.Add("Asphalt", r);
            batch.AddQuad(Finish::Ground, r.minX, r.minZ, r.maxX, r.maxZ, 0.0f, palette::Asphalt());
            // Closed sides of corners and T-junctions get a kerb like the road edges.
            const RoadFrame alongZ{true, RoadXs()[i]}, alongX{false, RoadZs()[j]};
            const float hx = r.width() * 0.5f, hz = r.depth() * 0.5f;
            if (!HasRoadAlongZ(i, j)) Kerb(batch, kerbs->transform(), alongX, r.minX, r.maxX, hz, 1.0f, name + " Kerb N");
            if (!HasRoadAlongZ(i, j - 1)) Kerb(batch, kerbs->transform(), alongX, r.minX, r.maxX, -hz, -1.0f, name + " Kerb S");
            if (!HasRoadAlongX(j, i)) Kerb(batch, kerbs->transform(), alongZ, r.minZ, r.maxZ, hx, 1.0f, name + " Kerb E");
            if (!HasRoadAlongX(j, i - 1)) Kerb(batch, kerbs->transform(), alongZ, r.minZ, r.maxZ, -hx, -1.0f, name + " Kerb W");
        }
}

}  // namespace dravenna::townmap
