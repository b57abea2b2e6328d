#pragma once
// The walking character seen through its own eyes: walks, runs, crouches and jumps relative to
// where the body faces, sticks to slopes, falls with amplified gravity, pushes loose bodies it
// walks into, plays footsteps by distance walked and bobs its camera. Reads the on-screen
// joystick and the scene manager's on-foot buttons on a phone, the keyboard otherwise.
#include <vector>

#include "vorin/animation/HeadBob.h"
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

class FirstPersonCamera;
class MainManager;

class FirstPersonShooter final : public vorin::Component {
    VORIN_COMPONENT(FirstPersonShooter)
public:
    enum class CharacterState { Idle = 0, Running = 1, Sprint = 2, Jumping = 3, Falling = 4, Crouching = 5 };

    CharacterState _characterState = CharacterState::Idle;  // status only; nothing reads it
    bool useHeadBob = true;
    float walkSpeed = 4.0f;    // m/s
    float runSpeed = 7.0f;     // m/s, run held
    float crouchSpeed = 2.0f;  // m/s
    float runStepLengthen = 0.7f;
    float jumpSpeed = 5.0f;           // m/s of take-off
    float stickToGroundForce = 10.0f; // m/s downward while grounded
    float gravityMultiplier = 2.0f;
    std::vector<vorin::AudioClipPtr> footstepSounds;  // at least two
    vorin::AudioClipPtr jumpSound, landSound;
    float stepInterval = 2.0f;  // step-cycle distance between footsteps
    float vertical = 0.0f, horizontal = 0.0f;
    bool shiftKey = false;    // jump requested
    bool spaceKey = false;    // run held
    bool controlKey = false;  // crouch held
    vorin::HeadBob headBob;
    vorin::Ref<vorin::Camera> mainCamera;  // child of the body
    vorin::Ref<MainManager> mainManager;
    vorin::Ref<FirstPersonCamera> characterCamera;
    vorin::Vector2 input;
    vorin::Vector3 moveDir;
    vorin::Ref<vorin::CharacterController> controller;
    int collisionFlags = 0;
    bool previouslyGrounded = false;
    vorin::Vector3 originalCamPos;
    float stepCycle = 0.0f, nextStep = 0.0f;
    bool jumping = false;
    vorin::Ref<vorin::AudioSource> audioSource;
    bool isRunning = false;
    bool isCrouching = false;
    float originalHeight = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const vorin::ControllerColliderHit& hit) override;

    bool IsGrounded() const;
    static void Reflect(vorin::TypeInfo& t);

private:
    void ReadInput();
    void Crouch();
    void PlayFootStepAudio();
    void UpdateCameraPosition(float speed);
    vorin::Vector3 originalCenter_;  // the standing capsule's centre
    bool warnedNoCamera_ = false;
};

}  // namespace dravenna
