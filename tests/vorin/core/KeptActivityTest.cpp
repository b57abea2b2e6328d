// A script's remembered lamp states must never hide a switch made elsewhere: whatever changed an
// object's activity, parent or components since, the next set reads the object again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/KeptActivity.h"

using namespace vorin;

namespace {

struct Part : Component {
    VORIN_COMPONENT(Part)
};

struct Scene {
    GameObject* lamp = GameObject::Create("Lamp");
    GameObject* other = GameObject::Create("Other");
    GameObject* group = GameObject::Create("Group");
    GameObject* inGroup = GameObject::Create("In group", group->transform());
    KeptActivity<4> kept;
};

TEST(KeptActivity, ASwitchMadeElsewhereIsSeenOnTheNextSet) {
    struct Case {
        std::string name;
        std::function<void(Scene&)> meddle;  // after the lamp was kept on
        bool stillHolds;                      // the kept "on" may still answer
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Scene&) {}, true},
        {"the lamp switched off elsewhere", [](Scene& s) { s.lamp->SetActive(false); }, false},
        {"the lamp switched off and on again", [](Scene& s) { s.lamp->SetActive(false); s.lamp->SetActive(true); }, false},
        {"another object switched", [](Scene& s) { s.other->SetActive(false); }, false},
        {"a component added anywhere", [](Scene& s) { s.other->AddComponent<Part>(); }, false},
        {"a parent changed anywhere", [](Scene& s) { s.other->transform()->SetParent(s.group->transform()); }, false},
        {"the same lamp kept off in another slot", [](Scene& s) { s.kept.Set(1, s.lamp, s.lamp, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        Scene s;
        s.kept.Set(0, s.lamp, s.lamp, true);
        ASSERT_TRUE(s.kept.Holds(0, s.lamp, true));
        EXPECT_FALSE(s.kept.Holds(0, s.lamp, false));
        EXPECT_FALSE(s.kept.Holds(0, s.other, true));  // another key
        c.meddle(s);
        EXPECT_EQ(s.kept.Holds(0, s.lamp, true), c.stillHolds);
        // The set the car makes every frame: whatever happened, the lamp ends on.
        if (!s.kept.Holds(0, s.lamp, true)) s.kept.Set(0, s.lamp, s.lamp, true);
        EXPECT_TRUE(s.lamp->activeSelf());
        EXPECT_TRUE(s.kept.Holds(0, s.lamp, true));
    }
}

TEST(KeptActivity, AnObjectFoundFromItsKeyIsForgottenWhenTheKeyMoves) {
    Scene s;
    // The group is kept under the object it was found from, as the car keeps its exhaust's group.
    s.kept.Set(2, s.inGroup, s.inGroup->transform()->parent()->gameObject(), false);
    EXPECT_FALSE(s.group->activeSelf());
    EXPECT_TRUE(s.kept.Holds(2, s.inGroup, false));
    s.inGroup->transform()->SetParent(s.other->transform());
    EXPECT_FALSE(s.kept.Holds(2, s.inGroup, false));
    s.kept.Set(2, s.inGroup, s.inGroup->transform()->parent()->gameObject(), false);
    EXPECT_FALSE(s.other->activeSelf());
    EXPECT_TRUE(s.kept.Holds(2, s.inGroup, false));
}

}  // namespace
