#pragma once
// The walking character whose motion comes from its animation: keyboard input, relative to the
// camera, feeds the animator forward and turn amounts, and the clips' root motion drives a
// rigid-body capsule over the ground. Jumping, falling, crouching (with a headroom check before
// standing up), footsteps and landing are its own.
#include <vector>

#include "vorin/animation/Animator.h"
#include "vorin/audio/AudioClip.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/core/Vector.h"
#include "vorin/physics/CapsuleCollider.h"
#include "vorin/physics/Rigidbody.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class ControllerCharacter final : public vorin::Component {
    VORIN_COMPONENT(ControllerCharacter)
public:
    enum class CharacterState { Grounded = 0, Airborne = 1 };
    enum class MovementState { Idle = 0, Walking = 1, Running = 2, Crouching = 3 };
    static constexpr float k_Half = 0.5f;

    CharacterState m_CharacterState = CharacterState::Grounded;
    MovementState m_MovementState = MovementState::Idle;
    float m_MovingTurnSpeed = 360.0f;      // degrees/s per radian of turn at full forward amount
    float m_StationaryTurnSpeed = 180.0f;  // ... standing
    float m_JumpPower = 12.0f;             // m/s of take-off
    float m_GravityMultiplier = 2.0f;      // while airborne
    float m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 1.0f;
    float m_AnimSpeedMultiplier = 1.0f;
    float m_GroundCheckDistance = 0.1f;  // m of ground ray (changes while airborne)
    float m_TurnAmount = 0.0f;           // radians
    float m_ForwardAmount = 0.0f;
    bool m_Crouching = false, m_WasCrouching = false;
    bool m_IsGrounded = false;
    vorin::Vector3 m_GroundNormal = vorin::Vector3::up();
    float m_OrigGroundCheckDistance = 0.1f;
    std::vector<vorin::AudioClipPtr> m_FootstepSounds;
    vorin::AudioClipPtr m_JumpSound, m_LandSound;  // optional
    float m_WalkStepInterval = 0.5f;
    float m_RunStepInterval = 0.35f;
    float m_CrouchStepInterval = 0.6f;
    vorin::Ref<vorin::AudioSource> m_AudioSource;
    float m_StepCycle = 0.0f, m_NextStep = 0.0f, m_StepInterval = 0.0f;
    vorin::Ref<vorin::Transform> m_Camera;  // null: input along the world axes
    vorin::Ref<vorin::CapsuleCollider> m_Capsule;
    vorin::Ref<vorin::Rigidbody> m_Rigidbody;
    vorin::Ref<vorin::Animator> m_Animator;
    float m_CapsuleHeight = 0.0f;
    vorin::Vector3 m_CapsuleCenter;
    bool m_Jump = false;
    vorin::Vector3 m_Move;
    vorin::Vector3 m_CamForward;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // Applies the animator's root motion after it has been evaluated this frame.
    void LateUpdate() override;

    // One movement step with a world-space move vector.
    void Move(vorin::Vector3 move, bool crouch, bool jump);

    static void Reflect(vorin::TypeInfo& t);

private:
    void CheckGroundStatus();
    void ApplyExtraTurnRotation(float dt);
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void ScaleCapsuleForCrouching(bool crouch);
    void PreventStandingInLowHeadroom();
    bool HeadroomBlocked() const;
    void UpdateAnimator(vorin::Vector3 move, float dt);
    void UpdateStates(vorin::Vector3 move);
    void ProgressStepCycle(float dt);
    void PlayFootStepAudio();
    void PlayOneShot(const vorin::AudioClipPtr& clip);

    bool rootMotion_ = false;  // the animator's travel moves the body (grounded only)
};

}  // namespace dravenna
