// The per-frame loops skip components that never use an entry point; a component that does must
// still run whenever it becomes runnable, in creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"

using namespace vorin;

namespace {

std::vector<std::string> ticks;

struct Ticker : Component {
    VORIN_COMPONENT(Ticker)
    std::string id;
    void Update() override { ticks.push_back(id); }
};

// Uses no per-frame entry point, but adds a ticker the first time it is asked to start.
struct Spawner : Component {
    VORIN_COMPONENT(Spawner)
    void Start() override { gameObject()->AddComponent<Ticker>()->id = "spawned"; }
};

// Destroys the next ticker from its own Update.
struct Killer : Component {
    VORIN_COMPONENT(Killer)
    Ticker* victim = nullptr;
    void Update() override {
        if (victim) World::Get().DestroyImmediate(victim->gameObject());
        victim = nullptr;
    }
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        ticks.clear();
    }
    static Ticker* Add(const std::string& id, bool active = true) {
        GameObject* go = GameObject::Create(id);
        go->SetActive(active);
        auto* t = go->AddComponent<Ticker>();
        t->id = id;
        return t;
    }
    static std::vector<std::string> Frame() {
        ticks.clear();
        World::Get().Frame(0.02f);
        return ticks;
    }
};

}  // namespace

TEST_F(FrameLoopTest, IdleComponentsAroundDoNotHideOnesThatBecomeRunnable) {
    for (int i = 0; i < 50; ++i) GameObject::Create("Idle")->AddComponent<Spawner>()->SetEnabled(false);
    Ticker* a = Add("a");
    Ticker* late = Add("late", false);
    Ticker* b = Add("b");
    b->SetEnabled(false);
    using V = std::vector<std::string>;
    EXPECT_EQ(Frame(), V{"a"});
    EXPECT_EQ(Frame(), V{"a"});
    late->gameObject()->SetActive(true);
    b->SetEnabled(true);
    Frame();  // Start of the newcomers
    EXPECT_EQ(Frame(), (V{"a", "late", "b"}));
    a->SetEnabled(false);
    EXPECT_EQ(Frame(), (V{"late", "b"}));
}

TEST_F(FrameLoopTest, ComponentsAddedOrDestroyedDuringTheLoop) {
    using V = std::vector<std::string>;
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    Add("first");
    Ticker* doomed = Add("doomed");
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    Add("last");
    killer->victim = doomed;
    // The spawner's Start adds a ticker: it starts before this frame's Update and runs after
    // the older ones; the doomed one is gone before its turn.
    EXPECT_EQ(Frame(), (V{"first", "last", "spawned"}));
    EXPECT_EQ(Frame(), (V{"first", "last", "spawned"}));
}
