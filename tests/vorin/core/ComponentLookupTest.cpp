// Lookups by type answer as the class tree does, whichever way a type was declared: a final type,
// a base type asked for through a derived one, a derived type without its own declaration, and a
// handler interface reached by a cross-cast.
#include <gtest/gtest.h>

#include "vorin/core/GameObject.h"
#include "vorin/core/World.h"

using namespace vorin;

namespace {

struct Shape : Component {
    VORIN_COMPONENT(Shape)
};
struct Box final : Shape {
    VORIN_COMPONENT(Box)
};
struct Ball : Shape {
    VORIN_COMPONENT(Ball)
};
// Declares nothing of its own: it reports its base's name and must still be told apart.
struct Pebble : Ball {};
struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() = 0;
};
struct Button final : Component, Clickable {
    VORIN_COMPONENT(Button)
    int Clicks() override { return 3; }
};
struct Plain final : Component {
    VORIN_COMPONENT(Plain)
};

class ComponentLookupTest : public ::testing::Test {};

}  // namespace

TEST_F(ComponentLookupTest, TypesAnswerAsTheClassTreeDoes) {
    GameObject* go = GameObject::Create("Thing");
    Plain* plain = go->AddComponent<Plain>();
    Ball* ball = go->AddComponent<Ball>();
    Pebble* pebble = go->AddComponent<Pebble>();
    Box* box = go->AddComponent<Box>();
    Button* button = go->AddComponent<Button>();

    // Asked twice: the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(go->GetComponent<Plain>(), plain);
        EXPECT_EQ(go->GetComponent<Shape>(), ball);  // the first in order that is a Shape
        EXPECT_EQ(go->GetComponent<Ball>(), ball);
        EXPECT_EQ(go->GetComponent<Pebble>(), pebble);
        EXPECT_EQ(go->GetComponent<Box>(), box);
        EXPECT_EQ(go->GetComponent<Button>(), button);
        EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{ball, pebble, box}));
        EXPECT_EQ(go->GetComponents<Ball>(), (std::vector<Ball*>{ball, pebble}));
        Clickable* clickable = ComponentAs<Clickable>(button);
        ASSERT_NE(clickable, nullptr);
        EXPECT_EQ(clickable->Clicks(), 3);
        EXPECT_EQ(ComponentAs<Clickable>(plain), nullptr);
        EXPECT_EQ(ComponentAs<Box>(static_cast<Component*>(ball)), nullptr);
        EXPECT_EQ(ComponentAs<Pebble>(static_cast<Component*>(ball)), nullptr);
        EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    }
    // Each declared type has its own number; a type that declares nothing has none.
    EXPECT_NE(plain->typeIndex(), 0);
    EXPECT_NE(ball->typeIndex(), box->typeIndex());
    EXPECT_EQ(pebble->typeIndex(), 0);
}

TEST_F(ComponentLookupTest, DestroyedComponentsAreNotFound) {
    GameObject* go = GameObject::Create("Thing");
    Box* box = go->AddComponent<Box>();
    Ball* ball = go->AddComponent<Ball>();
    World::Get().DestroyImmediate(box);
    EXPECT_EQ(go->GetComponent<Box>(), nullptr);
    EXPECT_EQ(go->GetComponent<Shape>(), ball);
}
