/*
 * Checks the math types against small worked values: scalar helpers, damped motion, quaternion and
 * vector rotation, colour conversion and random ranges. Simple input and output pairs sit in case
 * tables walked by a loop, while the rest is asserted directly. Computed floats are mostly
 * compared within a tolerance that absorbs rounding. The random test seeds a generator whose state
 * is shared through static calls, so there the order of draws matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vorin/core/Color.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Random.h"

using namespace vorin;

// Repeat differs from fmod on negative input: -10 over 360 gives 350, not -10. PingPong folds back
// past its length, so 5 over 4 becomes 4 - 1 = 3. DeltaAngle takes the short way round, and a half
// turn from 0 to 180 stays positive.
TEST(Mathf, ScalarHelpersFollowTheEngineConventions) {
    struct Case { const char* what; float got; float want; } cases[] = {
        {"Lerp clamps t", Mathf::Lerp(0, 10, 1.5f), 10},
        {"Lerp clamps t below", Mathf::Lerp(0, 10, -1), 0},
        {"Repeat", Mathf::Repeat(370, 360), 10},
        {"Repeat negative", Mathf::Repeat(-10, 360), 350},
        {"PingPong rising", Mathf::PingPong(3, 4), 3},
        {"PingPong falling", Mathf::PingPong(5, 4), 3},
        {"DeltaAngle wraps", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle negative", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle 180", Mathf::DeltaAngle(0, 180), 180},
        {"MoveTowards reaches", Mathf::MoveTowards(0, 0.5f, 1), 0.5f},
        {"MoveTowards steps", Mathf::MoveTowards(0, 5, 1), 1},
        {"MoveTowards down", Mathf::MoveTowards(5, 0, 2), 3},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
}

TEST(Mathf, RoundToIntHalvesToEvenAndApproximately) {
    // Ties go to the even neighbour, so 10.5 drops to 10 while 11.5 rises to 12; adding 0.5 and
    // truncating would give 11 for the first.
    struct Case { float in; int out; } cases[] = {{10.5f, 10}, {11.5f, 12}, {-10.5f, -10}, {0.49f, 0}, {2.51f, 3}, {-0.5f, 0}};
    for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float v = 0, x = 0;
    float prev = 0;
    for (int i = 0; i < 200; ++i) {
        // v carries the speed from one step into the next. The 200 steps cover 4 seconds, over
        // thirteen smoothing times of 0.3, which is why x has settled by the end.
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, prev);
        prev = x;
    }
    EXPECT_NEAR(x, 10, 1e-3);
    // One step from rest, by the formula: w = 2/0.3, x = w*dt, e = 1/(1+x+0.48x^2+0.235x^3).
    float w = 2 / 0.3f, k = w * 0.02f, e = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    float vel = 0;
    float out = Mathf::SmoothDamp(0, 10, vel, 0.3f, Mathf::Infinity, 0.02f);
    // The start velocity is 0 and the offset from the target is 0 - 10. That gives temp of about
    // -1.333 and e of about 0.875, so the first step lands near 0.08.
    float temp = (0 + w * -10) * 0.02f;
    EXPECT_NEAR(out, 10 + (-10 + temp) * e, 1e-5);
    // A speed limit caps the change per step.
    vel = 0;
    out = Mathf::SmoothDamp(0, 100, vel, 1, 5, 0.02f);
    EXPECT_LT(out, 0.2f);
}

TEST(Quaternion, EulerOrderReadBackAndConstruction) {
    // A positive yaw of 90 turns forward (+z) to +x.
    Vector3 r = Quaternion::Euler(0, 90, 0) * Vector3{0, 0, 1};
    EXPECT_NEAR(r.x, 1, 1e-6);
    EXPECT_NEAR(r.z, 0, 1e-6);
    // Z first, then X, then Y: pitching a rolled vector.
    Vector3 up = Quaternion::Euler(90, 0, 0) * Vector3::forward();
    EXPECT_NEAR(up.y, -1, 1e-6);

    struct Case { Vector3 in; Vector3 out; } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{89.99f, 30, 0}, {89.99f, 30, 0}},
    };
    // Angles read back lie in [0, 360), so -10 returns as 350 and 370 as 10. The 89.99 pitch sits
    // just short of the pole, where rounding costs the most precision.
    for (const auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            EXPECT_NEAR(e[i], c.out[i], 0.05f) << i << " of " << ToString(c.in);
        }
    }
    // Looking straight down stays consistent through the gimbal branch.
    Quaternion down = Quaternion::Euler(90, 30, 0);
    // Compares rotations rather than angles: at a pitch of 90, yaw and roll turn about the same
    // axis, so different triples can describe the same pose.
    Quaternion back = Quaternion::Euler(down.eulerAngles());
    EXPECT_NEAR(Quaternion::Angle(down, back), 0, 0.1f);

    // A zero direction has no heading, so the result falls back to identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    Quaternion look = Quaternion::LookRotation({1, 0, 0});
    EXPECT_NEAR(look.eulerAngles().y, 90, 1e-3);
    Vector3 f = Quaternion::LookRotation(Vector3::up()) * Vector3::forward();
    EXPECT_NEAR(f.y, 1, 1e-5);  // up parallel to forward falls back to from-to
}

TEST(Quaternion, AngleLerpSlerpRotateTowards) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3);
    EXPECT_EQ(Quaternion::Angle(a, a), 0);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 2.0f)), 90, 1e-3);  // t clamps
    // Lerp takes the short way even when b is given as its negative.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // q and -q are the same rotation. Blending the raw components of a and negB without flipping a
    // sign would end 135 degrees from a instead of 45.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, negB, 0.5f)), 45, 1e-2);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 1e-3);
    // A step limit larger than the 90 degrees left stops at the target instead of turning past it.
    EXPECT_NEAR(Quaternion::Angle(b, Quaternion::RotateTowards(a, b, 300)), 0, 1e-3);
}

TEST(Vector3, NormalizeAngleProjectRotateTowards) {
    // A vector this short normalizes to zero instead of being scaled up to unit length.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90, 1e-4);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), {0, 1, 0}), 0);
    // The normal need not be unit length: the dot product 4 is divided by the squared length 4,
    // which removes (0, 2, 0). A zero normal leaves the vector unchanged.
    Vector3 p = Vector3::ProjectOnPlane({1, 2, 3}, {0, 2, 0});
    EXPECT_EQ(p, Vector3(1, 0, 3));
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero()), Vector3(1, 2, 3));
    // Angle and length have separate limits: 45 of the 90 degrees are turned, and the length grows
    // from 1 by at most 0.5 towards 2.
    Vector3 r = Vector3::RotateTowards({1, 0, 0}, {0, 0, 2}, Mathf::PI / 4, 0.5f);
    EXPECT_NEAR(Vector3::Angle(r, {1, 0, 0}), 45, 1e-3);
    EXPECT_NEAR(r.magnitude(), 1.5f, 1e-4);
}

TEST(Color, HsvRoundTripAndPrimaries) {
    struct Case { float h, s, v; Color want; } cases[] = {
        {0, 1, 1, {1, 0, 0}}, {1.0f / 3, 1, 1, {0, 1, 0}}, {2.0f / 3, 1, 1, {0, 0, 1}},
        {0.5f, 0, 0.5f, {0.5f, 0.5f, 0.5f}}, {1.0f / 6, 1, 1, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        Color got = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.want.r, 1e-5);
        EXPECT_NEAR(got.g, c.want.g, 1e-5);
        EXPECT_NEAR(got.b, c.want.b, 1e-5);
        float h, s, v;
        Color::RGBToHSV(got, h, s, v);
        // Only the value is compared on the way back; a grey has no hue of its own, so the 0.5
        // given for it can't be recovered from the colour.
        EXPECT_NEAR(v, c.v, 1e-5);
    }
    EXPECT_EQ(Color::FromHex("#FF8A1F"), Color::FromBytes(255, 138, 31));
}

TEST(Random, RangesAndRepeatability) {
    Random::InitState(42);
    float first = Random::value();
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        int k = Random::Range(0, 3);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 3);  // max excluded for integers
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawMin |= k == 0;
    }
    EXPECT_TRUE(sawMin);
    // An empty integer range returns its lower bound, although the maximum is normally excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Seeding again must restart the sequence, whatever was drawn in between.
    Random::InitState(42);
    EXPECT_EQ(Random::value(), first);
}
