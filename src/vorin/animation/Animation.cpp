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
    player.Sample(*skeleton, pose_, extractRootMotion);
    binding_.Apply(pose_);
    rootMotion = transform()->rotation() * player.TakeRootMotion();
}

}  // namespace vorin
