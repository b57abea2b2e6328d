#pragma once
// The animation pass: once a frame, after the per-frame updates, routines and delayed calls and
// before the late updates, every active Animation and Animator evaluates over the frame time.
// It runs headless too; drawing is not needed to pose a model.
namespace vorin {

class AnimationSystem {
public:
    static void Install();
    static void Uninstall();
    static void EvaluateAll(float dt);
};

}  // namespace vorin
