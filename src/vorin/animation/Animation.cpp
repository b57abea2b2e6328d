/*
 * Advances a figure's clips on each evaluation, then writes the pose to its bones or, for an
 * unseen figure under PoseWhenSeen, only marks it stale. UpdatePose later writes a stale pose from
 * the player's present state, without advancing the clips.
 */
#include "vorin/animation/Animation.h"

#include "vorin/animation/AnimationSystem.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Registry.h"

namespace vorin {

Animation::Animation() { Registry<Animation>::Add(this); }
Animation::~Animation() { Registry<Animation>::Remove(this); }

void Animation::Evaluate(float dt) {
    if (!binding_.Bind(skeleton, transform())) return;
    player.Advance(dt);
    // Taken before the culling return, so an unseen figure still reports its travel.
    rootMotion = transform()->rotation() * player.TakeRootMotion();
    if (culling == AnimationCulling::PoseWhenSeen && !culling_.Seen(*gameObject())) {
        culling_.MarkStale(this);
        return;
    }
    PoseBones();
}

void Animation::UpdatePose() {
    if (culling_.stale() && binding_.Bind(skeleton, transform())) PoseBones();
}

float Animation::stalePoseReach() const {
    return skeleton ? 2.0f * culling_.Reach(*skeleton, player, extractRootMotion) : 0.0f;
}

void Animation::PoseBones() {
    culling_.MarkFresh();
    player.Sample(*skeleton, pose_, extractRootMotion);
    binding_.Apply(pose_);
}

}  // namespace vorin
