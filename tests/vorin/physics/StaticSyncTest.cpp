// Static colliders are brought up to date when they move (themselves or through a parent) or when
// their fields are edited, while the many that stay put are left alone: queries and steps find
// them where they are and as they are now.
#include "PhysicsTestFixture.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/CapsuleCollider.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/SphereCollider.h"

using namespace vorin;

namespace {

using StaticSyncTest = PhysicsTest;

float DistanceAlongZ(Vector3 from, int mask = Physics::DefaultRaycastLayers) {
    RaycastHit hit;
    if (!Physics::Raycast(from, {0, 0, 1}, hit, 100.0f, mask, QueryTriggerInteraction::Ignore)) return -1.0f;
    return hit.distance;
}

// A falling ball somewhere else, so that something tracked moves every step and every frame.
void DropABall() {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({50, 20, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>()->interpolation = RigidbodyInterpolation::Interpolate;
}

}  // namespace

TEST_F(StaticSyncTest, MovedStaticCollidersAreFoundWhereTheyAreNow) {
    DropABall();
    GameObject* street = GameObject::Create("Street");
    GameObject* block = GameObject::Create("Block", street->transform());
    GameObject* wall = GameObject::Create("Wall", block->transform());
    wall->transform()->SetLocalPosition({0, 0, 5});
    wall->AddComponent<BoxCollider>();
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({3, 0, 8});
    other->AddComponent<BoxCollider>();
    Steps(2);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 4.5f, 1e-4f);

    // Through the grandparent, between steps: the next query sees it.
    street->transform()->SetPosition({0, 0, 5});
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 9.5f, 1e-4f);
    EXPECT_NEAR(DistanceAlongZ({3, 0, 0}), 7.5f, 1e-4f);  // the one that stayed put
    Steps(3);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 9.5f, 1e-4f);

    // Moved itself, then a step before the query.
    wall->transform()->SetLocalPosition({0, 0, -2});
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 2.5f, 1e-4f);
    // Re-parented with its world pose kept under a moved parent: it stays; then the parent moves.
    GameObject* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({0, 0, 1});
    wall->transform()->SetParent(cart->transform(), true);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 2.5f, 1e-4f);
    cart->transform()->SetPosition({0, 0, 2});
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 3.5f, 1e-4f);
    // Destroyed after it moved: neither a query nor a step touches it.
    cart->transform()->SetPosition({0, 0, 3});
    World::Get().DestroyImmediate(cart);
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({3, 0, 0}), 7.5f, 1e-4f);
    EXPECT_EQ(DistanceAlongZ({0, 0, 0}), -1.0f);
}

TEST_F(StaticSyncTest, EditedStaticCollidersTakeEffectAtTheNextStep) {
    DropABall();
    GameObject* go = GameObject::Create("Wall");
    go->transform()->SetPosition({0, 0, 10});
    BoxCollider* box = go->AddComponent<BoxCollider>();
    GameObject* back = GameObject::Create("Back");
    back->transform()->SetPosition({0, 0, 20});
    back->AddComponent<BoxCollider>();
    Steps(2);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 9.5f, 1e-4f);

    box->size = {1, 1, 5};
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 7.5f, 1e-4f);
    box->center = {0, 0, -1};
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 6.5f, 1e-4f);
    go->layer = 8;
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}, ~(1 << 8)), 19.5f, 1e-4f);
    go->layer = 0;
    box->isTrigger = true;
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 19.5f, 1e-4f);
    box->isTrigger = false;
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 6.5f, 1e-4f);
}

// Every kind of write counts, however long nothing was edited before it: a compound write, a copy
// from another collider's field, a sphere's radius, a capsule's height and axis.
TEST_F(StaticSyncTest, EveryKindOfFieldWriteTakesEffectAtTheNextStep) {
    DropABall();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 10});
    BoxCollider* box = wall->AddComponent<BoxCollider>();
    GameObject* ballGo = GameObject::Create("Post");
    ballGo->transform()->SetPosition({0, 5, 10});
    SphereCollider* sphere = ballGo->AddComponent<SphereCollider>();
    GameObject* pillarGo = GameObject::Create("Pillar");
    pillarGo->transform()->SetPosition({0, -5, 10});
    CapsuleCollider* pillar = pillarGo->AddComponent<CapsuleCollider>();
    Steps(30);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 9.5f, 1e-4f);

    box->size *= 4.0f;
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 8.0f, 1e-4f);
    BoxCollider* other = GameObject::Create("Spare")->AddComponent<BoxCollider>();
    other->transform()->SetPosition({100, 0, 0});
    Steps(20);
    box->size = other->size;
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 9.5f, 1e-4f);

    sphere->radius = 2.0f;
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 5, 0}), 8.0f, 1e-4f);
    pillar->direction = 2;  // lying along Z: 2 m long, its near cap at 9 m
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, -5, 0}), 9.0f, 1e-3f);
    pillar->height = 6.0f;
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, -5, 0}), 7.0f, 1e-3f);
}

// A static collider that a body takes on rides with the body; when the body goes it is a static
// collider again, found where its parent moves it.
TEST_F(StaticSyncTest, ACollidersMovesAreFollowedAcrossBeingABodysPart) {
    DropABall();
    GameObject* cart = GameObject::Create("Cart");
    GameObject* wall = GameObject::Create("Wall", cart->transform());
    wall->transform()->SetLocalPosition({0, 0, 5});
    wall->AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 4.5f, 1e-4f);

    auto* body = cart->AddComponent<Rigidbody>();
    body->isKinematic = true;
    Steps(1);
    cart->transform()->SetPosition({0, 0, 1});
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 5.5f, 1e-4f);

    World::Get().DestroyImmediate(body);
    Steps(1);
    cart->transform()->SetPosition({0, 0, 3});
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 7.5f, 1e-4f);  // between steps
    Steps(2);
    cart->transform()->SetPosition({0, 0, -1});
    Steps(1);
    EXPECT_NEAR(DistanceAlongZ({0, 0, 0}), 3.5f, 1e-4f);
}
