/*
 * Moves a first-person body through a CharacterController. Update turns the view, samples input,
 * notices landings and sets the crouch; FixedUpdate turns the sampled input into the velocity
 * moveDir, moves the capsule and advances footsteps and head bob. The two share moveDir, jumping,
 * the step counters and the jump request shiftKey, which Update latches and FixedUpdate clears.
 * Awake has to find the controller and camera before Start records the standing capsule and the
 * camera position that crouching and bobbing return to.
 */
#include "game/characters/FirstPersonShooter.h"

#include <cmath>
#include <utility>

#include "game/characters/FirstPersonCamera.h"
#include "game/driving/MainManager.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Random.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/Rigidbody.h"

namespace dravenna {
using namespace vorin;

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void FirstPersonShooter::Awake() {
    controller = GetComponent<CharacterController>();
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->volume = 1.0f;
    audioSource = source;
    if (Camera* cam = mainCamera) characterCamera = cam->GetComponent<FirstPersonCamera>();
}

void FirstPersonShooter::Start() {
    Camera* cam = mainCamera;
    if (!cam && !warnedNoCamera_) {
        Log::Warning("FirstPersonShooter: the walker has no camera; it walks without looking round or bobbing.");
        warnedNoCamera_ = true;
    }
    Transform* camTransform = cam ? cam->transform() : nullptr;
    headBob.Setup(camTransform, stepInterval);
    originalCamPos = camTransform ? camTransform->localPosition() : Vector3::zero();
    jumping = false;
    stepCycle = nextStep = 0.0f;
    if (FirstPersonCamera* look = characterCamera) look->Init(transform(), camTransform);
    if (CharacterController* c = controller) {
        // Crouch derives both of its capsule shapes from these two values, so they are taken while
        // the capsule still has its standing size.
        originalHeight = c->height;
        originalCenter_ = c->center;
    }
}

bool FirstPersonShooter::IsGrounded() const {
    const CharacterController* c = controller;
    return c && c->isGrounded();
}

void FirstPersonShooter::Update() {
    Camera* cam = mainCamera;
    if (FirstPersonCamera* look = characterCamera) look->LookRotation(transform(), cam ? cam->transform() : nullptr);
    ReadInput();
    const bool grounded = IsGrounded();
    // A landing is the change from airborne to grounded since the last frame. previouslyGrounded
    // starts false, so the first grounded frame counts as one too.
    if (!previouslyGrounded && grounded) {
        if (AudioSource* a = audioSource; a && landSound) {
            a->clip = landSound;
            a->Play();
        }
        // Holds the next footstep back until the cycle has advanced another half unit, so it does
        // not sound on top of the landing.
        nextStep = stepCycle + 0.5f;
        jumping = false;
        moveDir.y = 0.0f;
    }
    // Walking off an edge starts the fall from rest rather than with the stick-to-ground speed.
    if (!grounded && !jumping && previouslyGrounded) moveDir.y = 0.0f;
    // Stored only after both edge tests above, which need the previous frame's value.
    previouslyGrounded = grounded;
    Crouch();
}

void FirstPersonShooter::ReadInput() {
    MainManager* m = mainManager;
    if (m && m->mobileController) {
        vertical = Input::GetVirtualAxis("Vertical");
        horizontal = Input::GetVirtualAxis("Horizontal");
        spaceKey = m->run;
        // The button's flag stays set until the jump uses it, like the key's press.
        shiftKey = shiftKey || m->jump;
        controlKey = m->crouch;
    } else {
        vertical = Input::GetAxis("Vertical");
        horizontal = Input::GetAxis("Horizontal");
        spaceKey = Input::GetKey(KeyCode::Space);
        // A press is kept until the next physics step takes it, so no press falls between steps.
        shiftKey = shiftKey || Input::GetKeyDown(KeyCode::LeftShift);
        controlKey = Input::GetKey(KeyCode::LeftControl);
    }
    if (!std::isfinite(vertical)) vertical = 0.0f;
    if (!std::isfinite(horizontal)) horizontal = 0.0f;
}

// Runs every frame and works from the recorded standing size, so repeated calls do not shrink the
// capsule further. With a standing height of 1.8 the crouched capsule is 0.9 high and its centre
// rises 0.45, which puts its bottom exactly at the old centre.
void FirstPersonShooter::Crouch() {
    CharacterController* c = controller;
    if (!c) return;
    if (controlKey) {
        isCrouching = true;
        c->height = 0.5f * originalHeight;
        // The lowered capsule's bottom rises to where its middle was, so the body (and the eyes
        // with it) drops half its standing height under gravity.
        c->center = originalCenter_ + Vector3{0.0f, 0.5f * c->height, 0.0f};
    } else {
        // Has to be read before the height is restored; it is true only on the frame that stands
        // up.
        const bool wasCrouching = c->height < originalHeight;
        isCrouching = false;
        c->height = originalHeight;
        c->center = originalCenter_;
        // Standing up keeps the feet where they are: the full capsule would otherwise reach half
        // its height into the ground.
        if (wasCrouching) {
            // Lifts the body by half the standing height, then lets the controller move it down
            // again so that the ground stops it. At height 1.8 that is 0.9 up and at most 0.9
            // down; over empty air the two cancel out.
            transform()->SetPosition(transform()->position() + Vector3{0.0f, 0.5f * originalHeight, 0.0f});
            c->Move(Vector3{0.0f, -0.5f * originalHeight, 0.0f});
        }
    }
}

void FirstPersonShooter::FixedUpdate() {
    CharacterController* c = controller;
    if (!c) return;
    const float dt = Time::deltaTime();
    const bool runHeld = spaceKey;
    // Crouching wins over running: with both held the speed is crouchSpeed.
    const float speed = isCrouching ? crouchSpeed : (runHeld ? runSpeed : walkSpeed);
    isRunning = runHeld;
    input = {horizontal, vertical};
    if (input.sqrMagnitude() > 1.0f) input = input.normalized();

    Transform* t = transform();
    Vector3 desired = t->forward() * input.y + t->right() * input.x;
    RaycastHit ground;
    // Sweeps the capsule's sphere down to find the slope underfoot, so that the wanted direction
    // can be laid along the surface instead of into or away from it.
    if (Physics::SphereCast(t->TransformPoint(c->center), c->radius, Vector3::down(), ground, 0.5f * c->height,
                            Physics::AllLayers, QueryTriggerInteraction::Ignore))
        desired = Vector3::ProjectOnPlane(desired, ground.normal);
    // The direction is brought to unit length after the projection, so a half-pushed stick walks
    // as fast as a full one. On a slope its x and z parts are shorter than one, which lowers the
    // horizontal speed.
    desired = desired.magnitude() > 0.00001f ? desired.normalized() : Vector3::zero();
    moveDir.x = desired.x * speed;
    moveDir.z = desired.z * speed;

    if (c->isGrounded()) {
        // The constant downward speed keeps the capsule in contact when the ground drops away
        // downhill. A jump in the same step replaces it.
        moveDir.y = -stickToGroundForce;
        if (shiftKey) {
            moveDir.y = jumpSpeed;
            if (AudioSource* a = audioSource; a && jumpSound) {
                a->clip = jumpSound;
                a->Play();
            }
            jumping = true;
            // Clearing the request here makes one press give one jump.
            shiftKey = false;
            _characterState = CharacterState::Jumping;
        } else if (isCrouching) {
            _characterState = CharacterState::Crouching;
        } else if (input.sqrMagnitude() > 0.0f) {
            // Sprint is the state for moving without run held; Running is the faster one.
            _characterState = runHeld ? CharacterState::Running : CharacterState::Sprint;
        } else {
            _characterState = CharacterState::Idle;
        }
    } else {
        // x and z are rebuilt from input each step, so it is the vertical speed that builds up
        // over a fall.
        moveDir += Physics::gravity * gravityMultiplier * dt;
        if (!jumping) _characterState = CharacterState::Falling;
    }
    // A jump request that could not be used now (in the air) is not kept for the landing.
    if (!c->isGrounded()) shiftKey = false;

    const Vector3 step = moveDir * dt;
    // A broken step is dropped together with the velocity behind it, since the vertical part
    // carries over and would spoil the following steps as well.
    if (Finite(step)) collisionFlags = c->Move(step);
    else moveDir = Vector3::zero();

    const Vector3 v = c->velocity();
    // Adds the real speed plus a share of the wanted speed. Walking at 4 m/s adds 4 + 0.7 * 4 =
    // 6.8 per second, so a stepInterval of 2 gives a footstep about every 0.3 s. Without input the
    // cycle stands still, so a body that is merely carried along makes no steps.
    if (v.sqrMagnitude() > 0.0f && input.sqrMagnitude() > 0.0f)
        stepCycle += (v.magnitude() + runStepLengthen * speed) * dt;
    if (stepCycle > nextStep) {
        nextStep = stepCycle + stepInterval;
        PlayFootStepAudio();
    }
    UpdateCameraPosition(speed);
}

void FirstPersonShooter::PlayFootStepAudio() {
    AudioSource* a = audioSource;
    if (!IsGrounded() || !a || footstepSounds.empty()) return;
    if (footstepSounds.size() < 2) {
        // One clip has nothing to alternate with: it plays every step.
        a->clip = footstepSounds[0];
        a->PlayOneShot(a->clip);
        return;
    }
    // The pick starts at 1 to pass over slot 0, which holds the clip played last. With two clips
    // they simply alternate.
    const int n = Random::Range(1, static_cast<int>(footstepSounds.size()));
    a->clip = footstepSounds[static_cast<size_t>(n)];
    a->PlayOneShot(a->clip);
    // The clip just played waits in slot 0, out of the next pick.
    std::swap(footstepSounds[static_cast<size_t>(n)], footstepSounds[0]);
}

// Bobs the camera while the body moves on the ground at more than 1 m/s. speed is the wanted speed
// from FixedUpdate, added to the real one to set the bob's pace.
void FirstPersonShooter::UpdateCameraPosition(float speed) {
    Camera* cam = mainCamera;
    CharacterController* c = controller;
    if (!useHeadBob || !cam || !c) return;
    Transform* eyes = cam->transform();
    Vector3 position = eyes->localPosition();
    const float groundSpeed = c->velocity().magnitude();
    if (groundSpeed > 1.0f && c->isGrounded()) {
        const float f = isRunning ? 1.0f : runStepLengthen;
        position = headBob.DoHeadBob(groundSpeed + f * speed, Time::deltaTime());
    } else {
        // Standing, creeping or airborne, the eyes go straight back to their recorded height; x
        // and z stay where the last bob left them.
        position.y = originalCamPos.y;
    }
    eyes->SetLocalPosition(position);
}

void FirstPersonShooter::OnControllerColliderHit(const ControllerColliderHit& hit) {
    // Standing on something does not push it; only walking into it does.
    CharacterController* c = controller;
    const int flags = c ? c->collisionFlags() : collisionFlags;
    // This is an exact comparison, so touching a wall and the floor together still pushes.
    if (flags == CollisionFlags::Below) return;
    Rigidbody* body = hit.rigidbody;
    if (!body || body->isKinematic) return;
    // The impulse is a tenth of the controller's velocity: walking at 4 m/s gives 0.4 per hit,
    // whatever the body's mass.
    body->AddForceAtPosition(c ? c->velocity() * 0.1f : Vector3::zero(), hit.point, ForceMode::Impulse);
}

void FirstPersonShooter::Reflect(TypeInfo& t) {
    using C = FirstPersonShooter;
    VORIN_FIELDS(t, C, useHeadBob, walkSpeed, runSpeed, crouchSpeed, runStepLengthen, jumpSpeed, stickToGroundForce,
                 gravityMultiplier, stepInterval, jumping, isCrouching, isRunning, stepCycle, nextStep);
}

}  // namespace dravenna
