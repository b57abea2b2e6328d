// Ten minutes of scripted walking at 60 frames a second: into walls, up onto a block, jumping,
// crouching, running and off the edge of the world (back at the respawn point each time). The
// pose and the body stay finite throughout.
#include <cmath>

#include "WalkerFixture.h"
#include "game/characters/CharacterManager.h"
#include "vorin/core/Random.h"

namespace dravenna::testing {
namespace {
using namespace vorin;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

TEST_F(WalkerFixture, TenMinutesOfWalkingIntoWallsAndOffTheMapKeepAFinitePose) {
    // A 30 m floor with walls on three sides and an open edge on +X; a block to climb and jump.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->GetComponent<BoxCollider>()->size = {30, 1, 30};
    Block("Wall N", {0, 1, 15}, {30, 3, 0.5f});
    Block("Wall S", {0, 1, -15}, {30, 3, 0.5f});
    Block("Wall W", {-15, 1, 0}, {0.5f, 3, 30});
    Block("Step", {4, 0.2f, 4}, {2, 0.4f, 2});
    Block("Corner", {-12, 1, 12}, {3, 3, 3});
    GameObject* rig = GameObject::Create("Rig");
    auto* characters = rig->AddComponent<CharacterManager>();
    characters->thirdPersonReference = body->transform();
    characters->thirdPersonController = rig;
    GameObject* respawn = GameObject::Create("Respawn");
    GameObject::Create("Spot", respawn->transform())->transform()->SetPosition({0, 0.5f, 0});
    characters->respawnPosition = respawn->transform();
    manager->mobileController = true;
    camera->transform()->SetPosition({0, 10, -20});

    Random::InitState(7);
    std::vector<Transform*> bones;
    for (const Bone& b : animation->skeleton->bones())
        if (Transform* t = BoneBindingFind(b.name)) bones.push_back(t);
    ASSERT_EQ(bones.size(), static_cast<size_t>(animation->skeleton->boneCount()));

    int respawns = 0, jumps = 0;
    bool wasLow = false;
    const int frames = 10 * 60 * 60;
    for (int i = 0; i < frames; ++i) {
        if (i % 90 == 0) {
            // A new intention every 1.5 s: a direction (often straight at a wall or the edge), and
            // now and then run, crouch or jump.
            const float angle = Random::Range(0.0f, 6.2831853f);
            const float push = Random::Range(0.0f, 1.0f) < 0.15f ? 0.0f : 1.0f;
            Input::SetVirtualAxis("Horizontal", std::sin(angle) * push);
            Input::SetVirtualAxis("Vertical", std::cos(angle) * push);
            manager->run = Random::Range(0.0f, 1.0f) < 0.3f;
            manager->crouch = Random::Range(0.0f, 1.0f) < 0.15f;
        }
        manager->jump = i % 47 < 3 && Random::Range(0.0f, 1.0f) < 0.5f;
        Frames(1);
        if (walker->_characterState == State::Jumping) ++jumps;
        const Vector3 p = body->transform()->position();
        ASSERT_TRUE(Finite(p)) << "frame " << i;
        ASSERT_TRUE(std::isfinite(walker->moveSpeed) && std::isfinite(walker->verticalSpeed)) << "frame " << i;
        const bool low = p.y < -5.0f;
        if (wasLow && !low) ++respawns;
        wasLow = low;
        if (i % 10 == 0)
            for (Transform* t : bones) {
                ASSERT_TRUE(Finite(t->position()) && Finite(t->rotation())) << t->gameObject()->name << " frame " << i;
                // The pose stays on the body: no bone wanders off.
                ASSERT_LT(Vector3::Distance(t->position(), p), 2.5f) << t->gameObject()->name << " frame " << i;
            }
    }
    EXPECT_GT(respawns, 0);  // it did walk off the edge and came back
    EXPECT_GT(jumps, 0);
}

}  // namespace
}  // namespace dravenna::testing
