/*
 * Keeps one hook in the world's Animate phase that evaluates the active Animation components and
 * then the active Animators over the frame's delta time.
 */
#include "vorin/animation/AnimationSystem.h"

#include "vorin/animation/Animation.h"
#include "vorin/animation/Animator.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/Registry.h"

namespace vorin {

namespace {
// Id of the installed hook; 0 stands for not installed, so a second Install adds nothing and
// Uninstall can be repeated.
int gHook = 0;
}

void AnimationSystem::Install() {
    if (!gHook) gHook = World::Get().AddHook(World::Phase::Animate, [] { EvaluateAll(Time::deltaTime()); });
}

void AnimationSystem::Uninstall() {
    if (gHook) World::Get().RemoveHook(gHook);
    gHook = 0;
}

void AnimationSystem::EvaluateAll(float dt) {
    // By index: an IK handler may create or destroy models while the pass runs.
    auto& players = Registry<Animation>::All();
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i]->isActiveAndEnabled()) players[i]->Evaluate(dt);
    auto& animators = Registry<Animator>::All();
    for (size_t i = 0; i < animators.size(); ++i)
        if (animators[i]->isActiveAndEnabled()) animators[i]->Evaluate(dt);
}

}  // namespace vorin
