/*
 * Checks the painted steering wheel by reading single texels at ten named points and comparing
 * opacity and colour with a table. PixelAt maps picture coordinates to a texel, and Byte turns the
 * accent colour into bytes for an exact match. The four-channel check must come first, because
 * PixelAt steps four bytes per texel.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "content/ui/SteeringWheelTexture.h"
#include "vorin/ui/UiBuilder.h"

using namespace dravenna;

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba PixelAt(const vorin::UiTexture& t, float u, float v) {
    // u right, v up, both -1..1 over the picture; row 0 is the top.
    const int col = static_cast<int>((u + 1) * 0.5f * (t.width() - 1) + 0.5f);
    // v is flipped because rows count downwards: at 256 rows, v = 0.86 gives 0.07 * 255 + 0.5 =
    // 18.35, so row 18, near the top.
    const int row = static_cast<int>((1 - v) * 0.5f * (t.height() - 1) + 0.5f);
    const std::uint8_t* p = &t.pixels()[(static_cast<std::size_t>(row) * t.width() + col) * 4];
    return {p[0], p[1], p[2], p[3]};
}

int Byte(float f) { return static_cast<int>(f * 255 + 0.5f); }

TEST(SteeringWheelTexture, RimMarkerSpokesAndHubWithClearGaps) {
    auto tex = SteeringWheelTexture(256);
    ASSERT_EQ(tex->width(), 256);
    ASSERT_EQ(tex->channels(), 4);
    EXPECT_EQ(SteeringWheelTexture(256), tex);  // built once per size

    const vorin::Color accent = vorin::UiColors::accent;
    struct Case {
        const char* what;
        float u, v;
        bool opaque, orange;
    } cases[] = {
        {"corner", -0.98f, 0.98f, false, false},
        {"top marker", 0, 0.86f, true, true},
        {"rim below the marker", 0, -0.86f, true, false},
        {"rim at the side", 0.86f, 0.1f, true, false},
        {"right spoke", 0.55f, 0, true, false},
        {"bottom spoke", 0, -0.55f, true, false},
        {"gap upper left", -0.38f, 0.38f, false, false},
        {"gap upper right", 0.38f, 0.38f, false, false},
        {"hub", 0.2f, 0, true, false},
        {"badge", 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rgba p = PixelAt(*tex, c.u, c.v);
        // Alpha must be exactly 0 or 255, so sample points have to stay clear of soft edges.
        EXPECT_EQ(p.a, c.opaque ? 255 : 0);
        const bool orange = p.r == Byte(accent.r) && p.g == Byte(accent.g) && p.b == Byte(accent.b);
        EXPECT_EQ(orange, c.orange);
    }
}

}  // namespace
