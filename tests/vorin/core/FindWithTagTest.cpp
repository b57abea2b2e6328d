// Searches by tag go through the world's index of tagged objects; after any change they must
// answer what a walk over every live object in creation order answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/World.h"

using namespace vorin;

namespace {

// The answer of a walk over every object: the first live active one with the tag.
GameObject* FirstByWalk(std::string_view tag) {
    for (const auto& o : World::Get().objects())
        if (o && !o->IsDestroying() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> AllByWalk(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& o : World::Get().objects())
        if (o && !o->IsDestroying() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

// Searches for a tag from its own OnDestroy, while its object is still listed.
struct SearchesWhenDestroyed : Component {
    VORIN_COMPONENT(SearchesWhenDestroyed)
    GameObject* found = nullptr;
    void OnDestroy() override { found = GameObject::FindWithTag("Player"); }
};

struct Tagged {
    GameObject *first = nullptr, *second = nullptr, *holder = nullptr, *follow = nullptr, *plain = nullptr;
    void Build() {
        first = GameObject::Create("First");
        first->tag = "Player";
        holder = GameObject::Create("Holder");
        follow = GameObject::Create("Follow", holder->transform());
        follow->tag = "Follow";
        second = GameObject::Create("Second");
        second->tag = "Player";
        plain = GameObject::Create("Plain");
    }
};

const char* const kTags[] = {"Player", "Follow", "Untagged", "Missing", "Trailer"};

void ExpectSameAsWalk() {
    for (const char* tag : kTags) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(GameObject::FindWithTag(tag), FirstByWalk(tag));
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(tag), AllByWalk(tag));
    }
}

}  // namespace

TEST(FindWithTagTest, AnswersLikeAWalkOverEveryObjectAfterAnyChange) {
    struct Case {
        const char* name;
        std::function<void(Tagged&)> change;
        const char* tag;         // one tag to check by name too
        const char* expectName;  // what FindWithTag(tag) finds, null for nothing
    } cases[] = {
        {"nothing changed", [](Tagged&) {}, "Player", "First"},
        {"first one retagged", [](Tagged& s) { s.first->tag = "Trailer"; }, "Player", "Second"},
        {"first one untagged", [](Tagged& s) { s.first->tag = "Untagged"; }, "Untagged", "First"},
        {"tag copied from another object", [](Tagged& s) { s.plain->tag = s.follow->tag; }, "Follow", "Follow"},
        {"first one destroyed now", [](Tagged& s) { World::Get().DestroyImmediate(s.first); }, "Player", "Second"},
        {"first one deactivated", [](Tagged& s) { s.first->SetActive(false); }, "Player", "Second"},
        {"parent deactivated", [](Tagged& s) { s.holder->SetActive(false); }, "Follow", nullptr},
        {"parent deactivated and back", [](Tagged& s) {
             s.holder->SetActive(false);
             (void)GameObject::FindWithTag("Follow");
             s.holder->SetActive(true);
         }, "Follow", "Follow"},
        {"parent destroyed", [](Tagged& s) { World::Get().DestroyImmediate(s.holder); }, "Follow", nullptr},
        {"a new object takes a missing tag",
         [](Tagged&) { GameObject::Create("Late")->tag = "Missing"; }, "Missing", "Late"},
        {"destroy asked for, carried out only at the frame's end",
         [](Tagged& s) { Destroy(s.first); }, "Player", "First"},
        {"a search from OnDestroy, then the object is gone",
         [](Tagged& s) {
             s.first->AddComponent<SearchesWhenDestroyed>();
             World::Get().DestroyImmediate(s.first);
         }, "Player", "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        Tagged s;
        s.Build();
        ExpectSameAsWalk();  // the index is built before the change
        c.change(s);
        ExpectSameAsWalk();
        GameObject* found = GameObject::FindWithTag(c.tag);
        if (c.expectName) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->name, c.expectName);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
}
