// Animation cost per character and frame: the walking figure's clip player blending two gaits in
// a cross-fade and writing its 17 bones, and the seated driver's animator with both hands and
// the head solved by IK, for 1 and 50 characters; and the same drivers posed only while seen,
// with nothing drawing them (what a headless frame or a figure behind the camera costs). The pass is timed alone (AnimationSystem's
// EvaluateAll over a 1/60 s frame), so the counters read microseconds per character per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "EngineMain.h"
#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "vorin/animation/Animation.h"
#include "vorin/animation/AnimationSystem.h"
#include "vorin/animation/Animator.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"

using namespace vorin;
using namespace dravenna;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Two hands on fixed points in front of the chest and a look point ahead.
struct HandsOnWheel final : Component, AnimatorIKHandler {
    VORIN_COMPONENT(HandsOnWheel)
    void OnAnimatorIK(int) override {
        Animator* a = GetComponent<Animator>();
        const Vector3 base = transform()->position();
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        a->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1);
        a->SetIKPosition(AvatarIKGoal::LeftHand, base + Vector3{-0.17f, 0.55f, 0.45f});
        a->SetIKRotation(AvatarIKGoal::LeftHand, Quaternion::identity());
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
        a->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
        a->SetIKPosition(AvatarIKGoal::RightHand, base + Vector3{0.17f, 0.55f, 0.45f});
        a->SetIKRotation(AvatarIKGoal::RightHand, Quaternion::identity());
        a->SetLookAtWeight(1.0f, 0.3f, 0.6f, 1.0f, 0.5f);
        a->SetLookAtPosition(base + Vector3{0.1f, 0.9f, 1.0f});
    }
};

void Walkers(int n) {
    World::Get().Clear();
    Time::Reset();
    for (int i = 0; i < n; ++i) {
        humanoid::Model m = humanoid::Build("Walker " + std::to_string(i), nullptr);
        m.root->transform()->SetPosition({static_cast<float>(i % 10) * 2.0f, 0, static_cast<float>(i / 10) * 2.0f});
        auto* a = m.root->AddComponent<Animation>();
        a->skeleton = humanoid::Skeleton();
        for (const auto& c : humanoid::AllClips()) a->AddClip(c);
        a->Play(humanoid::clips::kWalk);
        a->CrossFade(humanoid::clips::kTrot, 1e6f);  // blending two gaits the whole time
    }
    World::Get().Frame(kDt);
}

void Drivers(int n, AnimationCulling culling = AnimationCulling::AlwaysAnimate) {
    World::Get().Clear();
    Time::Reset();
    for (int i = 0; i < n; ++i) {
        humanoid::Model m = humanoid::Build("Driver " + std::to_string(i), nullptr);
        m.root->transform()->SetPosition({static_cast<float>(i % 10) * 2.0f, 0, static_cast<float>(i / 10) * 2.0f});
        auto* a = m.root->AddComponent<Animator>();
        a->skeleton = humanoid::Skeleton();
        a->culling = culling;
        a->controller.AddState({"Seated", humanoid::Clip(humanoid::clips::kSeated), 1.0f, {}});
        m.root->AddComponent<HandsOnWheel>();
    }
    World::Get().Frame(kDt);
}

void Report(benchmark::State& state) {
    // Seconds per character and frame (shown with its unit, e.g. "5.1us").
    state.counters["per_character"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_WalkerAnimation(benchmark::State& state) {
    Walkers(static_cast<int>(state.range(0)));
    for (auto _ : state) AnimationSystem::EvaluateAll(kDt);
    Report(state);
    World::Get().Clear();
}
BENCHMARK(BM_WalkerAnimation)->Arg(1)->Arg(50);

static void BM_DriverAnimationWithIK(benchmark::State& state) {
    Drivers(static_cast<int>(state.range(0)));
    for (auto _ : state) AnimationSystem::EvaluateAll(kDt);
    Report(state);
    World::Get().Clear();
}
BENCHMARK(BM_DriverAnimationWithIK)->Arg(1)->Arg(50);

static void BM_DriverAnimationUnseen(benchmark::State& state) {
    Drivers(static_cast<int>(state.range(0)), AnimationCulling::PoseWhenSeen);
    for (auto _ : state) AnimationSystem::EvaluateAll(kDt);
    Report(state);
    World::Get().Clear();
}
BENCHMARK(BM_DriverAnimationUnseen)->Arg(1)->Arg(50);

DRAVENNA_BENCHMARK_MAIN()
