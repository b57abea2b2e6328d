#include "content/samples/HumanoidSample.h"

#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "content/map/TownLighting.h"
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

    const char* names[] = {humanoid::clips::kIdle, humanoid::clips::kWalk, humanoid::clips::kTrot,
                           humanoid::clips::kRun, humanoid::clips::kCrouchIdle, humanoid::clips::kCrouchRun,
                           humanoid::clips::kJump, humanoid::clips::kFall, humanoid::clips::kLand,
                           humanoid::clips::kSeated};
    float x = -6.75f;
    for (const char* name : names) {
        humanoid::Model m = humanoid::Build(std::string("Figure ") + name, nullptr);
        m.root->transform()->SetPosition({x, name == std::string(humanoid::clips::kSeated) ? 0.45f : 0.0f, 0});
        auto* anim = m.root->AddComponent<Animation>();
        anim->skeleton = humanoid::Skeleton();
        for (const auto& c : humanoid::AllClips()) anim->AddClip(c);
        anim->Play(name);
        if (name == std::string(humanoid::clips::kSeated)) humanoid::AddSunglasses(m).interior->SetActive(false);
        auto* walker = m.root->AddComponent<RootMotionWalker>();
        walker->start = m.root->transform()->position();
        x += 1.5f;
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({-1.0f, 2.4f, 8.5f});
    cam->transform()->LookAt({-0.5f, 0.9f, 1.5f});
    cam->AddComponent<Camera>()->fieldOfView = 55.0f;
}

}  // namespace

void RegisterHumanoidSample() { SceneManager::Register("HumanoidSample", BuildHumanoidSample); }

}  // namespace dravenna
