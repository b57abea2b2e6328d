#include "content/scenes/CharacterYard.h"

#include <string>

#include "content/characters/CharacterAnimatorController.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "content/map/TownLighting.h"
#include "content/sounds/GameSounds.h"
#include "content/vehicles/CarParts.h"
#include "game/characters/CharacterCameraController.h"
#include "game/characters/ControllerCharacter.h"
#include "vorin/animation/Animator.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/CapsuleCollider.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
using namespace vorin;
using carparts::AddBox;

namespace {

constexpr float kBodyHeight = 1.8f;  // m of capsule
constexpr float kBodyRadius = 0.3f;  // m
// The capsule's foot sits this far above the body's origin, so resting on the ground puts the
// origin just below the surface and the 0.1 m ground ray (from 0.1 m up) reaches it.
constexpr float kFootLift = 0.02f;
constexpr float kYard = 30.0f;  // m, side of the yard

// A solid block with a visible surface.
GameObject* Block(const std::string& name, Vector3 center, Vector3 size, Color color,
                  Quaternion rotation = Quaternion::identity()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPositionAndRotation(center, rotation);
    go->AddComponent<BoxCollider>()->size = size;
    AddBox(go->transform(), "Surface", size, carparts::Matte(color, 0.1f), {});
    return go;
}

void BuildYard() {
    const Color ground = Color::FromHex("#8C8577"), wall = Color::FromHex("#B9A88E"),
                stone = Color::FromHex("#9A9184"), wood = Color::FromHex("#7A5A3C"), ramp = Color::FromHex("#C9694A");
    Block("Ground", {0, -0.5f, 0}, {kYard + 2, 1, kYard + 2}, ground);
    const float h = kYard * 0.5f;
    Block("Wall North", {0, 1, h}, {kYard, 2, 0.4f}, wall);
    Block("Wall South", {0, 1, -h}, {kYard, 2, 0.4f}, wall);
    Block("Wall East", {h, 1, 0}, {0.4f, 2, kYard}, wall);
    Block("Wall West", {-h, 1, 0}, {0.4f, 2, kYard}, wall);

    // A low roof on four posts: 1.3 m clear, so the walker only gets under it crouching and
    // cannot stand up until it has left it.
    const float clear = 1.3f;
    Block("Low Roof", {-5, clear + 0.1f, 4}, {4, 0.2f, 4}, wood);
    for (float x : {-6.8f, -3.2f})
        for (float z : {2.2f, 5.8f}) Block("Roof Post", {x, clear * 0.5f, z}, {0.2f, clear, 0.2f}, wood);

    // Steps up to a ledge 0.8 m high; the ledge's far side drops straight to the ground.
    const float rise = 0.1f, tread = 0.35f;
    for (int i = 0; i < 8; ++i) {
        const float top = rise * static_cast<float>(i + 1);
        Block("Step", {4, top * 0.5f, 2.0f + tread * static_cast<float>(i)}, {2.4f, top, tread}, stone);
    }
    Block("Ledge", {4, 0.4f, 6.3f}, {2.4f, 0.8f, 2.2f}, stone);

    // A 15-degree slope rising along +X to a flat top.
    const float deg = 15.0f, length = 6.0f;
    const Quaternion tilt = Quaternion::Euler(0, 0, deg);
    Block("Slope", {9.5f, 0.78f - 0.25f, 6.0f}, {length, 0.5f, 3.0f}, ramp, tilt);
    Block("Slope Top", {13.4f, 0.78f, 6.0f}, {2.4f, 1.56f, 3.0f}, stone);
}

void BuildCharacterYard() {
    townmap::BuildTownLighting(nullptr);
    BuildYard();
    GameObject* body = BuildAnimatorCharacter({0, 0, -2});

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // Starts behind the walker, turned a little so the roof, the steps and the slope all show.
    cameraObject->transform()->SetPositionAndRotation({0, 2, -6}, Quaternion::Euler(0, 15, 0));
    auto* cam = cameraObject->AddComponent<Camera>();
    cam->fieldOfView = 55.0f;
    cameraObject->AddComponent<AudioListener>();
    auto* orbit = cameraObject->AddComponent<CharacterCameraController>();
    orbit->target = body->transform();
    orbit->thirdPersonOffset = {0, 1.4f, 0};  // the look point at the shoulders
}

}  // namespace

GameObject* BuildAnimatorCharacter(Vector3 at) {
    GameObject* body = GameObject::Create("Character");
    body->transform()->SetPosition(at);
    auto* rb = body->AddComponent<Rigidbody>();
    rb->mass = 70.0f;
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->height = kBodyHeight;
    capsule->radius = kBodyRadius;
    capsule->center = {0, kBodyHeight * 0.5f + kFootLift, 0};
    // No friction of its own: the clips' travel sets the speed, the ground must not brake it.
    capsule->material.dynamicFriction = capsule->material.staticFriction = 0.0f;
    humanoid::Model model = humanoid::Build("Figure", body->transform());
    model.root->transform()->SetLocalPosition({0, kFootLift, 0});
    auto* animator = body->AddComponent<Animator>();
    animator->skeleton = humanoid::Skeleton();
    // The mover reads root motion, never a bone: the pose waits until a camera shows the figure.
    animator->culling = AnimationCulling::PoseWhenSeen;
    humanoid::BuildCharacterAnimatorController(animator->controller);
    auto* character = body->AddComponent<ControllerCharacter>();
    character->m_Capsule = capsule;
    const auto& sounds = GameSounds();
    character->m_FootstepSounds = sounds.footsteps;
    // Crouching and standing are heard with the jump clip; the kit has only footsteps.
    if (sounds.footsteps.size() >= 4) {
        character->m_JumpSound = sounds.footsteps[2];
        character->m_LandSound = sounds.footsteps[3];
    }
    return body;
}

void RegisterCharacterYard() { SceneManager::Register(kCharacterYardScene, BuildCharacterYard); }

}  // namespace dravenna
