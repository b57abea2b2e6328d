#include <gtest/gtest.h>

#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/SkidmarkRenderer.h"

namespace vorin {
namespace {

class SkidmarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        marks = GameObject::Create("Skidmarks")->AddComponent<SkidmarkRenderer>();
        marks->maxMarks = 8;
        marks->minDistance = 0.2f;
        marks->fadeFraction = 0.5f;  // the older half of the ring fades
    }

    // Lays `n` marks 1 m apart along +Z, chaining each to the last; returns the last index.
    int Strip(int n, float intensity = 1.0f, int last = -1, float z0 = 0) {
        for (int i = 0; i < n; ++i) last = marks->AddSkidMark({0, 0, z0 + i}, Vector3::up(), intensity, last);
        return last;
    }

    SkidmarkRenderer* marks = nullptr;
};

TEST_F(SkidmarkTest, IndicesRunRoundTheRing) {
    std::vector<int> got;
    int last = -1;
    for (int i = 0; i < 10; ++i) got.push_back(last = marks->AddSkidMark({0, 0, float(i)}, Vector3::up(), 1, last));
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(marks->markCount(), 8);
}

TEST_F(SkidmarkTest, TooCloseReturnsTheLastIndexAndAddsNothing) {
    int a = marks->AddSkidMark({0, 0, 0}, Vector3::up(), 1, -1);
    int b = marks->AddSkidMark({0, 0, 0.1f}, Vector3::up(), 1, a);
    EXPECT_EQ(b, a);
    EXPECT_EQ(marks->markCount(), 1);
    int c = marks->AddSkidMark({0, 0, 0.5f}, Vector3::up(), 1, a);
    EXPECT_NE(c, a);
    EXPECT_EQ(marks->markCount(), 2);
}

TEST_F(SkidmarkTest, ChainedMarksMakeQuadsAndNewStripsDoNot) {
    int last = Strip(3);
    EXPECT_EQ(marks->Vertices().size(), 2u * 4 * 9);  // two quads between three marks
    EXPECT_EQ(marks->quadCount(), 2);
    EXPECT_EQ(marks->QuadAlpha(0), 0.0f);  // a strip's first mark has no quad
    // A second wheel starting fresh: its first mark adds no quad.
    marks->AddSkidMark({5, 0, 0}, Vector3::up(), 1, -1);
    marks->Vertices();
    EXPECT_EQ(marks->quadCount(), 2);
    // A jump beyond maxGap breaks the strip instead of drawing a long smear.
    int far = marks->AddSkidMark({0, 0, 100}, Vector3::up(), 1, last);
    EXPECT_EQ(marks->QuadAlpha(far), 0.0f);
}

TEST_F(SkidmarkTest, QuadsLieFlatAcrossTheDirectionAtMarkWidth) {
    marks->markWidth = 0.4f;
    marks->groundOffset = 0.02f;
    Strip(2);
    const std::vector<float>& v = marks->Vertices();
    ASSERT_EQ(v.size(), 4u * 9);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(v[k * 9 + 1], 0.02f, 1e-6);            // lifted off the ground
        EXPECT_NEAR(std::fabs(v[k * 9 + 0]), 0.2f, 1e-6);  // half the width each side of the path
    }
}

TEST_F(SkidmarkTest, OldestMarksFadeBeforeReuseAndIntensityScales) {
    int last = Strip(8, 0.5f);
    // Ages 0..3 are in the unfaded half; ages 4..7 fade linearly: alpha = 0.5 * (8 - age) / 4.
    EXPECT_FLOAT_EQ(marks->QuadAlpha(7), 0.5f);         // age 0
    EXPECT_FLOAT_EQ(marks->QuadAlpha(4), 0.5f);         // age 3
    EXPECT_FLOAT_EQ(marks->QuadAlpha(2), 0.5f * 3 / 4);  // age 5
    EXPECT_FLOAT_EQ(marks->QuadAlpha(1), 0.5f * 2 / 4);  // age 6
    // One more mark overwrites slot 0, the start of quad 1: that quad is gone.
    last = marks->AddSkidMark({0, 0, 8}, Vector3::up(), 1.0f, last);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(marks->QuadAlpha(1), 0.0f);
    EXPECT_FLOAT_EQ(marks->QuadAlpha(0), 1.0f);  // the new one at full intensity
    EXPECT_FLOAT_EQ(marks->QuadAlpha(2), 0.5f * 2 / 4);  // aged by one
}

TEST_F(SkidmarkTest, ClearRemovesEverything) {
    Strip(5);
    marks->ClearMarks();
    EXPECT_EQ(marks->markCount(), 0);
    EXPECT_TRUE(marks->Vertices().empty());
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, Vector3::up(), 1, -1), 0);
}

}  // namespace
}  // namespace vorin
