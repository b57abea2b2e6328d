// The animation layer's maths: the two-bone solver, the cross-fade weights, clip sampling under
// the wrap modes, events, root motion and the state machine.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "vorin/animation/AnimatorController.h"
#include "vorin/animation/ClipPlayer.h"
#include "vorin/animation/InverseKinematics.h"

namespace {
using namespace vorin;

// An arm of 0.30 m upper and 0.25 m lower bone, hanging straight down from the shoulder at origin.
constexpr Vector3 kShoulder{0, 0, 0}, kElbow{0, -0.30f, 0}, kWrist{0, -0.55f, 0};

Vector3 Apply(const TwoBoneSolution& s, Vector3 root, Vector3 mid, Vector3 end) {
    // Rotate the chain as the animator would: the root turn moves both joints, the middle turn
    // then moves the end about the new middle joint.
    const Vector3 newMid = root + s.rootDelta * (mid - root);
    const Vector3 movedEnd = root + s.rootDelta * (end - root);
    return newMid + s.midDelta * (movedEnd - newMid);
}

TEST(TwoBoneIK, ReachesTargetsWithinOneMillimetreKeepingBoneLengths) {
    const Vector3 pole{0, -0.3f, -1};  // elbow points backwards
    const Vector3 targets[] = {{0.2f, -0.3f, 0.2f}, {0, -0.1f, 0.3f}, {-0.3f, 0.1f, 0.2f}, {0.05f, -0.5f, 0.1f},
                               {0.0f, 0.2f, 0.05f}, {0.35f, -0.2f, 0.0f}};
    for (Vector3 t : targets) {
        SCOPED_TRACE(::testing::Message() << "target " << t.x << " " << t.y << " " << t.z);
        const TwoBoneSolution s = SolveTwoBone(kShoulder, kElbow, kWrist, t, pole);
        EXPECT_TRUE(s.reached);
        const Vector3 end = Apply(s, kShoulder, kElbow, kWrist);
        EXPECT_LT(Vector3::Distance(end, t), 0.001f);
        EXPECT_NEAR(Vector3::Distance(kShoulder, s.mid), 0.30f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(s.mid, end), 0.25f, 1e-4f);
        // The elbow bends to the pole's side of the shoulder-target line.
        const Vector3 d = t.normalized();
        EXPECT_GT(Vector3::Dot(Vector3::ProjectOnPlane(s.mid, d), Vector3::ProjectOnPlane(pole, d)), 0.0f);
    }
}

TEST(TwoBoneIK, StopsAtFullStretchTowardsAnUnreachableTarget) {
    const Vector3 target{1.0f, 0.5f, 2.0f};  // 2.29 m away, the arm reaches 0.55 m
    const TwoBoneSolution s = SolveTwoBone(kShoulder, kElbow, kWrist, target, {0, 0, -1});
    EXPECT_FALSE(s.reached);
    const Vector3 end = Apply(s, kShoulder, kElbow, kWrist);
    EXPECT_NEAR(end.magnitude(), 0.55f, 1e-3f);
    EXPECT_LT(Vector3::Distance(end.normalized(), target.normalized()), 1e-3f);
    // Straight: the elbow lies on the line.
    EXPECT_LT(Vector3::Distance(s.mid, target.normalized() * 0.30f), 2e-3f);
}

TEST(TwoBoneIK, BadInputLeavesTheChainAlone) {
    const float nan = std::nanf("");
    const TwoBoneSolution atRoot = SolveTwoBone(kShoulder, kElbow, kWrist, kShoulder, {0, 0, -1});
    const TwoBoneSolution notFinite = SolveTwoBone(kShoulder, kElbow, kWrist, {nan, 0, 0}, {0, 0, -1});
    for (const TwoBoneSolution& s : {atRoot, notFinite}) {
        EXPECT_EQ(s.rootDelta, Quaternion::identity());
        EXPECT_EQ(s.midDelta, Quaternion::identity());
        EXPECT_EQ(s.end, kWrist);
    }
}

TEST(LookAt, TurnsTowardsThePointByWeightWithinTheLimit) {
    const Vector3 head{0, 1.6f, 0};
    const Vector3 target{1, 1.6f, 1};  // 45 degrees to the right
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), LookRotationDelta(head, Vector3::forward(), target, 1.0f, 90.0f)), 45.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), LookRotationDelta(head, Vector3::forward(), target, 0.6f, 90.0f)), 27.0f, 0.05f);
    const Vector3 behind{0, 1.6f, -1};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), LookRotationDelta(head, Vector3::forward(), behind, 1.0f, 90.0f)), 90.0f, 0.05f);
}

// A one-bone skeleton and clips that move the bone along x from 0 to `to` over `length` s.
std::shared_ptr<Skeleton> OneBone() {
    auto s = std::make_shared<Skeleton>();
    s->AddBone("Hips", -1, {0, 1, 0});
    return s;
}

std::shared_ptr<AnimationClip> Slide(const char* name, float to, float length, AnimationWrapMode mode = AnimationWrapMode::Loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = mode;
    c->Curve("Hips").translation = {{0.0f, {0, 1, 0}}, {length, {to, 1, 0}}};
    return c;
}

TEST(ClipPlayer, CrossFadeWeightsAlwaysSumToOne) {
    ClipPlayer p;
    p.AddClip(Slide("a", 1, 1));
    p.AddClip(Slide("b", 2, 1));
    p.AddClip(Slide("c", 3, 1));
    ASSERT_TRUE(p.Play("a"));
    p.CrossFade("b", 0.3f);
    std::vector<float> seen;
    for (int i = 0; i < 40; ++i) {
        // A second fade cuts into the first one half-way, with three clips blending at once.
        if (i == 9) p.CrossFade("c", 0.5f);
        p.Advance(1.0f / 60.0f);
        EXPECT_NEAR(p.totalWeight(), 1.0f, 1e-5f) << "frame " << i;
        seen.push_back(p.Find("b")->weight);
    }
    EXPECT_GT(seen[8], 0.4f);  // b was half in when c started
    EXPECT_FLOAT_EQ(p.Find("c")->weight, 1.0f);
    EXPECT_FALSE(p.IsPlaying("a"));
    EXPECT_FALSE(p.IsPlaying("b"));
}

TEST(ClipPlayer, BlendedPoseIsTheWeightedAverage) {
    auto skeleton = OneBone();
    ClipPlayer p;
    AnimationState* a = p.AddClip(Slide("a", 1, 1));
    AnimationState* b = p.AddClip(Slide("b", -1, 1));
    p.Play("a");
    p.CrossFade("b", 1.0f);
    a->speed = b->speed = 0.0f;  // hold both at their start ...
    a->time = 0.5f;              // ... a at x = 0.5 and b at x = 0
    p.Advance(0.25f);              // a quarter of the fade: a weighs 0.75
    Pose pose;
    p.Sample(*skeleton, pose, false);
    EXPECT_NEAR(pose[0].position.x, 0.375f, 1e-5f);
}

TEST(ClipPlayer, WrapModes) {
    struct Case {
        AnimationWrapMode mode;
        float time, clipTime;
    } cases[] = {
        {AnimationWrapMode::Loop, 2.5f, 0.5f},         {AnimationWrapMode::Loop, -0.25f, 0.75f},
        {AnimationWrapMode::ClampForever, 7.0f, 1.0f}, {AnimationWrapMode::ClampForever, -1.0f, 0.0f},
        {AnimationWrapMode::PingPong, 1.25f, 0.75f},   {AnimationWrapMode::PingPong, 2.25f, 0.25f},
        {AnimationWrapMode::Once, 3.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AnimationClip::WrappedTime(c.time, 1.0f, c.mode), c.clipTime)
            << static_cast<int>(c.mode) << " at " << c.time;
    EXPECT_EQ(AnimationClip::WrappedTime(std::nanf(""), 1.0f, AnimationWrapMode::Loop), 0.0f);
}

TEST(ClipPlayer, SpeedAndNormalizedTime) {
    ClipPlayer p;
    AnimationState* s = p.AddClip(Slide("a", 1, 0.8f));
    p.Play("a");
    s->speed = 2.0f;
    p.Advance(0.6f);  // 1.2 s of clip: one and a half loops
    EXPECT_NEAR(s->normalizedTime(), 1.5f, 1e-5f);
    s->SetNormalizedTime(0.25f);
    EXPECT_NEAR(s->time, 0.2f, 1e-6f);
}

TEST(ClipPlayer, EventsFireOncePerPassAcrossLoops) {
    auto clip = Slide("walk", 1, 1.0f);
    clip->events = {{0.25f, "Left"}, {0.75f, "Right"}};
    ClipPlayer p;
    p.AddClip(clip);
    p.Play("walk");
    std::vector<std::string> heard;
    for (int i = 0; i < 30; ++i) p.Advance(0.1f, [&](const AnimationEvent& e) { heard.push_back(e.name); });
    // Three seconds: L R L R L R.
    ASSERT_EQ(heard.size(), 6u);
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i], i % 2 ? "Right" : "Left");
    heard.clear();
    p.Advance(2.0f, [&](const AnimationEvent& e) { heard.push_back(e.name); });  // one long frame
    EXPECT_EQ(heard.size(), 4u);
}

TEST(RootMotion, OneCycleGivesTheAuthoredStrideAndLongFramesLoseNothing) {
    // Hips move 1.4 m forward over a 1.05 s cycle, bobbing on the way.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "walk";
    clip->length = 1.05f;
    clip->rootBone = "Hips";
    auto& keys = clip->Curve("Hips").translation;
    for (int i = 0; i <= 8; ++i) {
        const float t = clip->length * i / 8.0f;
        keys.push_back({t, {0.0f, 1.0f + 0.03f * std::sin(t * 12.0f), 1.4f * i / 8.0f}});
    }
    auto skeleton = OneBone();
    for (float dt : {1.0f / 60.0f, 1.0f / 7.0f, 0.35f}) {
        ClipPlayer p;
        p.AddClip(clip);
        p.Play("walk");
        Vector3 total;
        float t = 0.0f;
        while (t + dt <= 3.0f * clip->length + 1e-6f) {
            p.Advance(dt);
            total += p.TakeRootMotion();
            t += dt;
        }
        const float remaining = 3.0f * clip->length - t;
        p.Advance(remaining);
        total += p.TakeRootMotion();
        EXPECT_NEAR(total.z, 3 * 1.4f, 1e-4f) << "dt " << dt;
        EXPECT_NEAR(total.y, 0.0f, 1e-6f);
        // In place, the hips keep their bob but not their travel.
        Pose pose;
        p.Sample(*skeleton, pose, true);
        EXPECT_NEAR(pose[0].position.z, 0.0f, 1e-6f);
    }
}

TEST(AnimatorController, ParametersDriveStatesAndTriggersAreUsedUp) {
    AnimatorController a;
    a.AddParameter("Forward", AnimatorParameterType::Float);
    a.AddParameter("OnGround", AnimatorParameterType::Bool, 1.0f);
    a.AddParameter("Jump", AnimatorParameterType::Trigger);
    const int grounded = a.AddState({"Grounded", Slide("idle", 0, 1), 1.0f, {}});
    const int moving = a.AddState({"Moving", Slide("walk", 1, 1), 1.0f, "Forward"});
    const int airborne = a.AddState({"Airborne", Slide("fall", 0, 1), 1.0f, {}});
    const int landing = a.AddState({"Landing", Slide("land", 0, 0.5f, AnimationWrapMode::ClampForever), 1.0f, {}});
    using M = AnimatorCondition::Mode;
    a.AddTransition({grounded, moving, {{"Forward", M::Greater, 0.1f}}, 0.2f, -1});
    a.AddTransition({moving, grounded, {{"Forward", M::Less, 0.1f}}, 0.2f, -1});
    a.AddTransition({-1, airborne, {{"Jump", M::If, 0}}, 0.1f, -1});
    a.AddTransition({airborne, landing, {{"OnGround", M::If, 0}}, 0.1f, 0.5f});
    a.AddTransition({landing, grounded, {}, 0.2f, 0.9f});

    EXPECT_TRUE(a.IsInState("Grounded"));
    a.SetFloat("Forward", 0.8f);
    a.Update(0.02f);
    EXPECT_TRUE(a.IsInState("Moving"));
    EXPECT_FLOAT_EQ(a.player().Find("Moving")->speed, 0.8f);
    a.SetTrigger("Jump");
    a.Update(0.02f);
    EXPECT_TRUE(a.IsInState("Airborne"));
    EXPECT_FALSE(a.GetBool("Jump"));  // the transition used the trigger
    a.Update(0.2f);                    // on the ground, but before the exit time
    EXPECT_TRUE(a.IsInState("Airborne"));
    a.Update(0.4f);
    a.Update(0.0f);
    EXPECT_TRUE(a.IsInState("Landing"));
    for (int i = 0; i < 40; ++i) a.Update(0.02f);
    EXPECT_TRUE(a.IsInState("Moving"));  // back through Grounded, Forward still held
    // Bad values are refused; the damped setting approaches its target.
    a.SetFloat("Forward", std::nanf(""));
    EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.8f);
    for (int i = 0; i < 100; ++i) a.SetFloat("Forward", 0.0f, 0.1f, 0.02f);
    EXPECT_NEAR(a.GetFloat("Forward"), 0.0f, 1e-3f);
    EXPECT_EQ(a.StateIndex("Nope"), -1);
}

}  // namespace
