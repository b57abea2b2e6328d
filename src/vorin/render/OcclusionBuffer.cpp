#include "vorin/render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorin {

namespace {

constexpr float kNothing = std::numeric_limits<float>::infinity();
// How far inside a box's outline a cell's corner must lie, in cells: rounding never lets a cell
// at the outline count as covered.
constexpr float kInside = 1e-3f;
// Share of the depth (and metres) added beyond an occluder's farthest corner.
constexpr float kDepthMargin = 1e-3f;

// The twelve edges of a box by corner index, corners numbered by their x, y, z bits.
constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                               {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// floor / ceil of `v` held within [lo, hi] before it becomes an int (a corner far off to the side
// projects to numbers no int holds).
int FloorIn(float v, int lo, int hi) {
    return static_cast<int>(std::clamp(std::floor(v), static_cast<float>(lo), static_cast<float>(hi)));
}
int CeilIn(float v, int lo, int hi) {
    return static_cast<int>(std::clamp(std::ceil(v), static_cast<float>(lo), static_cast<float>(hi)));
}

}  // namespace

void OcclusionBuffer::Begin(const Matrix4x4& viewProjection, float nearClip, float farClip) {
    viewProjection_ = viewProjection;
    near_ = std::max(nearClip, 1e-4f);
    far_ = farClip;
    // Perspective: the clip w grows with the distance in front of the camera.
    perspective_ = std::fabs(viewProjection.At(3, 0)) + std::fabs(viewProjection.At(3, 1)) +
                       std::fabs(viewProjection.At(3, 2)) > 1e-6f &&
                   std::isfinite(near_) && std::isfinite(far_) && far_ > near_;
    depth_.assign(static_cast<size_t>(kWidth * kHeight), kNothing);
    coveredCells_ = 0;
    tilesStale_ = true;
}

bool OcclusionBuffer::Project(Vector3 p, Projected& out) const {
    const Matrix4x4& m = viewProjection_;
    const float cx = m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3);
    const float cy = m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3);
    const float cw = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
    if (!(cw > 0)) return false;
    out.x = (cx / cw + 1.0f) * 0.5f * kWidth;
    out.y = (cy / cw + 1.0f) * 0.5f * kHeight;
    out.w = cw;
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void OcclusionBuffer::AddBox(const Vector3 (&corners)[8]) {
    if (!perspective_) return;
    Projected p[8];
    float farthest = 0, lowY = kNothing, highY = -kNothing;
    for (int i = 0; i < 8; ++i) {
        if (!Project(corners[i], p[i]) || p[i].w < near_ || p[i].w > far_) return;
        farthest = std::max(farthest, p[i].w);
        lowY = std::min(lowY, p[i].y);
        highY = std::max(highY, p[i].y);
    }
    // A hair beyond the box: a mesh just behind its far side might tie with the walls in the
    // depth buffer and show through, so it is never counted as hidden.
    farthest = farthest * (1.0f + kDepthMargin) + kDepthMargin;
    // The outline is convex (a box seen from a point in front of all of it), so each line of
    // cell corners crosses it in one span, whose ends lie on the projected edges.
    const int row0 = CeilIn(lowY, 0, kHeight);
    const int row1 = FloorIn(highY, 0, kHeight);
    if (row0 >= row1) return;
    tilesStale_ = true;
    float spanLo[kHeight + 1], spanHi[kHeight + 1];
    for (int row = row0; row <= row1; ++row) {
        const float y = static_cast<float>(row);
        float lo = kNothing, hi = -kNothing;
        for (const auto& e : kEdges) {
            const Projected& a = p[e[0]];
            const Projected& b = p[e[1]];
            if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
            if (a.y == b.y) {
                lo = std::min({lo, a.x, b.x});
                hi = std::max({hi, a.x, b.x});
                continue;
            }
            const float x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        spanLo[row] = lo + kInside;
        spanHi[row] = hi - kInside;
    }
    // A cell is covered when all four of its corners are: both corner lines hold its span.
    for (int row = row0; row < row1; ++row) {
        const float lo = std::max(spanLo[row], spanLo[row + 1]), hi = std::min(spanHi[row], spanHi[row + 1]);
        if (!(hi - lo >= 1.0f)) continue;
        const int col0 = CeilIn(lo, 0, kWidth);
        const int col1 = FloorIn(hi, 0, kWidth);
        float* cells = &depth_[static_cast<size_t>(row * kWidth)];
        for (int col = col0; col < col1; ++col) {
            if (cells[col] == kNothing) ++coveredCells_;
            cells[col] = std::min(cells[col], farthest);
        }
    }
}

bool OcclusionBuffer::Hides(const Bounds& box) const {
    if (!perspective_ || coveredCells_ == 0) return false;
    const Vector3 lo = box.min(), hi = box.max();
    float nearest = kNothing, minX = kNothing, maxX = -kNothing, minY = kNothing, maxY = -kNothing;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        Projected p;
        if (!Project(corner, p) || p.w < near_) return false;  // reaches the camera or behind it
        nearest = std::min(nearest, p.w);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Every cell the outline's rectangle touches, rounded outwards, within the view.
    if (maxX < 0 || minX >= kWidth || maxY < 0 || minY >= kHeight) return false;  // for the frustum to say
    const int col0 = FloorIn(minX, 0, kWidth - 1), col1 = FloorIn(maxX, 0, kWidth - 1);
    const int row0 = FloorIn(minY, 0, kHeight - 1), row1 = FloorIn(maxY, 0, kHeight - 1);
    if (tilesStale_) {
        tileDepth_.assign(static_cast<size_t>(kTilesX * kTilesY), 0.0f);
        for (int row = 0; row < kHeight; ++row)
            for (int col = 0; col < kWidth; ++col) {
                float& t = tileDepth_[static_cast<size_t>((row / kTile) * kTilesX + col / kTile)];
                t = std::max(t, depth_[static_cast<size_t>(row * kWidth + col)]);
            }
        tilesStale_ = false;
    }
    // A tile whose farthest cell is nearer than the box hides its part of the outline at once;
    // only the others are looked at cell by cell.
    for (int ty = row0 / kTile; ty <= row1 / kTile; ++ty)
        for (int tx = col0 / kTile; tx <= col1 / kTile; ++tx) {
            if (tileDepth_[static_cast<size_t>(ty * kTilesX + tx)] < nearest) continue;
            const int r0 = std::max(row0, ty * kTile), r1 = std::min(row1, ty * kTile + kTile - 1);
            const int c0 = std::max(col0, tx * kTile), c1 = std::min(col1, tx * kTile + kTile - 1);
            for (int row = r0; row <= r1; ++row) {
                const float* cells = &depth_[static_cast<size_t>(row * kWidth)];
                for (int col = c0; col <= c1; ++col)
                    if (!(cells[col] < nearest)) return false;
            }
        }
    return true;
}

}  // namespace vorin
