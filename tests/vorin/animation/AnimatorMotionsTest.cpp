// A state that picks among clips by a float parameter: the nearest threshold plays, a change of
// motion cross-fades and carries the cycle's phase over, and normalized time follows the motion.
#include <gtest/gtest.h>

#include <memory>

#include "vorin/animation/AnimatorController.h"

namespace vorin {
namespace {

std::shared_ptr<const AnimationClip> Loop(const char* name, float length) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    return c;
}

TEST(AnimatorMotions, NearestThresholdPlaysAndAChangeKeepsThePhase) {
    AnimatorController c;
    c.AddParameter("Forward", AnimatorParameterType::Float);
    AnimatorStateInfo s;
    s.name = "Grounded";
    s.blendParameter = "Forward";
    s.motions = {{Loop("idle", 2.0f), 0.0f}, {Loop("walk", 1.0f), 0.5f}, {Loop("run", 0.5f), 1.0f}};
    c.AddState(s);
    EXPECT_TRUE(c.player().IsPlaying("Grounded#0"));
    c.SetFloat("Forward", 0.45f);
    c.Update(0.0f);
    EXPECT_TRUE(c.IsInState("Grounded"));
    c.Update(0.3f);  // the fade of 0.25 s is done, 0.3 s into the 1 s walk
    EXPECT_FALSE(c.player().IsPlaying("Grounded#0"));
    EXPECT_NEAR(c.normalizedTime(), 0.3f, 1e-4f);
    c.SetFloat("Forward", 0.9f);
    c.Update(0.0f);
    // The run takes over at the walk's phase: 0.3 of its own 0.5 s cycle.
    EXPECT_NEAR(c.normalizedTime(), 0.3f, 1e-4f);
    EXPECT_NEAR(c.player().Find("Grounded#2")->time, 0.15f, 1e-4f);
    EXPECT_TRUE(c.IsInState("Grounded"));
}

}  // namespace
}  // namespace vorin
