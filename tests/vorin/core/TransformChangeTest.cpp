// hasChanged, changeCount() and the tracked-change counter: a move must reach every descendant
// and nothing above or beside it, although a move no longer visits the children.
#include <gtest/gtest.h>

#include <functional>

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"

using namespace vorin;

namespace {

class TransformChangeTest : public ::testing::Test {
public:
    void SetUp() override {
        car = GameObject::Create("Car")->transform();
        body = GameObject::Create("Body", car)->transform();
        wheel = GameObject::Create("Wheel", body)->transform();
        other = GameObject::Create("Other")->transform();
    }
    Transform *car = nullptr, *body = nullptr, *wheel = nullptr, *other = nullptr;
};

}  // namespace

TEST_F(TransformChangeTest, MovesReachTheTransformAndEverythingBelowIt) {
    struct Case {
        const char* name;
        std::function<void(TransformChangeTest&)> move;
        bool car, body, wheel, other;  // which ones report the change
    } cases[] = {
        {"root moves", [](auto& t) { t.car->SetPosition({1, 0, 0}); }, true, true, true, false},
        {"middle turns", [](auto& t) { t.body->SetLocalRotation(Quaternion::Euler(0, 30, 0)); }, false, true, true, false},
        {"leaf moves", [](auto& t) { t.wheel->SetLocalPosition({0, 0, 1}); }, false, false, true, false},
        {"root scales", [](auto& t) { t.car->SetLocalScale({2, 2, 2}); }, true, true, true, false},
        {"middle re-parented", [](auto& t) { t.body->SetParent(t.other); }, false, true, true, false},
        {"unrelated root moves", [](auto& t) { t.other->SetPosition({0, 5, 0}); }, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Transform* all[] = {car, body, wheel, other};
        const bool expected[] = {c.car, c.body, c.wheel, c.other};
        unsigned long long before[4];
        for (int i = 0; i < 4; ++i) {
            all[i]->hasChanged = false;
            EXPECT_FALSE(all[i]->hasChanged);
            before[i] = all[i]->changeCount();
        }
        c.move(*this);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(all[i]->gameObject()->name);
            EXPECT_EQ(static_cast<bool>(all[i]->hasChanged), expected[i]);
            EXPECT_EQ(all[i]->changeCount() != before[i], expected[i]);
        }
    }
}

TEST_F(TransformChangeTest, EachReaderClearsOnlyItsOwnFlag) {
    car->SetPosition({1, 0, 0});
    wheel->hasChanged = false;
    EXPECT_FALSE(wheel->hasChanged);
    EXPECT_TRUE(body->hasChanged);
    EXPECT_TRUE(car->hasChanged);
    // A later parent move sets the cleared flag again; setting it by hand works too.
    body->SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(wheel->hasChanged);
    other->hasChanged = false;
    other->hasChanged = true;
    EXPECT_TRUE(other->hasChanged);
}

TEST_F(TransformChangeTest, ChangeCountNeverComesBackToAnEarlierValue) {
    // Moving the wheel to a parent that has not moved for a long time must still look new to a
    // system that remembered the wheel's count.
    car->SetPosition({1, 0, 0});
    for (int i = 0; i < 5; ++i) body->SetLocalPosition({0, static_cast<float>(i), 0});
    unsigned long long seen = wheel->changeCount();
    wheel->SetParent(other);
    EXPECT_GT(wheel->changeCount(), seen);
    seen = wheel->changeCount();
    wheel->SetParent(body);
    EXPECT_GT(wheel->changeCount(), seen);
}

TEST_F(TransformChangeTest, TrackedChangesCountMovesOfTrackedTransformsAndTheirParents) {
    body->AddTracker();
    auto moved = [last = Transform::trackedChanges()]() mutable {
        bool changed = Transform::trackedChanges() != last;
        last = Transform::trackedChanges();
        return changed;
    };
    other->SetPosition({0, 1, 0});
    EXPECT_FALSE(moved()) << "an unrelated root";
    wheel->SetLocalPosition({0, 0, 1});
    EXPECT_FALSE(moved()) << "below the tracked transform";
    car->SetPosition({1, 0, 0});
    EXPECT_TRUE(moved()) << "a parent";
    body->SetLocalRotation(Quaternion::Euler(0, 10, 0));
    EXPECT_TRUE(moved()) << "the tracked transform itself";
    // The tracker goes along when its transform changes parent.
    body->SetParent(other);
    EXPECT_TRUE(moved());
    car->SetPosition({2, 0, 0});
    EXPECT_FALSE(moved()) << "the old parent";
    other->SetPosition({0, 2, 0});
    EXPECT_TRUE(moved()) << "the new parent";
    body->RemoveTracker();
    other->SetPosition({0, 3, 0});
    body->SetLocalPosition({0, 0, 0});
    EXPECT_FALSE(moved()) << "nothing tracked any more";
}
