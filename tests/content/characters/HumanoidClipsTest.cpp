// The walking figure's clips read as a person: feet stay put while they carry the body, arms
// swing against the legs, the crouch is low, and a gait cycle travels exactly its stride.
#include <gtest/gtest.h>

#include <cmath>

#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidSkeleton.h"
#include "vorin/animation/ClipPlayer.h"

namespace {
using namespace vorin;
using namespace dravenna::humanoid;

Pose ModelPose(const AnimationClip& clip, float t, bool inPlace = false) {
    const auto s = dravenna::humanoid::Skeleton();
    Pose local = s->BindPose();
    clip.Sample(*s, t, local, inPlace);
    Pose model;
    s->ToModelSpace(local, model);
    return model;
}

Vector3 At(const Pose& p, const char* bone) { return p[static_cast<size_t>(dravenna::humanoid::Skeleton()->IndexOf(bone))].position; }

struct GaitCase {
    const char* clip;
    GaitTiming timing;
};

class Gaits : public ::testing::TestWithParam<GaitCase> {};

TEST_P(Gaits, PlantedFeetDoNotSlideAndTheCycleTravelsItsStride) {
    const GaitCase& c = GetParam();
    auto clip = Clip(c.clip);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, c.timing.cycle, 1e-6f);
    // Root motion: one cycle travels one stride (speed x cycle), straight ahead.
    const Vector3 cycle = clip->RootMotion(0.0f, clip->length, AnimationWrapMode::Loop);
    EXPECT_NEAR(cycle.z, c.timing.stride(), 1e-4f);
    EXPECT_NEAR(cycle.x, 0.0f, 1e-5f);
    ClipPlayer player;
    player.AddClip(clip);
    player.Play(c.clip);
    Vector3 travelled;
    for (int i = 0; i < 300; ++i) {
        player.Advance(clip->length / 100.0f);
        travelled += player.TakeRootMotion();
    }
    EXPECT_NEAR(travelled.z, 3.0f * c.timing.stride(), 1e-3f);

    // While an ankle is at its lowest (on the ground) it stays where it was put down.
    for (const char* foot : {"Foot.L", "Foot.R"}) {
        float groundZ = NAN, worst = 0.0f;
        int planted = 0;
        for (int k = 0; k <= 200; ++k) {
            const float t = clip->length * k / 200.0f;
            const Vector3 a = At(ModelPose(*clip, t), foot);
            if (a.y > kAnkleHeight + 0.004f) {
                groundZ = NAN;
                continue;
            }
            ++planted;
            if (std::isnan(groundZ)) groundZ = a.z;
            worst = std::max(worst, std::fabs(a.z - groundZ));
        }
        EXPECT_GT(planted, 20) << foot;  // a real stance, not a touch
        EXPECT_LT(worst, 0.012f) << foot << " slides while planted";
    }

    // Arms against legs: the left hand is forward while the left foot is back, and the other way.
    float correlation = 0.0f;
    for (int k = 0; k < 48; ++k) {
        const Pose p = ModelPose(*clip, clip->length * k / 48.0f);
        const float hips = At(p, "Hips").z;
        correlation += (At(p, "Hand.L").z - At(p, "Chest").z) * (At(p, "Foot.L").z - hips);
        correlation += (At(p, "Hand.R").z - At(p, "Chest").z) * (At(p, "Foot.R").z - hips);
    }
    EXPECT_LT(correlation, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Humanoid, Gaits,
                         ::testing::Values(GaitCase{clips::kWalk, WalkTiming()}, GaitCase{clips::kTrot, TrotTiming()},
                                           GaitCase{clips::kRun, RunTiming()},
                                           GaitCase{clips::kCrouchRun, CrouchRunTiming()}),
                         [](const auto& info) { return std::string(info.param.clip); });

TEST(HumanoidClips, EveryClipExistsKeepsFeetOutOfTheGroundAndCrouchIsLow) {
    const char* names[] = {clips::kIdle, clips::kWalk, clips::kTrot, clips::kRun, clips::kCrouchIdle,
                           clips::kCrouchRun, clips::kJump, clips::kFall, clips::kLand, clips::kSeated};
    for (const char* n : names) {
        auto clip = Clip(n);
        ASSERT_TRUE(clip) << n;
        if (std::string(n) == clips::kSeated) continue;  // sits on a seat above the model's origin
        for (int k = 0; k <= 40; ++k) {
            const Pose p = ModelPose(*clip, clip->length * k / 40.0f, true);
            for (const BoneTransform& b : p) {
                EXPECT_TRUE(std::isfinite(b.position.x) && std::isfinite(b.position.y) && std::isfinite(b.rotation.w)) << n;
            }
            // Between keys the joints turn on arcs, so a planted ankle may dip a few millimetres.
            EXPECT_GE(At(p, "Foot.L").y, kAnkleHeight - 0.01f) << n << " at " << k;
            EXPECT_GE(At(p, "Foot.R").y, kAnkleHeight - 0.01f) << n << " at " << k;
        }
    }
    EXPECT_FALSE(Clip("moonwalk"));
    // The crouch is a visible one: the head comes down by more than a quarter of its height.
    const float standingHead = At(ModelPose(*Clip(clips::kIdle), 0.0f), "Head").y;
    const float crouchHead = At(ModelPose(*Clip(clips::kCrouchIdle), 0.0f), "Head").y;
    const float crouchRunHead = At(ModelPose(*Clip(clips::kCrouchRun), 0.2f, true), "Head").y;
    EXPECT_LT(crouchHead, standingHead * 0.75f);
    EXPECT_LT(crouchRunHead, standingHead * 0.8f);
    // The jump tucks the feet up; landing gives at the knees before standing again.
    const Pose tuck = ModelPose(*Clip(clips::kJump), Clip(clips::kJump)->length);
    EXPECT_GT(At(tuck, "Foot.L").y, 0.25f);
    const auto land = Clip(clips::kLand);
    EXPECT_LT(At(ModelPose(*land, land->length * 0.3f), "Hips").y, kHipHeight - 0.2f);
    EXPECT_NEAR(At(ModelPose(*land, land->length), "Hips").y, At(ModelPose(*Clip(clips::kIdle), 0.0f), "Hips").y, 0.02f);
}

}  // namespace
