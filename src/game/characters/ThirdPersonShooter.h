#pragma once
// The walking character seen from behind: camera-relative walking, trotting and running with
// gravity and jumping, moved through its capsule, with a clip player for its poses and footstep,
// jump and landing sounds. Reads the on-screen joystick and the scene manager's on-foot buttons
// on a phone, the keyboard otherwise.
#include <string>
#include <vector>

#include "vorin/animation/Animation.h"
#include "vorin/audio/AudioClip.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"
#include "vorin/physics/CharacterController.h"
#include "vorin/render/Camera.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class MainManager;

class ThirdPersonShooter final : public vorin::Component {
    VORIN_COMPONENT(ThirdPersonShooter)
public:
    enum class CharacterState { Idle = 0, Walking = 1, Trotting = 2, Running = 3, Jumping = 4, Falling = 5, Crouching = 6 };

    vorin::Ref<vorin::Animation> _animation;  // optional clip player of the model
    // Clip names in the player.
    std::string idleAnimation = "idle", walkAnimation = "walk", runAnimation = "run", sprintAnimation = "sprint",
                jumpPoseAnimation = "jump", fallAnimation = "fall", crouchAnimation = "crouch",
                crouchRunAnimation = "crouchrun";
    float walkMaxAnimationSpeed = 0.75f;  // caps of the clips' playback speed
    float runMaxAnimationSpeed = 1.0f;
    float sprintMaxAnimationSpeed = 1.0f;
    float jumpAnimationSpeed = 1.0f;
    CharacterState _characterState = CharacterState::Idle;
    float walkSpeed = 2.0f;   // m/s
    float trotSpeed = 4.0f;   // m/s
    float runSpeed = 6.0f;    // m/s
    float inAirControlAcceleration = 3.0f;  // m/s²
    float rotateSpeed = 500.0f;  // degrees/s of the move direction on the ground
    float speedSmoothing = 10.0f;  // 1/s
    float trotAfterSeconds = 3.0f;
    float jumpHeight = 0.5f;   // m
    float gravity = 20.0f;     // m/s²
    bool canJump = true;
    float jumpRepeatTime = 0.05f;  // s between two jumps
    float jumpTimeout = 0.15f;     // s a jump press is remembered
    std::vector<vorin::AudioClipPtr> m_FootstepSounds;
    vorin::AudioClipPtr m_JumpSound, m_LandSound;
    float m_WalkStepInterval = 1.25f;
    float m_RunStepInterval = 0.45f;
    float m_SprintStepInterval = 0.25f;
    float m_CrouchStepInterval = 0.35f;
    float m_StepInterval = 0.5f;
    float vertical = 0.0f, horizontal = 0.0f;  // movement input of this frame, -1..1
    bool shiftKey = false;    // jump pressed this frame
    bool spaceKey = false;    // run held
    bool controlKey = false;  // crouch held
    bool altKey = false;      // walk held
    vorin::Ref<vorin::Camera> mainCamera;
    vorin::Ref<MainManager> mainManager;
    vorin::Ref<vorin::AudioSource> m_AudioSource;
    vorin::Vector3 moveDirection;
    vorin::Vector3 inAirVelocity;
    vorin::Ref<vorin::CharacterController> controller;
    float verticalSpeed = 0.0f;
    float moveSpeed = 0.0f;
    int collisionFlags = 0;
    bool jumping = false, jumpingReachedApex = false;
    bool isMoving = false;
    float walkTimeStart = 0.0f;
    float lastJumpButtonTime = -10.0f;
    float lastJumpTime = -1.0f;
    float m_NextStepTime = 0.0f;
    float fallCounter = 0.0f;

    void Awake() override;
    void Update() override;

    bool IsGrounded() const;
    float GetSpeed() const { return moveSpeed; }
    static void Reflect(vorin::TypeInfo& t);

private:
    void ReadInput();
    void Footstep(float now);
    void UpdateSmoothedMovementDirection(float now, float dt);
    void ApplyGravity(float dt);
    void ApplyJumping(float now);
    void Animate(float dt);
    void Face();
    void Land();
    void PlayOneShot(const vorin::AudioClipPtr& clip);
};

}  // namespace dravenna
