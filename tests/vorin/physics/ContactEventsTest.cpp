// Trigger and collision callbacks: once per overlap, to both sides, with the approach speed.
#include <map>
#include <string>
#include <vector>

#include "PhysicsTestFixture.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Collision.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/SphereCollider.h"

using namespace vorin;

namespace {

// Tallies each callback under its own name, so one listener type serves every test. Reading counts
// with a name that was not called creates the entry as 0, which is what the checks for absent
// events compare with.
struct Listener : Component {
    VORIN_COMPONENT(Listener)
    std::map<std::string, int> counts;
    // Enter and exit both append here, so one full pass leaves the other object's name twice.
    std::vector<std::string> others;
    // Copies, because the callback only gets a reference and the tests read the values after the
    // step has ended.
    std::vector<Collision> entered;
    void OnTriggerEnter(Collider* c) override { ++counts["TriggerEnter"]; others.push_back(c->gameObject()->name); }
    void OnTriggerStay(Collider*) override { ++counts["TriggerStay"]; }
    void OnTriggerExit(Collider* c) override { ++counts["TriggerExit"]; others.push_back(c->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        ++counts["CollisionEnter"];
        entered.push_back(c);
    }
    void OnCollisionStay(const Collision&) override { ++counts["CollisionStay"]; }
    void OnCollisionExit(const Collision&) override { ++counts["CollisionExit"]; }
};

// Gravity is off so the ball flies along the line of its starting velocity, which lets the tests
// choose where it meets something and how fast.
Rigidbody* Ball(const char* name, Vector3 pos, Vector3 velocity, float radius = 0.5f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<SphereCollider>()->radius = radius;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity(velocity);
    return rb;
}

}  // namespace

using ContactEventsTest = PhysicsTest;

TEST_F(ContactEventsTest, TriggerEnterAndExitOncePerPass) {
    GameObject* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    auto* zoneEars = zone->AddComponent<Listener>();
    Rigidbody* ball = Ball("Ball", {-5, 0, 0}, {5, 0, 0}, 0.3f);
    auto* ballEars = ball->gameObject()->AddComponent<Listener>();
    Seconds(2.0f);  // through the zone and out the far side
    for (Listener* l : {zoneEars, ballEars}) {
        EXPECT_EQ(l->counts["TriggerEnter"], 1);
        EXPECT_EQ(l->counts["TriggerExit"], 1);
        // A loose lower bound: the overlap lasts about half a second, and the exact number of
        // steps in it is not the point.
        EXPECT_GT(l->counts["TriggerStay"], 5);
        EXPECT_EQ(l->counts["CollisionEnter"], 0);  // a trigger never collides
    }
    EXPECT_EQ(zoneEars->others, (std::vector<std::string>{"Ball", "Ball"}));
    EXPECT_EQ(ballEars->others, (std::vector<std::string>{"Zone", "Zone"}));
    EXPECT_GT(ball->position().x, 4.0f);  // it passed straight through
}

// Both objects stay where they were created, so they overlap from the start. Neither has a
// Rigidbody, and that alone must keep the trigger silent.
TEST_F(ContactEventsTest, StaticTriggerIgnoresStaticColliders) {
    GameObject* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    auto* ears = zone->AddComponent<Listener>();
    GameObject::Create("Post")->AddComponent<SphereCollider>();
    Seconds(0.2f);
    EXPECT_EQ(ears->counts["TriggerEnter"], 0);
}

// The ball has 4 m to go to the wall's face at x = 1.5, as its own radius takes up 0.5 m. The slow
// case therefore needs about 5 s, which the limit of 400 steps has to cover.
TEST_F(ContactEventsTest, CollisionReportsTheApproachSpeed) {
    struct Case {
        const char* name;
        // Both speeds are given as positive numbers; B's is negated when the ball is made, so that
        // it flies toward -x.
        float speedA, speedB;  // toward each other, m/s; B static when speedB < 0
    } cases[] = {{"ball into a wall", 7, -1}, {"slow ball into a wall", 0.8f, -1}, {"head-on balls", 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test body. A wall left over at x = 2 would stand between the
        // head-on balls of the last case.
        dravenna::testing::FreshWorld();
        Rigidbody* a = Ball("A", {-3, 0, 0}, {c.speedA, 0, 0});
        GameObject* other;
        if (c.speedB < 0) {
            other = GameObject::Create("Wall");
            other->transform()->SetPosition({2, 0, 0});
            other->AddComponent<BoxCollider>()->size = {1, 4, 4};
        } else {
            other = Ball("B", {3, 0, 0}, {-c.speedB, 0, 0})->gameObject();
        }
        auto* earsA = a->gameObject()->AddComponent<Listener>();
        auto* earsB = other->AddComponent<Listener>();
        // 7 + 0 and 0.8 + 0 for the wall, 3 + 4 = 7 for the two balls.
        float approach = c.speedA + (c.speedB < 0 ? 0 : c.speedB);
        // Goes one step at a time and stops at the first contact. The cap turns a missing event
        // into a failed check below instead of an endless loop.
        for (int i = 0; i < 400 && earsA->entered.empty(); ++i) Steps(1);
        // These must be ASSERTs, since entered[0] is read next. A failure leaves the whole test,
        // so later cases do not run.
        ASSERT_EQ(earsA->entered.size(), 1u);
        ASSERT_EQ(earsB->entered.size(), 1u);
        const Collision& ca = earsA->entered[0];
        EXPECT_EQ(ca.gameObject, other);
        EXPECT_NEAR(ca.relativeVelocity.magnitude(), approach, 0.01f * approach);
        // The value is the other's velocity minus the receiver's: 0 - 7 = -7 at the wall, -4 - 3 =
        // -7 for the balls. B sees the same speed with the opposite sign.
        EXPECT_LT(ca.relativeVelocity.x, 0);  // the other comes at A from +x
        ASSERT_GT(ca.contactCount(), 0);
        EXPECT_NEAR(ca.GetContact(0).normal.x, -1.0f, 0.05f);  // toward the receiver
        EXPECT_EQ(ca.GetContact(0).thisCollider, a->gameObject()->GetComponent<Collider>());
        const Collision& cb = earsB->entered[0];
        EXPECT_EQ(cb.gameObject, a->gameObject());
        EXPECT_NEAR(cb.relativeVelocity.magnitude(), approach, 0.01f * approach);
        EXPECT_GT(cb.relativeVelocity.x, 0);
        EXPECT_GT(ca.impulse.magnitude(), 0.0f);
    }
}

// The floor's top face is at y = -0.5 + 0.5 = 0, and the box is let go a little above it, so the
// contact begins during the run and not at its start.
TEST_F(ContactEventsTest, RestingContactEntersOnceAndExitsWhenLifted) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 0.6f, 0});
    box->AddComponent<BoxCollider>();
    auto* rb = box->AddComponent<Rigidbody>();
    auto* ears = box->AddComponent<Listener>();
    auto* floorEars = floor->AddComponent<Listener>();
    Seconds(1.0f);
    EXPECT_EQ(ears->counts["CollisionEnter"], 1);
    EXPECT_EQ(floorEars->counts["CollisionEnter"], 1);
    EXPECT_GT(ears->counts["CollisionStay"], 10);
    // Checked before the lift, so that the single exit counted below can only come from moving the
    // box away.
    EXPECT_EQ(ears->counts["CollisionExit"], 0);
    rb->SetPosition({0, 3, 0});
    Steps(2);
    EXPECT_EQ(ears->counts["CollisionExit"], 1);
    EXPECT_EQ(floorEars->counts["CollisionExit"], 1);
}

// The Rigidbody is on the car and the collider on its child. One landing must reach the listeners
// on both objects, once each.
TEST_F(ContactEventsTest, ChildColliderEventsReachTheBodyObject) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 2, 0});
    car->AddComponent<Rigidbody>();
    auto* ears = car->AddComponent<Listener>();
    GameObject* bumper = GameObject::Create("Bumper", car->transform());
    bumper->AddComponent<BoxCollider>();
    auto* bumperEars = bumper->AddComponent<Listener>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    Seconds(1.5f);
    EXPECT_EQ(ears->counts["CollisionEnter"], 1);
    EXPECT_EQ(bumperEars->counts["CollisionEnter"], 1);
    ASSERT_FALSE(ears->entered.empty());
    // Even in the event given to the car, thisCollider names the child's collider that was really
    // touched.
    EXPECT_EQ(ears->entered[0].contacts[0].thisCollider, bumper->GetComponent<Collider>());
}

// The zone destroys the ball while the ball's own enter event is being delivered, and the run then
// goes on stepping for the rest of the second.
TEST_F(ContactEventsTest, DestroyingInsideACallbackIsSafe) {
    struct Destroyer : Component {
        VORIN_COMPONENT(Destroyer)
        void OnTriggerEnter(Collider* other) override { World::Get().DestroyImmediate(other->gameObject()); }
    };
    GameObject* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    zone->AddComponent<Destroyer>();
    Ball("Ball", {-2, 0, 0}, {5, 0, 0}, 0.3f);
    Seconds(1.0f);
    // Nothing else in the test removes the ball, so a failed lookup shows that the callback ran
    // and its destruction took effect.
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
    World::Get().DestroyImmediate(zone);  // the last physical object: the world goes away
    // No expectation follows; getting through these steps with no physical object left is the
    // check.
    Steps(2);
}
