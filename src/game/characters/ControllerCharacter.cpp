/*
 * Walks, jumps and crouches an animated character by keys, relative to the camera's heading.
 * Update only latches the jump key; FixedUpdate builds a world-space move and hands it to Move,
 * which runs ground check, turning, jump or air handling, capsule, animator and states in that
 * order, later steps reading fields the earlier ones wrote. ProgressStepCycle then paces the
 * footsteps by the resulting state. LateUpdate turns the animator's root motion into horizontal
 * velocity, so speed on the ground comes from the animation, not straight from the keys.
 */
#include "game/characters/ControllerCharacter.h"

#include <cmath>

#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Random.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"
#include "vorin/physics/ForceMode.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/RaycastHit.h"
#include "vorin/physics/RigidbodyConstraints.h"
#include "vorin/render/Camera.h"

namespace dravenna {
using namespace vorin;

namespace {

float FiniteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void ControllerCharacter::Awake() {
    m_Animator = GetComponent<Animator>();
    m_Rigidbody = GetComponent<Rigidbody>();
    if (!m_Capsule) m_Capsule = GetComponent<CapsuleCollider>();
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    m_AudioSource = source;
}

void ControllerCharacter::Start() {
    if (CapsuleCollider* c = m_Capsule) {
        // The standing size, restored after a crouch and used for the headroom test, so the
        // capsule must still be at full height here.
        m_CapsuleHeight = c->height;
        m_CapsuleCenter = c->center;
    }
    // Contacts can't tip or spin the body; it turns through ApplyExtraTurnRotation.
    if (Rigidbody* rb = m_Rigidbody) rb->constraints = RigidbodyConstraints::FreezeRotation;
    // Jumping and falling overwrite the check distance, so the configured value is kept to go back
    // to.
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
    m_StepCycle = m_NextStep = 0.0f;
    if (!m_Camera) {
        if (Camera* cam = Camera::main()) {
            m_Camera = cam->transform();
        } else {
            Log::Warning("Warning: no main camera found. Character needs a Camera tagged \"MainCamera\".");
        }
    }
}

void ControllerCharacter::Update() {
    // A key-down lasts one frame, and a frame may pass without a fixed step, so the press is held
    // until FixedUpdate uses it.
    if (!m_Jump) m_Jump = Input::GetKeyDown(KeyCode::Space);
}

void ControllerCharacter::FixedUpdate() {
    const float h = Mathf::Clamp(FiniteOr0(Input::GetAxis("Horizontal")), -1.0f, 1.0f);
    const float v = Mathf::Clamp(FiniteOr0(Input::GetAxis("Vertical")), -1.0f, 1.0f);
    const bool crouch = Input::GetKey(KeyCode::C);
    if (Transform* cam = m_Camera) {
        Vector3 forward = cam->forward(), right = cam->right();
        // Flattened and then normalized, so a camera looking steeply down doesn't slow the walk.
        forward.y = 0.0f;
        right.y = 0.0f;
        m_CamForward = forward.normalized();
        m_Move = m_CamForward * v + right.normalized() * h;
        // Forward and sideways together would have length 1.41 and make diagonals faster.
        if (m_Move.magnitude() > 1.0f) m_Move = m_Move.normalized();
    } else {
        m_Move = Vector3::forward() * v + Vector3::right() * h;
    }
    // Half speed is the default; Left Shift gives the full.
    if (!Input::GetKey(KeyCode::LeftShift)) m_Move *= 0.5f;
    Move(m_Move, crouch, m_Jump);
    // Dropped even when no jump was possible, so a press in mid-air is not saved up for the
    // landing.
    m_Jump = false;
    ProgressStepCycle(Time::fixedDeltaTime());
}

void ControllerCharacter::Move(Vector3 move, bool crouch, bool jump) {
    if (!Finite(move)) move = Vector3::zero();
    if (move.magnitude() > 1.0f) move = move.normalized();
    // The unprojected input is kept because the animator speed and the movement state go by its
    // length, whatever the slope.
    const Vector3 worldMove = move;
    // Projected in world space, where the ground normal lives, then taken into the body's frame.
    if (m_GroundNormal.sqrMagnitude() > 0.0f) move = Vector3::ProjectOnPlane(move, m_GroundNormal);
    move = transform()->InverseTransformDirection(move);
    // The angle from straight ahead in radians: 0 for forward, 1.57 for directly right, about 3.14
    // for backwards, and 0 without input.
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;

    // Has to come before the branch below, which goes by m_IsGrounded. The projection above
    // therefore used the normal of the previous step.
    CheckGroundStatus();
    const float dt = Time::deltaTime();
    ApplyExtraTurnRotation(dt);
    if (m_IsGrounded) HandleGroundedMovement(crouch, jump);
    else HandleAirborneMovement();
    ScaleCapsuleForCrouching(crouch);
    PreventStandingInLowHeadroom();
    UpdateAnimator(worldMove, dt);
    UpdateStates(worldMove);
    // Sounds on going down and on getting up alike.
    if (m_Crouching != m_WasCrouching && m_JumpSound) PlayOneShot(m_JumpSound);
    m_WasCrouching = m_Crouching;
}

void ControllerCharacter::CheckGroundStatus() {
    RaycastHit hit;
    // Starts 0.1 above the transform's position so the ray doesn't begin in the ground. It reaches
    // the check distance less 0.1 below that position: 0.3 would reach 0.2 below.
    const Vector3 origin = transform()->position() + Vector3::up() * 0.1f;
    if (Physics::RaycastPast(m_Rigidbody.get(), origin, Vector3::down(), hit, m_GroundCheckDistance)) {
        // Only the change from air to ground counts as a landing; without the test the sound would
        // repeat in each grounded step.
        if (!m_IsGrounded && m_LandSound) PlayOneShot(m_LandSound);
        m_GroundNormal = hit.normal;
        m_IsGrounded = true;
        rootMotion_ = true;
    } else {
        m_IsGrounded = false;
        m_GroundNormal = Vector3::up();
        rootMotion_ = false;
    }
    if (Animator* a = m_Animator) a->applyRootMotion = rootMotion_;
}

void ControllerCharacter::ApplyExtraTurnRotation(float dt) {
    // A backward move has a negative forward amount, which clamps to 0 and turns at the stationary
    // speed. At a speed of 200, an angle of 1.57 over 0.02 s turns about 6.3 degrees.
    const float turnSpeed = Mathf::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, Mathf::Clamp01(m_ForwardAmount));
    const float degrees = m_TurnAmount * turnSpeed * dt;
    // Setting the body's pose is a teleport for the physics: only when there is a turn to make.
    if (std::fabs(degrees) < 1e-6f) return;
    const Quaternion turn = Quaternion::AngleAxis(degrees, Vector3::up());
    const Quaternion q = transform()->rotation() * turn;
    if (Rigidbody* rb = m_Rigidbody) rb->SetRotation(q);
    else transform()->SetRotation(q);
}

void ControllerCharacter::HandleGroundedMovement(bool crouch, bool jump) {
    Animator* a = m_Animator;
    // A jump needs the animator to be in its Grounded state, so there is none without an animator
    // or while another state plays.
    if (!jump || crouch || !a || !a->IsInState("Grounded")) return;
    if (Rigidbody* rb = m_Rigidbody) {
        const Vector3 v = rb->velocity();
        // The vertical speed is replaced, not added to, so a jump starts equally fast on a slope
        // and on the flat.
        rb->SetVelocity({v.x, m_JumpPower, v.z});
    }
    m_IsGrounded = false;
    rootMotion_ = false;
    a->applyRootMotion = false;
    // The ray now ends right at the transform's position, so the next check loses the ground as
    // soon as the body has risen. A longer ray would ground it again at once.
    m_GroundCheckDistance = 0.1f;
    if (m_JumpSound) PlayOneShot(m_JumpSound);
}

// Adds only what goes beyond normal gravity: a multiplier of 2 adds one more g, and 1 adds
// nothing.
void ControllerCharacter::HandleAirborneMovement() {
    Rigidbody* rb = m_Rigidbody;
    if (!rb) return;
    // As an acceleration, so the multiplier means the same for any mass of body.
    rb->AddForce(Physics::gravity * m_GravityMultiplier - Physics::gravity, ForceMode::Acceleration);
    // The short ray is for rising only: a body that lies still after sinking into the ground on a
    // hard landing reads exactly 0 and must find the ground again, not stay airborne for ever.
    m_GroundCheckDistance = rb->velocity().y <= 0.0f ? m_OrigGroundCheckDistance : 0.01f;
}

void ControllerCharacter::ScaleCapsuleForCrouching(bool crouch) {
    CapsuleCollider* c = m_Capsule;
    if (!c) return;
    if (m_IsGrounded && crouch) {
        // Halve only once; this runs in each fixed step, and the capsule would otherwise keep
        // shrinking while the key is held.
        if (m_Crouching) return;
        c->height = c->height / 2.0f;
        // Halved along with the height so the bottom stays put: height 1.8 with centre 0.9 becomes
        // 0.9 with 0.45, both starting at 0.
        c->center = c->center.get() / 2.0f;
        m_Crouching = true;
        return;
    }
    // Reached when the key is up or the body is airborne. Under a low ceiling the crouch goes on,
    // with the capsule left as it is, until there is room.
    if (HeadroomBlocked()) {
        m_Crouching = true;
        return;
    }
    c->height = m_CapsuleHeight;
    c->center = m_CapsuleCenter;
    m_Crouching = false;
}

void ControllerCharacter::PreventStandingInLowHeadroom() {
    if (!m_Crouching && HeadroomBlocked()) m_Crouching = true;
}

// Sweeps a sphere upward from near the feet, over the standing height even while the capsule is
// halved, so it tells whether standing up would fit. With a height of 1.8 and r = 0.15, the centre
// travels from 0.15 to 1.8. Triggers don't count as a ceiling.
bool ControllerCharacter::HeadroomBlocked() const {
    const CapsuleCollider* c = m_Capsule;
    if (!c) return false;
    const float r = c->radius * k_Half;
    const Vector3 origin = (m_Rigidbody ? m_Rigidbody->position() : transform()->position()) + Vector3::up() * r;
    RaycastHit hit;
    return Physics::SphereCastPast(m_Rigidbody.get(), origin, r, Vector3::up(), hit, m_CapsuleHeight - r, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore);
}

void ControllerCharacter::UpdateAnimator(Vector3 move, float dt) {
    Animator* a = m_Animator;
    if (!a) return;
    a->SetFloat("Forward", m_ForwardAmount, 0.1f, dt);
    a->SetFloat("Turn", m_TurnAmount, 0.1f, dt);
    a->SetBool("Crouch", m_Crouching);
    a->SetBool("OnGround", m_IsGrounded);
    if (!m_IsGrounded) {
        if (Rigidbody* rb = m_Rigidbody) a->SetFloat("Jump", rb->velocity().y);
    }
    // Which leg leads a jump: the one ahead in the gait cycle.
    const float cycle = Mathf::Repeat(a->normalizedTime() + m_RunCycleLegOffset, 1.0f);
    // Only the fraction of the cycle counts: a time of 3.4 with an offset of 0.2 gives 0.6. The
    // sign picks the leg and the forward amount its strength.
    const float jumpLeg = (cycle < k_Half ? 1.0f : -1.0f) * m_ForwardAmount;
    if (m_IsGrounded) a->SetFloat("JumpLeg", jumpLeg);
    a->speed = (m_IsGrounded && move.magnitude() > 0.0f) ? m_AnimSpeedMultiplier : 1.0f;
}

void ControllerCharacter::UpdateStates(Vector3 move) {
    if (!m_IsGrounded) {
        m_CharacterState = CharacterState::Airborne;
        m_MovementState = MovementState::Idle;
        return;
    }
    m_CharacterState = CharacterState::Grounded;
    const float m = move.magnitude();
    // The order matters: a crouched move of 0.8 is Crouching, not Running. A crouched move of 0.05
    // falls through to Walking.
    if (m_Crouching && m > 0.1f) m_MovementState = MovementState::Crouching;
    else if (m > 0.5f) m_MovementState = MovementState::Running;
    else if (m > 0.01f) m_MovementState = MovementState::Walking;
    else m_MovementState = MovementState::Idle;
}

void ControllerCharacter::LateUpdate() {
    Animator* a = m_Animator;
    Rigidbody* rb = m_Rigidbody;
    const float dt = Time::deltaTime();
    // Without ground or root motion the velocity is left to the physics; a zero dt would divide by
    // zero below.
    if (!a || !rb || !rootMotion_ || !m_IsGrounded || dt <= 0.0f) return;
    // Distance per frame becomes speed: 0.05 m in 0.02 s is 2.5 m/s at a multiplier of 1.
    Vector3 v = a->deltaPosition() * m_MoveSpeedMultiplier / dt;
    if (!Finite(v)) return;
    // Vertical speed stays with the physics, or the clip would cancel gravity.
    v.y = rb->velocity().y;
    rb->SetVelocity(v);
}

void ControllerCharacter::ProgressStepCycle(float dt) {
    switch (m_MovementState) {
        case MovementState::Walking: m_StepInterval = m_WalkStepInterval; break;
        case MovementState::Running: m_StepInterval = m_RunStepInterval; break;
        case MovementState::Crouching: m_StepInterval = m_CrouchStepInterval; break;
        default: return;
    }
    // Pauses the cycle without resetting it, so walking on resumes the part-finished step. The
    // interval test also guards the division.
    if (m_ForwardAmount <= 0.0f || !m_IsGrounded || m_StepInterval <= 0.0f) return;
    // The interval is the time per step at full forward amount: with 0.5 s and a forward amount of
    // 0.5, one step takes a second.
    m_StepCycle += m_ForwardAmount * dt / m_StepInterval;
    if (m_StepCycle <= m_NextStep) return;
    // Both counters start at 0, so the very first movement sounds at once and later steps follow
    // one full unit apart.
    m_NextStep = m_StepCycle + 1.0f;
    PlayFootStepAudio();
}

void ControllerCharacter::PlayFootStepAudio() {
    AudioSource* s = m_AudioSource;
    if (!s || m_FootstepSounds.empty()) return;
    // The clip just heard waits in slot 0, so the same step is never heard twice in a row. With a
    // single clip there is nothing to alternate with: it plays every time.
    const int count = static_cast<int>(m_FootstepSounds.size());
    // Slot 0 is left out of the draw: with three clips, n is 1 or 2, and the swap below then moves
    // the chosen clip to slot 0.
    const int n = count >= 2 ? Random::Range(1, count) : 0;
    s->clip = m_FootstepSounds[static_cast<size_t>(n)];
    s->volume = 0.5f;
    s->PlayOneShot(s->clip);
    std::swap(m_FootstepSounds[static_cast<size_t>(n)], m_FootstepSounds[0]);
}

void ControllerCharacter::PlayOneShot(const AudioClipPtr& clip) {
    if (AudioSource* s = m_AudioSource; s && clip) s->PlayOneShot(clip);
}

void ControllerCharacter::Reflect(TypeInfo& t) {
    using C = ControllerCharacter;
    VORIN_FIELDS(t, C, m_CharacterState, m_MovementState, m_MovingTurnSpeed, m_StationaryTurnSpeed, m_JumpPower,
                       m_GravityMultiplier, m_MoveSpeedMultiplier, m_AnimSpeedMultiplier, m_GroundCheckDistance,
                       m_TurnAmount, m_ForwardAmount, m_Crouching, m_IsGrounded, m_StepCycle, m_NextStep,
                       m_StepInterval, m_Jump);
}

}  // namespace dravenna
