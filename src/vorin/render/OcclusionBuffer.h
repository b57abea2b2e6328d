#pragma once
// A coarse depth picture of one view drawn from occluder boxes, which the culling loop asks
// whether a mesh's box is hidden completely. Every step errs towards drawing:
//   - a cell counts as covered only when one box covers the whole cell, and then at that box's
//     farthest depth;
//   - a box that reaches behind the camera's near plane or past its far plane covers nothing
//     (the drawn walls would be cut open there);
//   - a mesh is hidden only when every cell its outline touches is covered nearer than the
//     mesh's nearest point, and never when part of it lies behind the camera.
// So a mesh left out could not have shown a single pixel: the picture is the same, only cheaper.
#include <vector>

#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Bounds.h"

namespace vorin {

class OcclusionBuffer {
public:
    // Cells across and down the view: about 8 × 8 pixels of a 1280 × 720 window, fine enough to
    // see through the gaps between houses, coarse enough to draw in a few microseconds.
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;

    // Starts a view: nothing covered. `viewProjection` must be a perspective one (depth is the
    // distance in front of the camera, the clip w); otherwise nothing is ever hidden.
    void Begin(const Matrix4x4& viewProjection, float nearClip, float farClip);
    // Draws a solid box given by its eight corners (any order of a box's corners: the hull of
    // their projection is its outline).
    void AddBox(const Vector3 (&corners)[8]);
    // Whether every point of `box` is behind occluders drawn so far.
    bool Hides(const Bounds& box) const;
    // Whether any box covered a cell since Begin.
    bool empty() const { return coveredCells_ == 0; }
    int coveredCells() const { return coveredCells_; }

private:
    struct Projected {
        float x, y, w;  // cell units across and down (from the bottom), and depth
    };
    bool Project(Vector3 p, Projected& out) const;

    Matrix4x4 viewProjection_;
    float near_ = 0, far_ = 0;
    bool perspective_ = false;
    int coveredCells_ = 0;
    std::vector<float> depth_;  // per cell, farthest depth of the nearest box covering it
    // Per tile of kTile × kTile cells, the farthest of its cells' depths (infinite where a cell
    // is uncovered), so that most of a hidden mesh's outline is checked a tile at a time. Worked
    // out on the first question after boxes were drawn.
    static constexpr int kTile = 8;
    static constexpr int kTilesX = (kWidth + kTile - 1) / kTile, kTilesY = (kHeight + kTile - 1) / kTile;
    mutable std::vector<float> tileDepth_;
    mutable bool tilesStale_ = true;
};

}  // namespace vorin
