// The per-frame lists follow components as they start, get disabled and enabled, go inactive and
// active, and get destroyed: whoever can run does, once, in creation order, from the next list
// run on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/World.h"

using namespace vorin;

namespace {

std::vector<std::string> ran;
std::vector<std::string> fixed;

struct Ticker : Component {
    VORIN_COMPONENT(Ticker)
    std::string id;
    Ticker* wakes = nullptr;  // enabled by this one's Update
    void Update() override {
        ran.push_back(id);
        if (wakes) wakes->SetEnabled(true);
    }
    void FixedUpdate() override { fixed.push_back(id); }
};

Ticker* Make(const char* id, Transform* parent = nullptr) {
    Ticker* t = GameObject::Create(id, parent)->AddComponent<Ticker>();
    t->id = id;
    return t;
}

std::vector<std::string> Frame(float dt = 0.01f) {
    ran.clear();
    fixed.clear();
    World::Get().Frame(dt);
    return ran;
}

using V = std::vector<std::string>;

}  // namespace

TEST(EntryListTest, ToggledComponentsRunInCreationOrder) {
    Ticker* a = Make("a");
    Ticker* b = Make("b");
    Ticker* c = Make("c", a->transform());
    Ticker* d = Make("d");
    EXPECT_EQ(Frame(), (V{"a", "b", "c", "d"}));

    b->SetEnabled(false);
    EXPECT_EQ(Frame(), (V{"a", "c", "d"}));
    b->SetEnabled(true);
    EXPECT_EQ(Frame(), (V{"a", "b", "c", "d"}));

    // Off and on again within one frame: listed once.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Frame(), (V{"b", "d"}));
    a->gameObject()->SetActive(true);
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(Frame(), (V{"a", "b", "c", "d"}));

    // A destroy compacts the world; what is toggled after it still lands in its place.
    Destroy(b->gameObject());  // at the end of this frame
    EXPECT_EQ(Frame(), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(Frame(), (V{"a", "c", "d"}));
    Ticker* e = Make("e");
    c->SetEnabled(false);
    EXPECT_EQ(Frame(), (V{"a", "d", "e"}));
    c->SetEnabled(true);
    d->SetEnabled(false);
    EXPECT_EQ(Frame(), (V{"a", "c", "e"}));

    // Enabled from inside an Update: running by the next frame at the latest.
    a->wakes = d;
    Frame();
    EXPECT_EQ(Frame(), (V{"a", "c", "d", "e"}));
    a->wakes = nullptr;

    // The fixed-step list follows the same toggles.
    e->gameObject()->SetActive(false);
    EXPECT_EQ(Frame(0.02f), (V{"a", "c", "d"}));
    ASSERT_GE(fixed.size(), 3u);
    EXPECT_EQ(V(fixed.begin(), fixed.begin() + 3), (V{"a", "c", "d"}));
}

TEST(EntryListTest, ComponentsStartedLaterJoinInCreationOrder) {
    Ticker* a = Make("a");
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    Ticker* b = Make("b", holder->transform());  // waits for its object to be shown to start
    Ticker* c = Make("c");
    EXPECT_EQ(Frame(), (V{"a", "c"}));
    holder->SetActive(true);
    EXPECT_EQ(Frame(), (V{"a", "b", "c"}));
    (void)a;
    (void)b;
    (void)c;
}
