// A weak reference answers from what it saw last while nothing was destroyed; these pin that it
// still reads null after every way its target can go, even when it was read just before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/World.h"

using namespace vorin;

namespace {

struct Part : Component {
    VORIN_COMPONENT(Part)
    int value = 7;
};

// Reads its reference every frame and once more when it is destroyed.
struct Watcher : Component {
    VORIN_COMPONENT(Watcher)
    Ref<GameObject> watched;
    int aliveReads = 0;
    bool* nullInOnDestroy = nullptr;  // outlives the watcher
    void Update() override { aliveReads += watched ? 1 : 0; }
    void OnDestroy() override { *nullInOnDestroy = !watched; }
};

struct Ending {
    std::string name;
    // Ends `part` (on `child`, under `parent`) and runs frames as the route needs.
    std::function<void(GameObject* parent, GameObject* child, Part* part)> end;
};

}  // namespace

TEST(RefTest, ReadsNullAfterEveryWayItsTargetGoesEvenRightAfterAReadThatFoundIt) {
    const std::vector<Ending> endings = {
        {"the component destroyed now", [](GameObject*, GameObject*, Part* p) { World::Get().DestroyImmediate(p); }},
        {"its object destroyed now", [](GameObject*, GameObject* c, Part*) { World::Get().DestroyImmediate(c); }},
        {"its parent destroyed now", [](GameObject* p, GameObject*, Part*) { World::Get().DestroyImmediate(p); }},
        {"the component destroyed at the frame's end",
         [](GameObject*, GameObject*, Part* p) {
             Destroy(p);
             World::Get().Frame(0.02f);
         }},
        {"its parent destroyed after a delay",
         [](GameObject* p, GameObject*, Part*) {
             Destroy(p, 0.05f);
             for (int i = 0; i < 4; ++i) World::Get().Frame(0.02f);
         }},
        {"the scene replaced", [](GameObject*, GameObject*, Part*) { World::Get().ReplaceScene("next", 1, {}); }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        dravenna::testing::FreshWorld();
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", parent->transform());
        Part* part = child->AddComponent<Part>();
        GameObject* bystander = GameObject::Create("bystander");
        Ref<Part> ref = part;
        Ref<GameObject> childRef = child;
        Ref<GameObject> bystanderRef = bystander;
        for (int i = 0; i < 3; ++i) {  // reads that find it alive
            ASSERT_EQ(ref.get(), part);
            EXPECT_EQ(ref->value, 7);
        }
        ASSERT_TRUE(bystanderRef);
        e.end(parent, child, part);
        EXPECT_EQ(ref.get(), nullptr);
        EXPECT_FALSE(ref);
        EXPECT_TRUE(ref == nullptr);
        const bool whole = e.name == "the scene replaced";
        const bool objectGoes = e.name != "the component destroyed now" && e.name != "the component destroyed at the frame's end";
        EXPECT_EQ(static_cast<bool>(childRef), !objectGoes && !whole);
        // What was not destroyed still reads as itself after the others went.
        EXPECT_EQ(bystanderRef.get(), whole ? nullptr : bystander);
        // A dead reference stays null while nothing else happens, and one pointed anew reads
        // its new target.
        EXPECT_EQ(ref.get(), nullptr);
        Part* fresh = GameObject::Create("fresh")->AddComponent<Part>();
        ref = fresh;
        EXPECT_EQ(ref.get(), fresh);
    }
}

// Inside a destroy, the objects it takes read null to the OnDestroy calls, though they are not
// freed yet and the reference found them alive every frame before.
TEST(RefTest, ReadsNullFromOnDestroyOfAnotherPartOfTheSameDestroy) {
    GameObject* car = GameObject::Create("car");
    Watcher* watcher = car->AddComponent<Watcher>();
    bool nullInOnDestroy = false;
    watcher->nullInOnDestroy = &nullInOnDestroy;
    watcher->watched = GameObject::Create("wheel", car->transform());
    for (int i = 0; i < 3; ++i) World::Get().Frame(0.02f);
    ASSERT_EQ(watcher->aliveReads, 3);
    World::Get().DestroyImmediate(car);
    EXPECT_TRUE(nullInOnDestroy);
}

namespace {

// Points a reference at its own object from OnDestroy, as a script tidying up may.
struct Keeper : Component {
    VORIN_COMPONENT(Keeper)
    Ref<GameObject> self;
    bool* selfNull = nullptr;  // outlives the keeper
    void OnDestroy() override {
        self = gameObject();
        *selfNull = !self;
    }
};

}  // namespace

// A destroyed object's memory and its life slot are used again by the next object of its size;
// a reference to the old one must not take the newcomer for it, however it is read: at once,
// after the epoch moved on, or copied; and one made from inside the destroy is null at once.
TEST(RefTest, AnObjectMadeWhereADestroyedOneWasIsNotTakenForIt) {
    for (bool readBetween : {false, true}) {
        SCOPED_TRACE(readBetween ? "read between the destroy and the new object" : "read only after");
        GameObject* holder = GameObject::Create("holder");
        Part* old = holder->AddComponent<Part>();
        Ref<Part> ref = old;
        Ref<GameObject> holderRef = holder;
        ASSERT_EQ(ref.get(), old);
        World::Get().DestroyImmediate(holder);
        if (readBetween) {
            EXPECT_EQ(ref.get(), nullptr);
        }
        // The same kinds again, right away: they take the memory and slots just freed.
        std::vector<Part*> newcomers;
        for (int i = 0; i < 4; ++i) newcomers.push_back(GameObject::Create("holder")->AddComponent<Part>());
        Ref<Part> copy = ref;
        EXPECT_EQ(ref.get(), nullptr);
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_FALSE(holderRef);
        Ref<Part> toNew = newcomers[0];
        EXPECT_EQ(toNew.get(), newcomers[0]);
    }
    bool selfNull = false;
    GameObject* go = GameObject::Create("keeper");
    go->AddComponent<Keeper>()->selfNull = &selfNull;
    World::Get().DestroyImmediate(go);
    EXPECT_TRUE(selfNull);
}
