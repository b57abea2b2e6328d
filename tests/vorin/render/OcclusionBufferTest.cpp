// The occlusion buffer alone (no GL): what a wall hides from a camera at the origin looking
// along +Z, and every way it must refuse to hide (the gap between two houses, a box reaching the
// camera, an occluder the near or far plane would cut open).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Quaternion.h"
#include "vorin/render/OcclusionBuffer.h"

namespace vorin {
namespace {

struct Box {
    Vector3 center, size;
    Quaternion rotation = Quaternion::identity();
};

void Corners(const Box& b, Vector3 (&out)[8]) {
    const Matrix4x4 m = Matrix4x4::TRS(b.center, b.rotation, b.size);
    for (int i = 0; i < 8; ++i)
        out[i] = m.MultiplyPoint3x4({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
}

OcclusionBuffer Draw(const std::vector<Box>& occluders, float farClip = 1000.0f) {
    OcclusionBuffer buffer;
    const float nearClip = 0.3f;
    buffer.Begin(Matrix4x4::Perspective(60, 16.0f / 9, nearClip, farClip) *
                     Matrix4x4::View(Vector3::zero(), Quaternion::identity()),
                 nearClip, farClip);
    for (const Box& b : occluders) {
        Vector3 corners[8];
        Corners(b, corners);
        buffer.AddBox(corners);
    }
    return buffer;
}

TEST(OcclusionBuffer, AWallHidesOnlyWhatLiesWhollyBehindIt) {
    const OcclusionBuffer wall = Draw({{{0, 0, 20}, {10, 10, 1}}});
    ASSERT_FALSE(wall.empty());
    struct Case {
        const char* what;
        Bounds box;
        bool hidden;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {
             Case{"straight behind", Bounds({0, 0, 40}, {2, 2, 2}), true},
             Case{"just behind its far face", Bounds({0, 0, 21}, {1, 1, 0.8f}), true},
             // Could tie with the wall in the depth buffer: kept.
             Case{"a millimetre behind its far face", Bounds({0, 0, 20.901f}, {1, 1, 0.8f}), false},
             Case{"behind but wider than its outline", Bounds({0, 0, 40}, {30, 2, 2}), false},
             Case{"behind, reaching above it", Bounds({0, 4, 40}, {2, 20, 2}), false},
             Case{"in front of it", Bounds({0, 0, 19}, {0.5f, 0.5f, 0.5f}), false},
             Case{"through it", Bounds({0, 0, 20}, {2, 2, 4}), false},
             Case{"reaching behind the camera", Bounds({0, 0, 10}, {2, 2, 60}), false},
             Case{"beside it", Bounds({20, 0, 40}, {2, 2, 2}), false},
             Case{"not a number", Bounds({nan, 0, 40}, {2, 2, 2}), false},
         })
        EXPECT_EQ(wall.Hides(c.box), c.hidden) << c.what;
}

TEST(OcclusionBuffer, AGapBetweenTwoWallsShowsWhatIsBehindItHoweverNarrow) {
    struct Case {
        float gap;      // m between the walls at 20 m (a cell there is about 0.26 m wide)
        float behindX;  // where a small box 40 m away stands
        bool hidden;
    };
    for (const Case& c : {Case{1.0f, 0.0f, false}, Case{1.0f, 3.0f, true}, Case{1.0f, -3.0f, true},
                          Case{0.02f, 0.0f, false}, Case{0.0f, 0.0f, false}}) {
        const float half = c.gap * 0.5f;
        const OcclusionBuffer walls =
            Draw({{{-half - 2.5f, 0, 20}, {5, 6, 1}}, {{half + 2.5f, 0, 20}, {5, 6, 1}}});
        // Even touching walls leave the cells along their seam to neither: the buffer errs
        // towards drawing.
        EXPECT_EQ(walls.Hides(Bounds({c.behindX, 0, 40}, {0.2f, 0.2f, 0.2f})), c.hidden)
            << "gap " << c.gap << " m, box at x " << c.behindX;
    }
}

TEST(OcclusionBuffer, OccludersTheViewWouldCutOpenHideNothing) {
    struct Case {
        const char* what;
        Box occluder;
        float farClip;
        bool hides;
    };
    for (const Case& c : {
             Case{"whole, turned", {{0, 0, 20}, {10, 10, 1}, Quaternion::Euler(0, 30, 0)}, 1000.0f, true},
             Case{"reaching the camera", {{0, 0, 0.5f}, {10, 10, 1}}, 1000.0f, false},
             Case{"round the camera", {{0, 0, 0}, {4, 4, 4}}, 1000.0f, false},
             Case{"past the far plane", {{0, 0, 20}, {10, 10, 1}}, 20.2f, false},
             Case{"behind the camera", {{0, 0, -20}, {10, 10, 1}}, 1000.0f, false},
         }) {
        const OcclusionBuffer buffer = Draw({c.occluder}, c.farClip);
        EXPECT_EQ(buffer.Hides(Bounds({0, 0, 19.5f}, {0.2f, 0.2f, 0.2f})) ||
                      buffer.Hides(Bounds({0, 0, 25}, {0.5f, 0.5f, 0.5f})),
                  c.hides)
            << c.what;
        EXPECT_EQ(!buffer.empty(), c.hides) << c.what;
    }
}

TEST(OcclusionBuffer, AnOrthographicViewHidesNothing) {
    OcclusionBuffer buffer;
    buffer.Begin(Matrix4x4::Ortho(-20, 20, -20, 20, 0.3f, 100) * Matrix4x4::View(Vector3::zero(), Quaternion::identity()),
                 0.3f, 100);
    Vector3 corners[8];
    Corners({{0, 0, 20}, {30, 30, 1}}, corners);
    buffer.AddBox(corners);
    EXPECT_FALSE(buffer.Hides(Bounds({0, 0, 40}, {1, 1, 1})));
}

}  // namespace
}  // namespace vorin
