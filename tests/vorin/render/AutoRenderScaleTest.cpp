#include "vorin/render/AutoRenderScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorin {
namespace {

constexpr float kTarget = 1.0f / 60.0f;

// Feeds `seconds` worth of frames of `interval` each; returns the last scale.
float Feed(AutoRenderScale& a, float interval, float seconds, float ceiling = 1.0f) {
    float s = a.scale();
    for (float t = 0; t < seconds; t += interval) s = a.Update(interval, kTarget, ceiling);
    return s;
}

TEST(AutoRenderScale, SlowFramesLowerTheScaleInStepsDownToTheFloor) {
    AutoRenderScale a;
    a.Reset(1.0f);
    EXPECT_FLOAT_EQ(Feed(a, kTarget, 3.0f), 1.0f);  // on target: left alone
    // A short burst of slow frames is not a trend.
    EXPECT_FLOAT_EQ(Feed(a, kTarget * 3.0f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(Feed(a, kTarget, 3.0f), 1.0f);
    // Frames 60 % over target: the first cut comes within a fraction of a second.
    float afterOneCut = 1.0f;
    int frames = 0;
    while (afterOneCut == 1.0f && frames < 100) afterOneCut = a.Update(kTarget * 1.6f, kTarget, 1.0f), ++frames;
    EXPECT_LT(frames, 30);
    EXPECT_GE(afterOneCut, 0.75f);  // about the square root of the overrun, not a collapse
    float steps = afterOneCut / AutoRenderScale::kStep;
    EXPECT_NEAR(steps, std::round(steps), 1e-3f);
    EXPECT_FLOAT_EQ(Feed(a, kTarget * 4.0f, 5.0f), AutoRenderScale::kMinScale);
}

TEST(AutoRenderScale, RoomToSpareRaisesItBackToThePlayersScaleOnly) {
    AutoRenderScale a;
    a.Reset(0.8f);
    Feed(a, kTarget * 3.0f, 3.0f, 0.8f);
    ASSERT_LT(a.scale(), 0.8f);
    // Just under target is no reason to raise (it would only fall again).
    float held = a.scale();
    EXPECT_FLOAT_EQ(Feed(a, kTarget * 0.95f, 4.0f, 0.8f), held);
    EXPECT_FLOAT_EQ(Feed(a, kTarget * 0.4f, 20.0f, 0.8f), 0.8f);
    // The player lowering the scale applies at once.
    EXPECT_FLOAT_EQ(a.Update(kTarget * 0.4f, kTarget, 0.6f), 0.6f);
}

TEST(AutoRenderScale, HitchesAndNonsenseIntervalsAreIgnored) {
    AutoRenderScale a;
    a.Reset(1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 50; ++i) {
        a.Update(1.5f, kTarget, 1.0f);  // a scene load
        a.Update(nan, kTarget, 1.0f);
        a.Update(-1.0f, kTarget, 1.0f);
        a.Update(kTarget, 0.0f, 1.0f);
    }
    EXPECT_FLOAT_EQ(a.scale(), 1.0f);
    EXPECT_FLOAT_EQ(a.Update(kTarget, kTarget, nan), 1.0f);  // a broken ceiling counts as full scale
}

}  // namespace
}  // namespace vorin
