#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Template.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"

using namespace vorin;

namespace {

std::vector<std::string> calls;

struct Recorder : Component {
    VORIN_COMPONENT(Recorder)
    std::string id;
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

struct Counter : Component {
    VORIN_COMPONENT(Counter)
    int steps = 0;
    std::vector<long long> resumedFrames;
    void FixedUpdate() override { ++steps; }
    Routine WaitTwice() {
        co_await WaitForSeconds(0.5f);
        resumedFrames.push_back(Time::frameCount());
        co_await NextFrame();
        resumedFrames.push_back(Time::frameCount());
    }
};

// Destroys another object from its own OnDestroy.
struct Takes : Component {
    VORIN_COMPONENT(Takes)
    Ref<GameObject> other;
    void OnDestroy() override {
        if (other) World::Get().DestroyImmediate(other.get());
    }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        calls.clear();
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) World::Get().Frame(dt);
    }
};

}  // namespace

TEST_F(WorldTest, BatchAwakesEverythingBeforeAnyStartAndInOrder) {
    {
        World::ConstructionScope scope;
        auto* a = GameObject::Create("a")->AddComponent<Recorder>();
        a->id = "a";  // set after AddComponent, before Awake: builders rely on this
        auto* b = GameObject::Create("b")->AddComponent<Recorder>();
        b->id = "b";
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();
    Frames(1, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                               "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(WorldTest, InactiveObjectsWakeOnFirstActivationAndDestroyOrder) {
    GameObject* go;
    Recorder* r;
    {
        World::ConstructionScope scope;
        go = GameObject::Create("x");
        r = go->AddComponent<Recorder>();
        r->id = "x";
        go->SetActive(false);
    }
    Frames(2);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    Ref<Recorder> ref = r;
    Ref<GameObject> goRef = go;
    calls.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still alive until the end of the frame
    Frames(1, 0.01f);
    EXPECT_EQ(calls.back(), "x.OnDestroy");
    EXPECT_EQ(calls[calls.size() - 2], "x.OnDisable");
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(GameObject::Find("x"), nullptr);
}

TEST_F(WorldTest, DestroyWithDelayAndChildrenGoToo) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    Ref<GameObject> childRef = child;
    Destroy(parent, 0.1f);
    Frames(4, 0.02f);  // t = 0.08
    EXPECT_TRUE(childRef);
    Frames(1, 0.02f);  // t = 0.10
    EXPECT_FALSE(childRef);
}

// Many destroys, nested ones among them, leave exactly the survivors, in creation order, to every
// search; the destroyed components' routines and delayed calls stop.
TEST_F(WorldTest, DestroysLeaveTheSurvivorsInOrderToEverySearch) {
    std::vector<std::string> alive;
    std::vector<Ref<GameObject>> doomed;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("o" + std::to_string(i));
        go->tag = i % 2 ? "Odd" : "Even";
        GameObject::Create("child", go->transform());
        if (i % 3 == 0) doomed.push_back(go);
        else alive.push_back(go->name);
    }
    // A destroy that takes another (and its child) with it from inside OnDestroy, and one whose
    // component has a routine and a delayed call waiting.
    doomed[0]->AddComponent<Takes>()->other = doomed[1].get();
    Counter* busy = doomed[2]->AddComponent<Counter>();
    busy->StartCoroutine(busy->WaitTwice());
    int invoked = 0;
    busy->Invoke([&invoked] { ++invoked; }, 0.1f);
    for (const Ref<GameObject>& go : doomed)  // the second went with the first
        if (go) World::Get().DestroyImmediate(go.get());
    Frames(40);
    EXPECT_EQ(invoked, 0);

    std::vector<std::string> seen;
    for (const auto& o : World::Get().objects())
        if (o && !o->transform()->parent()) seen.push_back(o->name);
    EXPECT_EQ(seen, alive);
    EXPECT_EQ(GameObject::Find("o0"), nullptr);
    EXPECT_EQ(GameObject::Find("o3"), nullptr);
    EXPECT_EQ(GameObject::Find("o1")->name, "o1");
    EXPECT_EQ(GameObject::FindWithTag("Even")->name, "o2");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Odd").size(), 100u);
    // New objects after the holes are found too.
    GameObject* late = GameObject::Create("late");
    EXPECT_EQ(GameObject::Find("late"), late);
    World::Get().DestroyImmediate(late);
    EXPECT_EQ(GameObject::Find("late"), nullptr);
}

TEST_F(WorldTest, FixedStepsFollowTheAccumulatorAndTimeScale) {
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    struct Case { float dt; float scale; int frames; int expectSteps; } cases[] = {
        {0.02f, 1, 50, 50},       // one step a frame
        {1.0f / 60.0f, 1, 60, 50}, // 1 s of 60 fps frames
        {1.0f, 1, 3, 50},         // capped at 1/3 s: 3 frames = 1 s
        {0.02f, 0.5f, 100, 50},   // half speed
        {0.02f, 0, 10, 0},        // paused
    };
    for (const auto& k : cases) {
        c->steps = 0;
        Time::SetTimeScale(k.scale);
        Frames(k.frames, k.dt);
        EXPECT_NEAR(c->steps, k.expectSteps, 1) << "dt " << k.dt << " scale " << k.scale;
    }
    Time::SetTimeScale(1);
}

TEST_F(WorldTest, RoutinesWaitInGameTimeAndStopOnDeactivation) {
    GameObject* go = GameObject::Create("r");
    auto* c = go->AddComponent<Counter>();
    Frames(1, 0.1f);  // frame 1
    c->StartCoroutine(c->WaitTwice());
    // Started at t = 0.1: the wait ends on the first frame at or after t = 0.6 (frame 6).
    Frames(4, 0.1f);
    EXPECT_TRUE(c->resumedFrames.empty());
    Frames(1, 0.1f);
    ASSERT_EQ(c->resumedFrames.size(), 1u);
    EXPECT_EQ(c->resumedFrames[0], 6);
    Frames(1, 0.1f);
    ASSERT_EQ(c->resumedFrames.size(), 2u);
    EXPECT_EQ(c->resumedFrames[1], 7);

    c->resumedFrames.clear();
    c->StartCoroutine(c->WaitTwice());
    go->SetActive(false);
    go->SetActive(true);
    Frames(20, 0.1f);
    EXPECT_TRUE(c->resumedFrames.empty());
}

TEST_F(WorldTest, DelayedCallsStack) {
    auto* c = GameObject::Create("i")->AddComponent<Counter>();
    int n = 0;
    c->Invoke([&] { ++n; }, 0.2f);
    c->Invoke([&] { ++n; }, 0.2f);
    Frames(9, 0.02f);
    EXPECT_EQ(n, 0);
    Frames(2, 0.02f);
    EXPECT_EQ(n, 2);
}

TEST_F(WorldTest, TransformHierarchyAndPaths) {
    GameObject* car = GameObject::Create("Car");
    GameObject* body = GameObject::Create("Body", car->transform());
    GameObject* wheel = GameObject::Create("Wheel FL", body->transform());
    car->transform()->SetPosition({10, 0, 0});
    car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    wheel->transform()->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(car->transform()->Find("Body/Wheel FL"), wheel->transform());
    EXPECT_EQ(car->transform()->Find("Body/Nope"), nullptr);
    Vector3 p = wheel->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // Keep the world pose when re-parenting to the root; keep local values otherwise.
    wheel->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(wheel->transform()->position().x, 11, 1e-5);
    // Keeping the local (11, 0, 0) under a car turned 90 degrees puts it 11 m to the car's right.
    wheel->transform()->SetParent(car->transform(), false);
    EXPECT_NEAR(wheel->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(wheel->transform()->position().z, -11, 1e-4);
    wheel->transform()->SetParent(body->transform(), true);
    wheel->transform()->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(GameObject::Find("Car/Body/Wheel FL"), wheel);
    Vector3 local = car->transform()->InverseTransformPoint({11, 0, 0});
    EXPECT_NEAR(local.z, 1, 1e-5);
}

TEST_F(WorldTest, TemplatesAndAsyncSceneLoadHoldAtNinetyPercent) {
    Templates::Register("Thing", [](GameObject& root) {
        GameObject::Create("Part", root.transform())->AddComponent<Counter>();
    });
    SceneManager::Register("One", [] { GameObject::Create("in one"); });
    SceneManager::Register("Two", [] { GameObject::Create("in two"); });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("One"));
    GameObject* keeper = Instantiate(Templates::Find("Thing"), Vector3{1, 2, 3});
    EXPECT_EQ(keeper->name, "Thing(Clone)");
    EXPECT_NE(keeper->GetComponentInChildren<Counter>(), nullptr);
    DontDestroyOnLoad(keeper);

    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed = [&](AsyncOperation&) { completed = true; };
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "One");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::activeSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("in one"), nullptr);
    EXPECT_NE(GameObject::Find("in two"), nullptr);
    EXPECT_NE(GameObject::Find("Thing(Clone)"), nullptr);
    EXPECT_FALSE(SceneManager::LoadSceneImmediate("Nowhere"));
}

namespace {

// Destroys its target at once from Start, as a garage that swaps the shown car does.
struct Remover : Component {
    VORIN_COMPONENT(Remover)
    GameObject* target = nullptr;
    bool replace = false;
    void Start() override {
        calls.push_back("remover.Start");
        World::Get().DestroyImmediate(target);
        // A replacement built in the same Start starts in the next round, not this one.
        if (replace) GameObject::Create("replacement")->AddComponent<Recorder>()->id = "new";
    }
};

}  // namespace

TEST_F(WorldTest, StartMayDestroyObjectsWaitingToStartInTheSameRound) {
    // The victim comes before and after the remover in the start list; neither may be touched
    // once freed (AddressSanitizer reports it if it is), and a destroyed victim never starts.
    for (bool victimFirst : {true, false}) {
        SCOPED_TRACE(victimFirst ? "victim first" : "victim last");
        dravenna::testing::FreshWorld();
        calls.clear();
        GameObject* victim = nullptr;
        Remover* remover = nullptr;
        {
            World::ConstructionScope scope;
            auto makeVictim = [&] {
                victim = GameObject::Create("victim");
                GameObject::Create("child", victim->transform())->AddComponent<Recorder>()->id = "child";
                victim->AddComponent<Recorder>()->id = "victim";
            };
            if (victimFirst) makeVictim();
            remover = GameObject::Create("remover")->AddComponent<Remover>();
            if (!victimFirst) makeVictim();
        }
        remover->target = victim;
        remover->replace = true;
        calls.clear();
        Frames(2);
        std::vector<std::string> starts;
        for (const auto& c : calls)
            if (c.ends_with(".Start")) starts.push_back(c);
        if (victimFirst) {
            // The victim's own components started before the remover ran.
            EXPECT_EQ(starts, (std::vector<std::string>{"child.Start", "victim.Start", "remover.Start", "new.Start"}));
        } else {
            EXPECT_EQ(starts, (std::vector<std::string>{"remover.Start", "new.Start"}));
        }
        EXPECT_EQ(GameObject::Find("victim"), nullptr);
        EXPECT_NE(GameObject::Find("replacement"), nullptr);
    }
}

namespace {

// Runs `wake` from its own Start or FixedUpdate, as a script that shows a part or switches
// another script on does.
struct Waker : Component {
    VORIN_COMPONENT(Waker)
    std::string id = "s";
    std::function<void()> wakeInStart, wakeInFixedUpdate;  // each runs once
    void Start() override {
        if (auto wake = std::exchange(wakeInStart, nullptr)) wake();
    }
    void FixedUpdate() override {
        if (auto wake = std::exchange(wakeInFixedUpdate, nullptr)) wake();
    }
    void Update() override { calls.push_back(id + ".Update"); }
};

}  // namespace

TEST_F(WorldTest, AComponentWaitingToStartStartsOnTheFrameItCanRun) {
    // w is awoken but cannot run (switched off, its object or its parent hidden after Awake),
    // and waits over frames of nothing new; then something wakes it, between frames, from
    // another script's FixedUpdate, or from the Start of a script made later. It starts before
    // its first Update that frame, after the Start of any component that waited longer than it.
    enum class How { Enable, ShowObject, ShowParent };
    enum class When { BetweenFrames, FromFixedUpdate, FromALaterStart };
    for (How how : {How::Enable, How::ShowObject, How::ShowParent}) {
        for (When when : {When::BetweenFrames, When::FromFixedUpdate, When::FromALaterStart}) {
            SCOPED_TRACE(static_cast<int>(how) * 10 + static_cast<int>(when));
            dravenna::testing::FreshWorld();
            Time::Reset();
            calls.clear();
            GameObject* parent = nullptr;
            Recorder* w = nullptr;
            Recorder* older = nullptr;
            Waker* s = nullptr;
            {
                World::ConstructionScope scope;
                parent = GameObject::Create("parent");
                // One that waits longer than w and is woken together with it.
                older = GameObject::Create("older", parent->transform())->AddComponent<Recorder>();
                older->id = "o";
                w = GameObject::Create("w", parent->transform())->AddComponent<Recorder>();
                w->id = "w";
                s = GameObject::Create("s")->AddComponent<Waker>();
            }
            auto hide = [&](bool hidden) {
                if (how == How::Enable) {
                    older->SetEnabled(!hidden);
                    w->SetEnabled(!hidden);
                } else if (how == How::ShowObject) {
                    older->gameObject()->SetActive(!hidden);
                    w->gameObject()->SetActive(!hidden);
                } else {
                    parent->SetActive(!hidden);
                }
            };
            calls.clear();
            hide(true);
            Frames(4);
            for (const auto& c : calls) EXPECT_FALSE(c.starts_with("w.") && c != "w.OnDisable") << c;
            calls.clear();
            auto wake = [&] {
                calls.push_back("wake");
                hide(false);
            };
            if (when == When::BetweenFrames) wake();
            if (when == When::FromFixedUpdate) s->wakeInFixedUpdate = wake;
            if (when == When::FromALaterStart) {
                auto* later = GameObject::Create("later")->AddComponent<Waker>();
                later->id = "l";
                later->wakeInStart = wake;
            }
            Frames(1);
            std::vector<std::string> seen;
            for (const auto& c : calls)
                if (!c.ends_with(".FixedUpdate") && !c.starts_with("l.")) seen.push_back(c);
            EXPECT_EQ(seen, (std::vector<std::string>{"wake", "o.OnEnable", "w.OnEnable", "o.Start", "w.Start", "o.Update",
                                                      "w.Update", "s.Update", "o.LateUpdate", "w.LateUpdate"}));
            calls.clear();
            Frames(1);
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "w.Start"), 0);
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "w.Update"), 1);
        }
    }
}
