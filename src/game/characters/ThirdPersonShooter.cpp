/*
 * Drives the third-person walker in one Update: input, footstep, direction and speed, gravity,
 * jump, move, then animation, facing and landing. The order matters because the flags returned by
 * the move are the ground test, so the steps before it see the last frame's contact and those
 * after it see the new one. _characterState passes between the steps: the movement step proposes a
 * gait, and Animate plays it or replaces it. moveDirection and moveSpeed hold the ground motion,
 * while inAirVelocity collects the steering done in the air.
 */
#include "game/characters/ThirdPersonShooter.h"

#include <algorithm>
#include <cmath>

#include "game/driving/MainManager.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Random.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr int kBelow = 4;  // the capsule's collided-below flag

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void ThirdPersonShooter::Awake() {
    // Starting from the present facing keeps Face from turning the body before there is any input.
    moveDirection = transform()->forward();
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->volume = 1.0f;
    m_AudioSource = source;
    controller = GetComponent<CharacterController>();
}

bool ThirdPersonShooter::IsGrounded() const { return (collisionFlags & kBelow) != 0; }

void ThirdPersonShooter::Update() {
    const float now = Time::time(), dt = Time::deltaTime();
    ReadInput();
    // The press is kept as a time, not a flag, so a jump asked for shortly before landing still
    // happens if the ground is reached within jumpTimeout.
    if (shiftKey) lastJumpButtonTime = now;
    Footstep(now);
    UpdateSmoothedMovementDirection(now, dt);
    ApplyGravity(dt);
    ApplyJumping(now);
    // Move.
    Vector3 movement = moveDirection * moveSpeed + Vector3{0, verticalSpeed, 0} + inAirVelocity;
    movement *= dt;
    if (CharacterController* c = controller) {
        // A walk into a wall or off the map must never feed the mover a broken step.
        if (Finite(movement)) collisionFlags = c->Move(movement);
        else verticalSpeed = 0.0f, inAirVelocity = Vector3::zero();
    }
    Animate(dt);
    Face();
    Land();
}

void ThirdPersonShooter::ReadInput() {
    MainManager* m = mainManager;
    if (m && m->mobileController) {
        vertical = Mathf::Clamp(Input::GetVirtualAxis("Vertical"), -1.0f, 1.0f);
        horizontal = Mathf::Clamp(Input::GetVirtualAxis("Horizontal"), -1.0f, 1.0f);
        shiftKey = m->jump;
        spaceKey = m->run;
        controlKey = m->crouch;
        altKey = m->walk;
    } else {
        vertical = Mathf::Clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f);
        horizontal = Mathf::Clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
        shiftKey = Input::GetKeyDown(KeyCode::LeftShift);
        spaceKey = Input::GetKey(KeyCode::Space);
        controlKey = Input::GetKey(KeyCode::C);
        altKey = Input::GetKey(KeyCode::LeftControl);
    }
    if (!std::isfinite(vertical)) vertical = 0.0f;
    if (!std::isfinite(horizontal)) horizontal = 0.0f;
}

// Footsteps go by the clock, not by distance. The wait until the next one is chosen after playing,
// from the state the previous frame ended with.
void ThirdPersonShooter::Footstep(float now) {
    if (!IsGrounded() || !isMoving || now < m_NextStepTime) return;
    if (!m_FootstepSounds.empty()) {
        const int n = Random::Range(0, static_cast<int>(m_FootstepSounds.size()));
        PlayOneShot(m_FootstepSounds[static_cast<size_t>(n)]);
    }
    switch (_characterState) {
        case CharacterState::Walking: m_StepInterval = m_WalkStepInterval; break;
        case CharacterState::Trotting: m_StepInterval = m_RunStepInterval; break;
        case CharacterState::Running: m_StepInterval = m_SprintStepInterval; break;
        case CharacterState::Crouching: m_StepInterval = m_CrouchStepInterval; break;
        // Idle and the airborne states keep the interval used last.
        default: break;
    }
    m_NextStepTime = now + m_StepInterval;
}

void ThirdPersonShooter::UpdateSmoothedMovementDirection(float now, float dt) {
    Vector3 forward;
    if (Camera* cam = mainCamera) forward = cam->transform()->forward();
    // Flattened and brought back to unit length, so looking up or down does not slow the walk.
    forward.y = 0.0f;
    forward = forward.normalized();
    // This is forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
    const Vector3 right{forward.z, 0.0f, -forward.x};
    isMoving = std::fabs(vertical) > 0.1f || std::fabs(horizontal) > 0.1f;
    const Vector3 target = right * horizontal + forward * vertical;
    // In the air moveDirection and moveSpeed stay as they were at take-off, so a jump keeps its
    // pace and input only adds to inAirVelocity.
    if (!IsGrounded()) {
        if (isMoving) inAirVelocity += target.normalized() * (dt * inAirControlAcceleration);
        return;
    }
    if (target.sqrMagnitude() >= 1e-10f) {
        // Below nine tenths of walkSpeed the heading snaps to the input; above it the turn is
        // limited to rotateSpeed degrees per second, so a rotateSpeed of 90 allows 1.8 degrees in
        // a 0.02 s frame.
        if (moveSpeed < walkSpeed * 0.9f) {
            moveDirection = target.normalized();
        } else {
            moveDirection = Vector3::RotateTowards(moveDirection, target, rotateSpeed * 0.017453292f * dt, 1000.0f);
            // moveDirection is multiplied by moveSpeed later, so it has to keep unit length even
            // when the stick is only partly pushed.
            moveDirection = moveDirection.normalized();
        }
    }
    // Caps diagonals, where (1, 1) would give 1.41, but keeps a half push at half speed. If none
    // of the branches below applies, this plain value of at most 1 is the target speed.
    float targetSpeed = std::min(target.magnitude(), 1.0f);
    if (spaceKey && !controlKey) {
        _characterState = CharacterState::Running;
        targetSpeed *= runSpeed;
    } else if (altKey) {
        _characterState = CharacterState::Walking;
        targetSpeed *= walkSpeed;
    } else if (now - trotAfterSeconds > walkTimeStart) {
        _characterState = CharacterState::Trotting;
        targetSpeed *= trotSpeed;
    }
    // Closes a share of the gap each frame; the clamp keeps a long frame from overshooting the
    // target.
    moveSpeed += Mathf::Clamp01(speedSmoothing * dt) * (targetSpeed - moveSpeed);
    // Restarts the wait for trotting as long as the walker is nearly still, so the trot begins
    // only after trotAfterSeconds of real movement.
    if (moveSpeed < walkSpeed * 0.3f) walkTimeStart = now;
}

void ThirdPersonShooter::ApplyGravity(float dt) {
    // The top of a jump is the first frame on which the upward speed is used up.
    if (jumping && !jumpingReachedApex && verticalSpeed <= 0.0f) {
        _characterState = CharacterState::Falling;
        jumpingReachedApex = true;
    }
    // This zeroes the speed on the ground, so ApplyJumping has to run afterwards: the ground flag
    // is still set on the take-off frame, and the other order would wipe out the jump.
    verticalSpeed = IsGrounded() ? 0.0f : verticalSpeed - gravity * dt;
}

void ThirdPersonShooter::ApplyJumping(float now) {
    if (now < lastJumpTime + jumpRepeatTime || !IsGrounded() || !canJump) return;
    if (now < lastJumpButtonTime + jumpTimeout) {
        // The speed that just reaches jumpHeight under gravity: a height of 0.8 with gravity 10
        // gives sqrt(16) = 4 m/s.
        verticalSpeed = std::sqrt(2.0f * jumpHeight * gravity);
        jumping = true;
        jumpingReachedApex = false;
        lastJumpTime = now;
        // Puts the press far in the past, so it cannot set off a second jump.
        lastJumpButtonTime = -10.0f;
        _characterState = CharacterState::Jumping;
        if (m_JumpSound) PlayOneShot(m_JumpSound);
    }
}

// Picks one clip by priority: a lasting fall, then the jump pose, crouching, standing still and
// finally the gait. Each earlier case returns, so later ones cannot override it.
void ThirdPersonShooter::Animate(float dt) {
    Animation* anim = _animation;
    if (!anim) return;
    auto loop = [&](const std::string& name) {
        if (AnimationState* s = (*anim)[name]) s->wrapMode = AnimationWrapMode::Loop;
    };
    // The counter grows by 2 per second and has to pass 0.5, so the fall clip starts after about a
    // quarter of a second. Stepping off a kerb therefore does not trigger it.
    if (!IsGrounded() && verticalSpeed < -0.1f) fallCounter += 2.0f * dt;
    else fallCounter = 0.0f;
    if (fallCounter > 0.5f) {
        _characterState = CharacterState::Falling;
        loop(fallAnimation);
        anim->CrossFade(fallAnimation);
        return;
    }
    if (_characterState == CharacterState::Jumping) {
        if (jumpingReachedApex) return;
        if (AnimationState* s = (*anim)[jumpPoseAnimation]) {
            s->speed = jumpAnimationSpeed;
            s->wrapMode = AnimationWrapMode::ClampForever;
        }
        anim->CrossFade(jumpPoseAnimation);
        return;
    }
    if (controlKey) {
        // Replaces the gait chosen earlier in the frame, and the next Footstep takes its interval
        // from this.
        _characterState = CharacterState::Crouching;
        const std::string& clip = isMoving ? crouchRunAnimation : crouchAnimation;
        loop(clip);
        anim->CrossFade(clip);
        return;
    }
    const Vector3 velocity = controller ? controller->velocity() : Vector3::zero();
    // Compares the real velocity, not the wanted one, so pushing against a wall shows the idle
    // clip. The limit is squared: 0.01 means 0.1 m/s.
    if (velocity.sqrMagnitude() < 0.01f) {
        _characterState = CharacterState::Idle;
        anim->CrossFade(idleAnimation);
        return;
    }
    const float speed = velocity.magnitude();
    auto play = [&](const std::string& clip, float cap) {
        // The playback rate follows the real speed up to the cap: 3 m/s with a cap of 1 plays at
        // 1.
        if (AnimationState* s = (*anim)[clip]) s->speed = std::min(speed, cap);
        anim->CrossFade(clip);
    };
    switch (_characterState) {
        case CharacterState::Walking: play(walkAnimation, walkMaxAnimationSpeed); break;
        case CharacterState::Trotting: play(runAnimation, runMaxAnimationSpeed); break;
        case CharacterState::Running: play(sprintAnimation, sprintMaxAnimationSpeed); break;
        // The slow start before trotting keeps the Idle state, but a body moving in the standing
        // pose would glide: it walks, at the walk clip's capped speed.
        case CharacterState::Idle:
            if (IsGrounded()) play(walkAnimation, walkMaxAnimationSpeed);
            break;
        default: break;
    }
}

void ThirdPersonShooter::Face() {
    Transform* t = transform();
    if (IsGrounded()) {
        if (moveDirection.sqrMagnitude() > 1e-10f) t->SetRotation(Quaternion::LookRotation(moveDirection));
        return;
    }
    // In the air only the level part of the heading is used, so the body stays upright; a heading
    // with almost no level part leaves the rotation alone.
    const Vector3 flat{moveDirection.x, 0.0f, moveDirection.z};
    if (flat.sqrMagnitude() > 0.001f) t->SetRotation(Quaternion::LookRotation(flat));
}

void ThirdPersonShooter::Land() {
    if (!IsGrounded()) return;
    // The steering gathered in the air ends with the landing; otherwise it would keep pushing the
    // walker along the ground.
    inAirVelocity = Vector3::zero();
    // Reached on every grounded frame, so this test limits the sound to real landings. jumping
    // covers a hop that touches down before the state has become Falling.
    if (_characterState == CharacterState::Falling || jumping) {
        _characterState = CharacterState::Idle;
        jumping = false;
        if (m_LandSound) PlayOneShot(m_LandSound);
    }
}

void ThirdPersonShooter::PlayOneShot(const AudioClipPtr& clip) {
    // A missing source or an empty clip is passed over in silence, so callers may hand in an unset
    // list entry.
    if (AudioSource* s = m_AudioSource; s && clip) s->PlayOneShot(clip);
}

void ThirdPersonShooter::Reflect(TypeInfo& t) {
    using T = ThirdPersonShooter;
    VORIN_FIELDS(t, T, _characterState, walkSpeed, trotSpeed, runSpeed, jumpHeight, gravity, canJump, jumpTimeout,
                       vertical, horizontal, shiftKey, spaceKey, controlKey, altKey, moveDirection, inAirVelocity,
                       verticalSpeed, moveSpeed, collisionFlags, jumping, jumpingReachedApex, isMoving, walkTimeStart,
                       lastJumpButtonTime, lastJumpTime, fallCounter);
}

}  // namespace dravenna
