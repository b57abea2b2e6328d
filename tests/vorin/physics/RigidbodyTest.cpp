// Rigid bodies: the engine's force modes, drag order, constraints, centre of mass, moves and the
// drawn pose between steps.
#include <cmath>

#include "PhysicsTestFixture.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/SphereCollider.h"

using namespace vorin;

namespace {

Rigidbody* MakeBox(Vector3 pos, float mass, Vector3 size = Vector3::one()) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
}

}  // namespace

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float afterAdd;   // m/s along x straight after the call
        float afterStep;  // ... and after one 0.02 s step
    } cases[] = {
        {ForceMode::Force, 0.0f, 4.0f * 0.02f / 2.0f},
        {ForceMode::Acceleration, 0.0f, 4.0f * 0.02f},
        {ForceMode::Impulse, 4.0f / 2.0f, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        dravenna::testing::FreshWorld();
        Rigidbody* rb = MakeBox({0, 10, 0}, 2.0f);
        rb->useGravity = false;
        rb->AddForce({4, 0, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.afterAdd, 1e-6f);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-6f);
    }
}

TEST_F(RigidbodyTest, GravityThenDragThenAngularCap) {
    Rigidbody* rb = MakeBox({0, 10, 0}, 1.0f);
    rb->drag = 0.5f;
    rb->angularDrag = 2.0f;
    rb->maxAngularVelocity = 3.0f;
    rb->SetVelocity({10, 0, 0});
    rb->SetAngularVelocity({0, 2.5f, 0});
    rb->AddTorque({0, 100, 0}, ForceMode::Acceleration);
    Steps(1);
    // v = (v + g dt)(1 - drag dt): gravity is integrated before the drag.
    EXPECT_NEAR(rb->velocity().x, 10.0f * 0.99f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f * 0.99f, 1e-5f);
    // w = (2.5 + 100 x 0.02)(1 - 2 x 0.02) = 4.32, then capped at 3.
    EXPECT_NEAR(rb->angularVelocity().y, 3.0f, 1e-4f);
    rb->SetAngularVelocity({0, 1.0f, 0});
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, 0.96f, 1e-5f);
}

TEST_F(RigidbodyTest, ForceAtPositionAddsTorqueAboutTheCentreOfMass) {
    Rigidbody* rb = MakeBox({0, 10, 0}, 1.0f);  // unit cube: I = m (1 + 1) / 12 = 1/6
    rb->useGravity = false;
    rb->angularDrag = 0;
    rb->AddForceAtPosition({0, 0, 1}, {1, 10, 0});
    Steps(1);
    // (1, 0, 0) x (0, 0, 1) = (0, -1, 0); w = 6 x 0.02.
    EXPECT_NEAR(rb->angularVelocity().y, -0.12f, 2e-3f);
    EXPECT_NEAR(rb->velocity().z, 0.02f, 1e-6f);
    // The velocity of a point on the rim includes the spin.
    Vector3 pv = rb->GetPointVelocity(rb->worldCenterOfMass() + Vector3(1, 0, 0));
    EXPECT_NEAR(pv.z, rb->velocity().z - rb->angularVelocity().y * 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Rigidbody* rb = MakeBox({0, 10, 0}, 1.0f);
    rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    Steps(1);
    rb->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    rb->AddTorque({0, 0, 50}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_NEAR(rb->position().x, 0.0f, 1e-6f);
    EXPECT_LT(rb->position().y, 10.0f);  // Y is free: it falls
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 0.0f, 1e-6f);
    EXPECT_EQ(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                  RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ,
              106);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsColliderVolumesUntilSet) {
    GameObject* root = GameObject::Create("Body");
    root->transform()->SetPosition({0, 10, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->useGravity = false;
    auto* a = root->AddComponent<BoxCollider>();
    a->size = {2, 1, 1};  // volume 2 at x = 0
    GameObject* child = GameObject::Create("Part", root->transform());
    child->transform()->SetLocalPosition({3, 0, 0});
    child->AddComponent<BoxCollider>();  // volume 1 at x = 3
    Steps(1);
    EXPECT_EQ(a->attachedRigidbody(), rb);
    EXPECT_EQ(child->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-5f);  // (2 x 0 + 1 x 3) / 3
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-5f);
    rb->SetCenterOfMass({0, -0.5f, 0});
    Steps(1);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 9.5f, 1e-5f);
    EXPECT_NEAR(root->transform()->position().y, 10.0f, 1e-5f);  // the object did not move
}

TEST_F(RigidbodyTest, ColliderOwnershipFollowsTheNearestBody) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    auto* leafBox = leaf->AddComponent<BoxCollider>();
    EXPECT_EQ(leafBox->attachedRigidbody(), nullptr);  // static
    auto* outer = root->AddComponent<Rigidbody>();
    EXPECT_EQ(leafBox->attachedRigidbody(), outer);
    auto* inner = mid->AddComponent<Rigidbody>();
    EXPECT_EQ(leafBox->attachedRigidbody(), inner);
    World::Get().DestroyImmediate(inner);
    EXPECT_EQ(leafBox->attachedRigidbody(), outer);
    World::Get().DestroyImmediate(outer);
    EXPECT_EQ(leafBox->attachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, TeleportAndMoves) {
    Rigidbody* rb = MakeBox({0, 10, 0}, 1.0f);
    rb->useGravity = false;
    rb->SetVelocity({1, 0, 0});
    rb->SetPosition({5, 5, 5});
    EXPECT_EQ(rb->transform()->position(), Vector3(5, 5, 5));
    Steps(1);
    EXPECT_NEAR(rb->position().x, 5.02f, 1e-5f);  // the velocity survived the teleport
    // Moving the transform teleports the body too.
    rb->transform()->SetPosition({-3, 2, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, -3.0f + 0.02f, 1e-5f);
    // A kinematic body reaches its MovePosition target in one step, with the implied velocity.
    rb->isKinematic = true;
    Steps(1);
    Vector3 from = rb->position();
    rb->MovePosition(from + Vector3(0, 0, 1));
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));
    Steps(1);
    EXPECT_NEAR(rb->position().z, from.z + 1.0f, 1e-5f);
    EXPECT_NEAR(rb->transform()->position().z, from.z + 1.0f, 1e-5f);
    EXPECT_LT(Quaternion::Angle(rb->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(RigidbodyTest, KinematicPusherMovesADynamicBody) {
    Rigidbody* pusher = MakeBox({0, 0.5f, 0}, 1.0f);
    pusher->isKinematic = true;
    Rigidbody* ball = MakeBox({1.2f, 0.5f, 0}, 1.0f, {0.5f, 0.5f, 0.5f});
    ball->useGravity = false;
    for (int i = 0; i < 20; ++i) {
        pusher->MovePosition(pusher->position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_GT(ball->position().x, 1.5f);
    EXPECT_GT(ball->velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, InterpolationBlendsTheDrawnPoseBetweenSteps) {
    Rigidbody* rb = MakeBox({0, 10, 0}, 1.0f);
    rb->useGravity = false;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->SetVelocity({1, 0, 0});
    Steps(2);  // two steps: x = 0.02, 0.04
    World::Get().Frame(0.01f);  // half a step later, no step runs
    EXPECT_NEAR(rb->transform()->position().x, 0.03f, 1e-5f);
    EXPECT_NEAR(rb->position().x, 0.04f, 1e-6f);  // the body itself is not moved
    World::Get().Frame(0.01f);  // the next step runs from the true pose
    EXPECT_NEAR(rb->position().x, 0.06f, 1e-5f);
    rb->interpolation = RigidbodyInterpolation::None;
    World::Get().Frame(0.01f);
    EXPECT_NEAR(rb->transform()->position().x, 0.06f, 1e-5f);
}

TEST_F(RigidbodyTest, QueriesBetweenStepsSeeTheTruePoseAndScriptMovesOfParts) {
    // A body sliding along x at 1 m/s with a second box on a child object, 2 m in front of it.
    Rigidbody* rb = MakeBox({0, 0, 5}, 1.0f);
    rb->useGravity = false;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    GameObject* part = GameObject::Create("Part", rb->transform());
    part->transform()->SetLocalPosition({0, 0, -2});
    part->AddComponent<BoxCollider>();
    rb->SetVelocity({1, 0, 0});
    auto distanceAlong = [](Vector3 from, Vector3 dir) {
        RaycastHit hit;
        return Physics::Raycast(from, dir, hit, 100.0f) ? hit.distance : -1.0f;
    };
    Steps(2);  // true x = 0.04
    for (int i = 0; i < 2; ++i) {
        World::Get().Frame(0.005f);  // drawn at x = 0.025 then 0.03; no step runs
        EXPECT_LT(rb->transform()->position().x, 0.035f);
        EXPECT_NEAR(distanceAlong({10, 0, 5}, {-1, 0, 0}), 10.0f - 0.54f, 1e-4f) << i;
        EXPECT_NEAR(distanceAlong({0.04f, 0, 0}, {0, 0, 1}), 2.5f, 1e-4f) << i;
    }
    // A script moves the part between steps: the next frame's drawn poses do not hide that from
    // a query.
    part->transform()->SetLocalPosition({0, 0, -3});
    World::Get().Frame(0.005f);
    EXPECT_NEAR(distanceAlong({0.04f, 0, 0}, {0, 0, 1}), 1.5f, 1e-4f);
}

TEST_F(RigidbodyTest, BoxRestsOnTheGroundAndSleeps) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    Rigidbody* rb = MakeBox({0, 2, 0}, 10.0f);
    Seconds(4.0f);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    EXPECT_LT(rb->velocity().magnitude(), 0.01f);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(5);
    EXPECT_GT(rb->position().y, 0.6f);
}
