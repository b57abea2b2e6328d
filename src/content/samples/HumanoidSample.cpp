/*
 * Registers two scenes that are built from scratch when loaded. One lines up a figure per clip and
 * lets a walker component carry each along by its animation's root motion; the other puts a
 * catalogue car on a collider floor with parts hidden. Both set up the town lighting, a visible
 * ground plane and a tagged main camera of their own, and share no state.
 */
#include "content/samples/HumanoidSample.h"

#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "content/map/TownLighting.h"
#include "content/vehicles/Catalogue.h"
#include "game/driving/MainManager.h"
#include "vorin/animation/BoneBinding.h"
#include "vorin/core/Template.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/animation/Animation.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
using namespace vorin;

namespace {

// Moves the figure by its clip's root motion and loops it back along its lane.
class RootMotionWalker final : public Component {
    VORIN_COMPONENT(RootMotionWalker)
public:
    float laneLength = 8.0f;
    Vector3 start;
    // Adds the animation's root motion to the position each frame. The distance is measured from
    // start in any direction, and past laneLength the figure snaps back to start exactly, dropping
    // the overshoot. A clip without root motion leaves its figure where it stands.
    void LateUpdate() override {
        Animation* a = GetComponent<Animation>();
        if (!a) return;
        Vector3 p = transform()->position() + a->rootMotion;
        if ((p - start).magnitude() > laneLength) p = start;
        transform()->SetPosition(p);
    }
};

void BuildHumanoidSample() {
    townmap::BuildTownLighting(nullptr);
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>()->sharedMesh = Primitives::Plane(80, 80, 8);
    auto grass = std::make_shared<Material>(Color::FromHex("#6FA34B"));
    grass->glossiness = 0.05f;
    ground->AddComponent<MeshRenderer>()->SetMaterial(grass);
    GameObject* floor = GameObject::Create("Floor");  // what the car stands on
    // Half the box's 1 m height below zero, so its top lies at y = 0, level with the visible
    // plane.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {80, 1, 80};

    const char* names[] = {humanoid::clips::kIdle, humanoid::clips::kWalk, humanoid::clips::kTrot,
                           humanoid::clips::kRun, humanoid::clips::kCrouchIdle, humanoid::clips::kCrouchRun,
                           humanoid::clips::kJump, humanoid::clips::kFall, humanoid::clips::kLand,
                           humanoid::clips::kSeated};
    // Ten figures 1.5 m apart span 13.5 m, so starting at -6.75 puts the last at 6.75 and centres
    // the row on x = 0.
    float x = -6.75f;
    for (const char* name : names) {
        humanoid::Model m = humanoid::Build(std::string("Figure ") + name, nullptr);
        // The std::string makes this compare the text of the names, not their pointers. The seated
        // figure is raised 0.45 m; the others stand at ground level.
        m.root->transform()->SetPosition({x, name == std::string(humanoid::clips::kSeated) ? 0.45f : 0.0f, 0});
        auto* anim = m.root->AddComponent<Animation>();
        anim->skeleton = humanoid::Skeleton();
        anim->culling = AnimationCulling::PoseWhenSeen;
        // Each figure is given the whole clip set, and only the name passed to Play differs. The
        // clips are added first so that Play can find its own by name.
        for (const auto& c : humanoid::AllClips()) anim->AddClip(c);
        anim->Play(name);
        if (name == std::string(humanoid::clips::kSeated)) humanoid::AddSunglasses(m).interior->SetActive(false);
        auto* walker = m.root->AddComponent<RootMotionWalker>();
        // Read after the figure has been placed, since the walker measures its lane from this
        // point and returns to it.
        walker->start = m.root->transform()->position();
        x += 1.5f;
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({-1.0f, 2.4f, 8.5f});
    cam->transform()->LookAt({-0.5f, 0.9f, 1.5f});
    cam->AddComponent<Camera>()->fieldOfView = 55.0f;
}

// The first car of the catalogue cut away (its cabin and glass taken off) to show the driver at
// the wheel from outside, steering to the left; the driver figure shows only where a
// driving-scene manager is, so one is here.
void BuildDriverSample() {
    townmap::BuildTownLighting(nullptr);
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>()->sharedMesh = Primitives::Plane(80, 80, 8);
    auto asphalt = std::make_shared<Material>(Color::FromHex("#3A3D42"));
    asphalt->glossiness = 0.1f;
    ground->AddComponent<MeshRenderer>()->SetMaterial(asphalt);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {80, 1, 80};
    GameObject* manager = GameObject::Create("Manager");
    manager->tag = "Manager";
    manager->AddComponent<MainManager>();
    // Takes the first catalogue entry, so the catalogue must not be empty. If no template has that
    // name, the scene is still built, just without a car.
    if (const Template* t = Templates::Find(VehicleCatalogue().front())) {
        GameObject* car = Instantiate(t, {0.0f, 0.6f, 0.0f}, Quaternion::identity());
        // Parts are looked up by name at any depth under the car, and a name that is not found is
        // skipped.
        for (const char* part : {"Cabin", "Glass 0", "Glass 1"})
            if (Transform* p = BoneBinding::FindDeep(car->transform(), part)) p->gameObject()->SetActive(false);
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({-3.2f, 2.3f, 1.6f});
    cam->transform()->LookAt({-0.3f, 0.9f, 0.0f});
    cam->AddComponent<Camera>()->fieldOfView = 45.0f;
}

}  // namespace

void RegisterHumanoidSample() {
    SceneManager::Register("HumanoidSample", BuildHumanoidSample);
    SceneManager::Register("DriverSample", BuildDriverSample);
}

}  // namespace dravenna
