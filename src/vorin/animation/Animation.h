#pragma once
// The clip-based animation player of a model: clips addressed by name, each with its own speed
// and wrap mode, Play and CrossFade (default fade time 0.3 s). It evaluates once a frame, after
// the per-frame updates and before the late ones, in headless runs too, and writes the pose to
// the model's bone objects. The root bone's ground travel is kept out of the pose and reported as
// `rootMotion`, for a mover that wants it. With `culling` set to PoseWhenSeen the clips and root
// motion advance every frame but the bones are written only while the figure is seen or asked
// for (PoseCulling.h).
#include <memory>
#include <string>

#include "vorin/animation/BoneBinding.h"
#include "vorin/animation/ClipPlayer.h"
#include "vorin/animation/PoseCulling.h"
#include "vorin/core/Component.h"

namespace vorin {

class Animation final : public Component, public SkinnedPoseSource {
    VORIN_COMPONENT(Animation)
public:
    Animation();
    ~Animation() override;

    std::shared_ptr<const Skeleton> skeleton;
    bool extractRootMotion = true;
    AnimationCulling culling = AnimationCulling::AlwaysAnimate;
    ClipPlayer player;
    Vector3 rootMotion;  // world-space ground travel of the last evaluation, m

    AnimationState* AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {}) {
        return player.AddClip(std::move(clip), std::move(name));
    }
    AnimationState* operator[](const std::string& name) { return player.Find(name); }
    bool Play(const std::string& name) { return player.Play(name); }
    bool CrossFade(const std::string& name, float fadeLength = ClipPlayer::kDefaultFadeLength) {
        return player.CrossFade(name, fadeLength);
    }
    bool IsPlaying(const std::string& name) const { return player.IsPlaying(name); }

    // One evaluation over dt seconds (the animation pass calls it with the frame time).
    void Evaluate(float dt);
    // Writes the bones now if the last evaluation left them stale (a figure nobody saw).
    void UpdatePose();
    bool poseStale() const { return culling_.stale(); }

    // SkinnedPoseSource: a view about to show the figure.
    void BringPoseUpToDate() override { UpdatePose(); }
    float stalePoseReach() const override;

private:
    void PoseBones();
    BoneBinding binding_;
    Pose pose_;
    mutable PoseCulling culling_;
};

}  // namespace vorin
