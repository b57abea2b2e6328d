#include "content/vehicles/CarProfiles.h"

#include <algorithm>
#include <cmath>

#include "vorin/core/Mathf.h"
#include "vorin/core/Quaternion.h"
#include "vorin/render/Primitives.h"

namespace dravenna::carprofiles {
using namespace vorin;

std::vector<Vector2> LowerBodyOutline(const CarDesign& design) {
    const CarBodyDesign& b = design.body;
    const CarWheelDesign& w = design.wheels;
    std::vector<Vector2> p = b.profile;
    // Wheel centres hang this far below their objects at rest; the arches ring them there.
    const float restDrop = w.travel * (1.0f - w.targetPosition);
    auto arch = [&](float centerZ) {
        const float r = w.radius + b.archGap;
        const float cy = -restDrop;
        if (b.floorY <= cy) {
            // The full half circle over the wheel, with straight sides down to the floor.
            p.push_back({centerZ - r, b.floorY});
            for (int a = 180; a >= 0; a -= 30) {
                const float rad = static_cast<float>(a) * Mathf::Deg2Rad;
                p.push_back({centerZ + r * std::cos(rad), cy + r * std::sin(rad)});
            }
            p.push_back({centerZ + r, b.floorY});
            return;
        }
        // A floor above the wheel centre (a truck's frame rails) only meets the top of the
        // circle: cut the arch from where the circle crosses the floor.
        const float dy = b.floorY - cy;
        if (dy >= r) return;
        const float start = std::atan2(dy, -std::sqrt(r * r - dy * dy));  // just under 180 deg
        const float end = Mathf::PI - start;
        p.push_back({centerZ + r * std::cos(start), b.floorY});
        const int steps = 5;
        for (int i = 1; i < steps; ++i) {
            const float a = start + (end - start) * static_cast<float>(i) / steps;
            p.push_back({centerZ + r * std::cos(a), cy + r * std::sin(a)});
        }
        p.push_back({centerZ + r * std::cos(end), b.floorY});
    };
    arch(w.rearAxleZ);
    arch(w.frontAxleZ);
    return p;
}

std::vector<Vector2> Inset(const std::vector<Vector2>& outline, float inset) {
    const size_t n = outline.size();
    if (n < 3) return outline;
    // Signed area decides which side is inward.
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i], c = outline[(i + 1) % n];
        area += a.x * c.y - c.x * a.y;
    }
    const float side = area > 0.0f ? 1.0f : -1.0f;
    auto inwardNormal = [&](Vector2 a, Vector2 c) {
        const Vector2 d = (c - a).normalized();
        return Vector2{-d.y, d.x} * side;
    };
    std::vector<Vector2> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = outline[(i + n - 1) % n], cur = outline[i], next = outline[(i + 1) % n];
        const Vector2 n0 = inwardNormal(prev, cur), n1 = inwardNormal(cur, next);
        Vector2 bis = n0 + n1;
        const float len = bis.magnitude();
        if (len < 1e-4f) {
            out.push_back(cur + n0 * inset);
            continue;
        }
        bis = bis / len;
        // Miter: the corner moves so both edges move by `inset`; capped at sharp corners.
        const float cosHalf = std::max(0.35f, Vector2::Dot(bis, n0));
        out.push_back(cur + bis * (inset / cosHalf));
    }
    return out;
}

std::vector<Vector2> SideWindows(const CarDesign& design) {
    if (!design.body.sideWindows.empty()) return design.body.sideWindows;
    return Inset(design.body.cabin, design.body.windowInset);
}

Matrix4x4 PanelPose(Vector2 from, Vector2 to, float out) {
    const Vector2 mid = (from + to) * 0.5f;
    const Vector2 along = (to - from).normalized();
    // Euler x turns the panel's Y axis to (0, cos, sin) in (y, z): match the face direction.
    const float angle = std::atan2(along.x, along.y) * Mathf::Rad2Deg;
    const Quaternion rot = Quaternion::Euler(angle, 0, 0);
    const Vector3 normal = rot * Vector3::forward();
    return Matrix4x4::TRS(Vector3{0, mid.y, mid.x} + normal * out, rot, Vector3::one());
}

std::shared_ptr<Mesh> WindscreenAndRearWindow(const CarDesign& design) {
    auto mesh = std::make_shared<Mesh>("Glass 1");
    const std::vector<Vector2>& c = design.body.cabin;
    if (c.size() < 3) return mesh;
    const float w = design.body.cabinWidth;
    auto panel = [](Vector2 a, Vector2 b, float width) {
        return Primitives::Box({width, (b - a).magnitude() * 0.92f, 0.02f});
    };
    const size_t n = c.size();
    // Windscreen: from its base up to the roof; rear window: from the roof down the tail, which
    // faces the other way, so it is pushed inward.
    mesh->Append(*panel(c[0], c[1], w - 0.14f), PanelPose(c[0], c[1], 0.012f));
    mesh->Append(*panel(c[n - 1], c[n - 2], w - 0.20f), PanelPose(c[n - 1], c[n - 2], -0.012f));
    return mesh;
}

float RoofHeightAt(const CarDesign& design, float z) {
    const std::vector<Vector2>& c = design.body.cabin;
    float best = design.body.deckY;
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        const Vector2 a = c[i], b = c[i + 1];
        const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        if (z < lo || z > hi || hi - lo < 1e-4f) continue;
        const float t = (z - a.x) / (b.x - a.x);
        best = std::max(best, a.y + (b.y - a.y) * t);
    }
    return best;
}

RoofSpan Roof(const CarDesign& design) {
    const std::vector<Vector2>& c = design.body.cabin;
    if (c.size() < 4) return {0.0f, 0.0f, design.body.deckY};
    // The roof is the highest edge between the windscreen (first) and the rear window (last).
    size_t best = 1;
    float bestY = -1e9f;
    for (size_t i = 1; i + 2 < c.size(); ++i) {
        const float y = (c[i].y + c[i + 1].y) * 0.5f;
        if (y > bestY) {
            bestY = y;
            best = i;
        }
    }
    return {std::max(c[best].x, c[best + 1].x), std::min(c[best].x, c[best + 1].x),
            std::max(c[best].y, c[best + 1].y)};
}

}  // namespace dravenna::carprofiles
