// Switching between the two walking set-ups and the fall recovery.
#include <gtest/gtest.h>

#include "game/characters/CharacterManager.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/physics/CharacterController.h"

namespace dravenna {
namespace {
using namespace vorin;

// Sets up a rig with a first-person and a third-person root, each holding its own body, and checks
// how the manager moves play between them. A swap activates one root, deactivates the other and
// carries the place and facing over to the body that takes control. The fall check runs with the
// world's frames, so those tests put the body at a height, run a frame and read where it ended up.
// SetUp runs one frame itself, so every test starts with a set-up already chosen.
class CharacterManagerTest : public ::testing::Test {
protected:
    CharacterManager* manager = nullptr;
    GameObject *firstRoot = nullptr, *thirdRoot = nullptr;
    Transform *firstBody = nullptr, *thirdBody = nullptr, *spot = nullptr;

    void SetUp() override {
        Time::Reset();
        GameObject* rig = GameObject::Create("On Foot");
        firstRoot = GameObject::Create("First Person", rig->transform());
        thirdRoot = GameObject::Create("Third Person", rig->transform());
        firstBody = GameObject::Create("FP Body", firstRoot->transform())->transform();
        GameObject* tp = GameObject::Create("TP Body", thirdRoot->transform());
        auto* capsule = tp->AddComponent<CharacterController>();
        // Puts the capsule's centre one metre above the body's origin.
        capsule->center = {0, 1, 0};
        thirdBody = tp->transform();
        GameObject* respawn = GameObject::Create("Respawn");
        spot = GameObject::Create("Spot", respawn->transform())->transform();
        // The manager is given the parent, which stays at the origin, while the expected place and
        // yaw are those of this child. A respawn that used the parent itself would land at (0, 0,
        // 0) and fail.
        spot->SetPositionAndRotation({10, 2, -4}, Quaternion::Euler(0, 135, 0));
        manager = rig->AddComponent<CharacterManager>();
        manager->firstPersonController = firstRoot;
        manager->thirdPersonController = thirdRoot;
        manager->firstPersonReference = firstBody;
        manager->thirdPersonReference = thirdBody;
        manager->respawnPosition = respawn->transform();
        World::Get().Frame(0.02f);
    }
    void TearDown() override { testing::EndWorld(); }
};

TEST_F(CharacterManagerTest, StartsInTheChosenSetUpAndTwoSwapsKeepPlaceAndFacing) {
    // The fixture never sets firstPersonMode, so this is the manager's own default.
    EXPECT_TRUE(thirdRoot->activeSelf());
    EXPECT_FALSE(firstRoot->activeSelf());
    EXPECT_EQ(manager->selectedCharacter.get(), thirdBody);
    thirdBody->SetPositionAndRotation({3, 0, 7}, Quaternion::Euler(0, 40, 0));
    manager->SwitchCharacter();
    // No frame runs between the call and these checks: the swap has to be complete when
    // SwitchCharacter returns.
    EXPECT_TRUE(manager->firstPersonMode);
    EXPECT_TRUE(firstRoot->activeSelf());
    EXPECT_FALSE(thirdRoot->activeSelf());
    EXPECT_EQ(manager->selectedCharacter.get(), firstBody);
    EXPECT_LT(Vector3::Distance(firstBody->position(), {3, 0, 7}), 1e-5f);
    // The first-person body walks on, then the swap back finds the third-person one there.
    firstBody->SetPositionAndRotation({-5, 1, 2}, Quaternion::Euler(0, 250, 0));
    // The third-person body still stands at (3, 0, 7) from before the first swap, so a swap that
    // only toggled the roots would fail here.
    manager->SwitchCharacter();
    EXPECT_FALSE(manager->firstPersonMode);
    EXPECT_EQ(manager->selectedCharacter.get(), thirdBody);
    EXPECT_LT(Vector3::Distance(thirdBody->position(), {-5, 1, 2}), 1e-5f);
    EXPECT_LT(Quaternion::Angle(thirdBody->rotation(), Quaternion::Euler(0, 250, 0)), 0.01f);
}

TEST_F(CharacterManagerTest, WithoutTheOtherSetUpTheSwapKeepsTheOneThereIs) {
    // Only the root is cleared and the first-person body reference stays set, so a missing root
    // alone must be enough to refuse the swap, with the mode flag left unchanged.
    manager->firstPersonController = nullptr;
    manager->SwitchCharacter();
    EXPECT_FALSE(manager->firstPersonMode);
    EXPECT_TRUE(thirdRoot->activeSelf());
    EXPECT_EQ(manager->selectedCharacter.get(), thirdBody);
}

TEST_F(CharacterManagerTest, BelowTheThresholdRespawnsNextFrameAtItStays) {
    struct Case {
        float height;
        // The limit is -10 and is strict: -10.5 respawns, exactly -10.0 does not.
        bool respawns;
    } cases[] = {{-10.5f, true}, {-10.0f, false}, {-9.0f, false}, {-300.0f, true}};
    for (const Case& c : cases) {
        // Each case places the body afresh, so a respawn in the case before has no effect on it.
        thirdBody->SetPosition({1, c.height, 1});
        World::Get().Frame(0.02f);
        const Vector3 p = thirdBody->position();
        if (c.respawns) {
            EXPECT_LT(Vector3::Distance(p, {10, 2, -4}), 1e-4f) << c.height;
            EXPECT_LT(Quaternion::Angle(thirdBody->rotation(), Quaternion::Euler(0, 135, 0)), 0.01f);
            // The body must come out of the respawn with its controller switched on, ready to move
            // again.
            EXPECT_TRUE(thirdBody->GetComponent<CharacterController>()->enabled());
        } else {
            EXPECT_FLOAT_EQ(p.y, c.height);
        }
    }
}

TEST_F(CharacterManagerTest, AMissingRespawnPointLogsOnceAndLeavesTheCharacter) {
    manager->respawnPosition = nullptr;
    int warnings = 0;
    const int id = Log::AddListener([&](const std::string& message, const std::string&, LogType type) {
        // Counts only warnings that mention the respawn, so other log output cannot change the
        // result.
        if (type == LogType::Warning && message.find("respawn") != std::string::npos) ++warnings;
    });
    for (int i = 0; i < 5; ++i) {
        // Put back below the limit before every frame, so the condition holds five times and a
        // count of one proves the warning is not repeated.
        thirdBody->SetPosition({0, -50, 0});
        World::Get().Frame(0.02f);
    }
    // The listener holds a reference to the local counter, so it is removed before the test
    // returns.
    Log::RemoveListener(id);
    EXPECT_EQ(warnings, 1);
    EXPECT_FLOAT_EQ(thirdBody->position().y, -50.0f);
}

}  // namespace
}  // namespace dravenna
