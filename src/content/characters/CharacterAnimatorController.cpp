/*
 * Sets up the walker's animator: parameters first, then three states that each blend clips by one
 * float, then the transitions that the two bools drive between them. The transitions refer to
 * states by the indices AddState returns, so the states must be added before them.
 */
#include "content/characters/CharacterAnimatorController.h"

#include "content/characters/HumanoidClips.h"

namespace dravenna::humanoid {
using namespace vorin;

void BuildCharacterAnimatorController(AnimatorController& c) {
    using Mode = AnimatorCondition::Mode;
    for (const char* name : {"Forward", "Turn", "Jump", "JumpLeg"}) c.AddParameter(name, AnimatorParameterType::Float);
    c.AddParameter("Crouch", AnimatorParameterType::Bool);
    // Starts as true; otherwise a new character would meet the condition for leaving Grounded
    // before anything had set the parameter.
    c.AddParameter("OnGround", AnimatorParameterType::Bool, 1.0f);

    // Forward 0.5 is the default walking pace, 1 the pace with Left Shift.
    AnimatorStateInfo grounded;
    grounded.name = "Grounded";
    grounded.blendParameter = "Forward";
    grounded.motions = {{Clip(clips::kIdle), 0.0f}, {Clip(clips::kWalk), 0.5f}, {Clip(clips::kTrot), 1.0f}};
    AnimatorStateInfo crouching;
    crouching.name = "Crouching";
    crouching.blendParameter = "Forward";
    crouching.motions = {{Clip(clips::kCrouchIdle), 0.0f}, {Clip(clips::kCrouchRun), 0.5f}};
    AnimatorStateInfo airborne;
    airborne.name = "Airborne";
    airborne.blendParameter = "Jump";  // the vertical speed: rising or falling
    airborne.motions = {{Clip(clips::kFall), -1.0f}, {Clip(clips::kJump), 1.0f}};
    airborne.motionFade = 0.3f;

    const int g = c.AddState(grounded);
    const int k = c.AddState(crouching);
    const int a = c.AddState(airborne);
    c.AddTransition({g, a, {{"OnGround", Mode::IfNot}}, 0.1f});
    c.AddTransition({k, a, {{"OnGround", Mode::IfNot}}, 0.1f});
    // Airborne leads only to Grounded, so landing with Crouch held passes through Grounded before
    // the next transition takes it to Crouching.
    c.AddTransition({a, g, {{"OnGround", Mode::If}}, 0.1f});
    c.AddTransition({g, k, {{"Crouch", Mode::If}}, 0.2f});
    c.AddTransition({k, g, {{"Crouch", Mode::IfNot}}, 0.2f});
}

}  // namespace dravenna::humanoid
