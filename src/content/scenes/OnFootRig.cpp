#include "content/scenes/OnFootRig.h"

#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "content/sounds/GameSounds.h"
#include "content/ui/TouchButton.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/FirstPersonCamera.h"
#include "game/characters/FirstPersonShooter.h"
#include "game/characters/ThirdPersonCamera.h"
#include "game/characters/ThirdPersonShooter.h"
#include "game/driving/MainManager.h"
#include "vorin/animation/Animation.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/GameObject.h"
#include "vorin/physics/CharacterController.h"
#include "vorin/render/Camera.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"
#include "vorin/ui/VirtualJoystick.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kBodyHeight = 1.8f;  // m of capsule
constexpr float kBodyRadius = 0.3f;  // m

Text* LabelOf(Button* b) { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); }

// "<strings> Active" while held, "<strings> Inactive" on release.
Button* Hold(MainManager& m, Transform* parent, const char* name, const char* english, const char* turkish,
             const UiPlace& place, const std::string& strings) {
    Button* b = CreateTouchButton(parent, name, english, place, Color{0.0627f, 0.0784f, 0.102f, 0.72f});
    Ref<MainManager> target = &m;
    b->onPointerDown.AddListener([target, strings] {
        if (MainManager* p = target.get()) p->GetKey(strings + " Active");
    });
    b->onPointerUp.AddListener([target, strings] {
        if (MainManager* p = target.get()) p->GetKey(strings + " Inactive");
    });
    m.texts.Add(LabelOf(b), english, turkish);
    return b;
}

Button* Tap(MainManager& m, Transform* parent, const char* name, const char* english, const char* turkish,
            const UiPlace& place, const char* command) {
    Button* b = CreateTouchButton(parent, name, english, place);
    Ref<MainManager> target = &m;
    const std::string what = command;
    b->onClick.AddListener([target, what] {
        if (MainManager* p = target.get()) p->EnterExitVehicle(what);
    });
    m.texts.Add(LabelOf(b), english, turkish);
    return b;
}

GameObject* BuildWalker(MainManager& m, Transform* thirdPerson) {
    // Named "Character": the name the town's traffic stops for.
    GameObject* body = GameObject::Create("Character", thirdPerson);
    auto* capsule = body->AddComponent<CharacterController>();
    capsule->height = kBodyHeight;
    capsule->radius = kBodyRadius;
    // The capsule keeps its skin off the ground, so it sits that much up and the feet touch.
    capsule->center = {0.0f, kBodyHeight * 0.5f + capsule->skinWidth, 0.0f};
    capsule->stepOffset = 0.3f;
    humanoid::Model model = humanoid::Build("Walker Model", body->transform());
    auto* animation = model.root->AddComponent<Animation>();
    animation->skeleton = humanoid::Skeleton();
    // The walker moves by its capsule and reads no bone: the pose waits until a camera shows it.
    animation->culling = AnimationCulling::PoseWhenSeen;
    for (const auto& clip : humanoid::AllClips()) animation->AddClip(clip);
    animation->Play(humanoid::clips::kIdle);
    auto* shooter = body->AddComponent<ThirdPersonShooter>();
    shooter->_animation = animation;
    shooter->mainManager = &m;
    const auto& sounds = GameSounds();
    shooter->m_FootstepSounds = sounds.footsteps;
    if (sounds.footsteps.size() >= 4) {
        shooter->m_JumpSound = sounds.footsteps[2];
        shooter->m_LandSound = sounds.footsteps[3];
    }
    return body;
}

// The first-person set-up: a capsule body with its eyes as a child camera. It carries no figure:
// from behind its own eyes the walker sees the town, not itself.
GameObject* BuildFirstPersonWalker(MainManager& m, Transform* firstPerson) {
    // Named "Character" too, so the traffic stops for this body as well.
    GameObject* body = GameObject::Create("Character", firstPerson);
    auto* capsule = body->AddComponent<CharacterController>();
    capsule->height = kBodyHeight;
    capsule->radius = kBodyRadius;
    capsule->center = {0.0f, kBodyHeight * 0.5f + capsule->skinWidth, 0.0f};
    capsule->stepOffset = 0.3f;

    GameObject* eyes = GameObject::Create("First Person Camera", body->transform());
    eyes->tag = "MainCamera";
    eyes->transform()->SetLocalPosition({0.0f, 1.65f, 0.0f});
    auto* cam = eyes->AddComponent<Camera>();
    cam->fieldOfView = 65.0f;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 750.0f;
    eyes->AddComponent<AudioListener>();
    auto* look = eyes->AddComponent<FirstPersonCamera>();
    look->mainManager = &m;
    m.gameCameras.emplace_back(cam);

    auto* walker = body->AddComponent<FirstPersonShooter>();
    walker->mainCamera = cam;
    walker->characterCamera = look;
    walker->mainManager = &m;
    const auto& sounds = GameSounds();
    walker->footstepSounds = sounds.footsteps;
    if (sounds.footsteps.size() >= 4) {
        walker->jumpSound = sounds.footsteps[2];
        walker->landSound = sounds.footsteps[3];
    }
    return body;
}

}  // namespace

void BuildOnFootRig(MainManager& m, Transform* hud, Vector3 ground) {
    GameObject* rig = GameObject::Create("On Foot");
    m.character = rig;
    // Child 0 first person, child 1 third person: the scene manager resets these children's
    // places on every change. The walk starts in the third person; R swaps.
    GameObject* firstPerson = GameObject::Create("First Person", rig->transform());
    GameObject* firstBody = BuildFirstPersonWalker(m, firstPerson->transform());
    firstPerson->SetActive(false);
    GameObject* thirdPerson = GameObject::Create("Third Person", rig->transform());
    GameObject* body = BuildWalker(m, thirdPerson->transform());

    GameObject* cameraObject = GameObject::Create("Walker Camera", thirdPerson->transform());
    cameraObject->tag = "MainCamera";
    auto* cam = cameraObject->AddComponent<Camera>();
    cam->fieldOfView = 55.0f;
    cam->farClipPlane = 750.0f;
    cameraObject->AddComponent<AudioListener>();
    auto* orbit = cameraObject->AddComponent<ThirdPersonCamera>();
    orbit->target = body->transform();
    orbit->offset = {0.0f, 1.45f, 0.0f};  // the look point at the shoulders, not the feet
    orbit->mainManager = &m;
    body->GetComponent<ThirdPersonShooter>()->mainCamera = cam;
    m.gameCameras.emplace_back(cam);

    auto* manager = rig->AddComponent<CharacterManager>();
    manager->firstPersonController = firstPerson;
    manager->firstPersonReference = firstBody->transform();
    manager->thirdPersonController = thirdPerson;
    manager->thirdPersonReference = body->transform();
    GameObject* respawn = GameObject::Create("Respawn");
    GameObject* spot = GameObject::Create("Respawn Point", respawn->transform());
    spot->transform()->SetPosition(ground + Vector3{-3.0f, 0.1f, 0.0f});
    manager->respawnPosition = respawn->transform();
    m.characterManager = manager;

    // On-foot controls: a canvas of the rig, so it shows exactly while walking.
    Canvas* canvas = UiBuilder::CreateCanvas("On Foot HUD", 5);
    canvas->transform()->SetParent(rig->transform(), false);
    GameObject* touch = UiBuilder::CreateUiObject("Walking Controls", canvas->transform());
    touch->GetComponent<RectTransform>()->Stretch();
    m.characterUI = touch;
    UiBuilder::CreateJoystick(touch->transform(), "Joystick", {{0, 0}, {220, 220}, {300, 300}});
    Hold(m, touch->transform(), "Jump Button", "JUMP", "ZIPLA", {{1, 0}, {-150, 150}, {200, 130}}, "Jump");
    Hold(m, touch->transform(), "Run Button", "RUN", "KOŞ", {{1, 0}, {-380, 110}, {200, 110}}, "Run");
    Hold(m, touch->transform(), "Crouch Button", "CROUCH", "ÇÖMEL", {{1, 0}, {-150, 320}, {200, 110}}, "Crouch");
    touch->SetActive(m.mobileController);
    Button* enter = Tap(m, canvas->transform(), "Enter Vehicle Button", "GET IN", "BİN", {{1, 0}, {-190, 520}, {240, 110}},
                        "Enter Vehicle");
    enter->gameObject()->SetActive(false);

    Button* exit = Tap(m, hud, "Exit Vehicle Button", "GET OUT", "İN", {{1, 1}, {-150, -230}, {200, 90}}, "Exit Vehicle");
    m.buttonImage = {exit->gameObject(), enter->gameObject()};
    // The car's own gauges and pads make no sense on foot.
    for (const char* name : {"Speedometer", "Boost Bar", "Boost Caption", "Hydraulics Pad"})
        if (Transform* t = hud->Find(name)) m.drivingOnlyUI.emplace_back(t->gameObject());
    rig->SetActive(false);
}

}  // namespace dravenna
