// Scene queries: closest hit, all hits, sphere casts, layer masks, triggers, compound children and
// the layer collision matrix.
#include "PhysicsTestFixture.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/CapsuleCollider.h"
#include "vorin/physics/MeshCollider.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/SphereCollider.h"

using namespace vorin;

namespace {

// The collider is left at its default size, a unit cube, so a wall at z = 5 has its near face at
// 4.5; the distances expected below rest on that. No Rigidbody is added, so it is a static
// collider. The collider is returned so that a test can compare it with a hit or resize it.
BoxCollider* Wall(const char* name, Vector3 pos, int layer = 0, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = trigger;
    return box;
}

}  // namespace

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaycastReportsTheClosestHit) {
    BoxCollider* near = Wall("Near", {0, 0, 5});
    Wall("Far", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // the direction need not be unit
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Distance is in world units, not in multiples of the direction passed in: the near face is at
    // 5 - 0.5 = 4.5, where counting lengths of the (0, 0, 2) vector would give 2.25.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // With no body on the wall, transform() is the collider's own. When a body is hit it is the
    // body's transform instead, as the car test below checks.
    EXPECT_EQ(hit.transform(), near->transform());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
}

// Three walls stand in line on one ray, each differing from the others in trigger flag or layer.
// The nearest one that passes the filter is hit, so the name alone tells which rule applied.
TEST_F(QueryTest, LayerMasksAndTriggers) {
    Wall("Trigger", {0, 0, 3}, 0, true);
    Wall("OnLayer8", {0, 0, 6}, 8);
    BoxCollider* plain = Wall("Plain", {0, 0, 9});
    struct Case {
        const char* name;
        int mask;
        QueryTriggerInteraction q;
        // Copied to Physics::queriesHitTriggers before the cast. It decides the result just for
        // the UseGlobal rows; Ignore and Collide are each paired with the opposite setting to show
        // that they win over it.
        bool globalTriggers;
        const char* expected;
    } cases[] = {
        {"default hits the trigger", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "Trigger"},
        {"global setting off", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, "OnLayer8"},
        {"ignore triggers", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, "OnLayer8"},
        {"collide overrides the global", Physics::AllLayers, QueryTriggerInteraction::Collide, false, "Trigger"},
        {"layer 8 masked out", ~(1 << 8), QueryTriggerInteraction::Ignore, true, "Plain"},
        {"only layer 8", 1 << 8, QueryTriggerInteraction::Collide, true, "OnLayer8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::queriesHitTriggers = c.globalTriggers;
        RaycastHit hit;
        // ASSERT rather than EXPECT, because the next line dereferences hit.collider, which a miss
        // would leave without a wall to name.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask, c.q));
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
    }
    // Set by hand so that the checks below do not depend on which row of the table ran last.
    Physics::queriesHitTriggers = true;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1 << 9));
    // The Ignore Raycast layer (2) is outside the default mask.
    plain->gameObject()->layer = 2;
    RaycastHit hit;
    // The ray starts at 7.5, between the back of the layer 8 wall (6.5) and the front of the plain
    // one (8.5). The plain wall is thus the one collider ahead, and a miss can come only from its
    // new layer.
    EXPECT_FALSE(Physics::Raycast({0, 0, 7.5f}, {0, 0, 1}, hit));
}

// The walls are created in the order C, A, B, so neither creation order nor its reverse could pass
// for sorting by distance.
TEST_F(QueryTest, RaycastAllIsNearestFirst) {
    Wall("C", {0, 0, 9});
    Wall("A", {0, 0, 3});
    Wall("B", {0, 0, 6});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "A");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "B");
    EXPECT_EQ(hits[2].collider->gameObject()->name, "C");
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
    // A mask of 0 selects no layer, which gives an empty list.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, 0).size(), 0u);
}

TEST_F(QueryTest, SphereCastStopsARadiusShort) {
    BoxCollider* wall = Wall("Wall", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 4.0f, 0.01f);  // face at 4.5, minus the radius
    // The point is where the surfaces touch, not the sphere's centre: the centre stops at z = 4.0
    // and the contact lies one radius ahead, on the face at 4.5.
    EXPECT_NEAR(hit.point.z, 4.5f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    // A sphere passing beside the wall misses it; a ray there would too.
    EXPECT_FALSE(Physics::SphereCast({1.2f, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f));
    // The wall reaches x = 0.5. From 0.9 the sphere's side reaches in to 0.4 and clips the edge,
    // though a ray at 0.9 would miss; from 1.2 it reaches only 0.7.
    EXPECT_TRUE(Physics::SphereCast({0.9f, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f));
}

TEST_F(QueryTest, SphereCastPassesByWhatItStartsInside) {
    // A walker's ground probe starts inside its own capsule; it must report the floor below.
    BoxCollider* body = Wall("Body", {0, 0, 0});
    // The top of the floor is at y = -2.5, so the sphere travels 2.2 before touching it, well
    // within the 5.0 allowed.
    BoxCollider* floor = Wall("Floor", {0, -3, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.3f, {0, -1, 0}, hit, 5.0f));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NE(hit.collider, body);
    EXPECT_NEAR(hit.normal.y, 1.0f, 0.01f);
}

TEST_F(QueryTest, HitsOnBodiesNameTheChildColliderAndTheBody) {
    GameObject* car = GameObject::Create("Car");
    auto* rb = car->AddComponent<Rigidbody>();
    rb->useGravity = false;
    car->AddComponent<BoxCollider>();
    GameObject* nose = GameObject::Create("Nose", car->transform());
    nose->transform()->SetLocalPosition({0, 0, 2});
    auto* sphere = nose->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_EQ(hit.rigidbody, rb);
    // The hit names the child's collider, but its transform is that of the car, which carries the
    // body.
    EXPECT_EQ(hit.transform(), car->transform());
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
    // Queries see script moves made since the last step.
    car->transform()->SetPosition({0, 0, -3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit));
    // The nose is now centred at z = -3 + 2 = -1 and its front is at -0.5. No step has run since
    // the move, so a stale pose would still answer 2.5.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
}

TEST_F(QueryTest, ShapesAnswerWhereTheyAre) {
    struct Case {
        const char* name;
        float expectedY;  // top of the shape under a ray from above at x = z = 0
    } cases[] = {{"box", 1.0f}, {"scaled box", 2.0f}, {"sphere", 0.75f}, {"capsule", 1.5f},
                 {"convex mesh", 0.5f}, {"triangle mesh", 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each shape gets its own world; otherwise a taller shape from an earlier case would stop
        // the ray first.
        dravenna::testing::FreshWorld();
        GameObject* go = GameObject::Create(c.name);
        std::string n = c.name;
        if (n == "box") {
            go->AddComponent<BoxCollider>()->size = {1, 2, 1};
        } else if (n == "scaled box") {
            go->transform()->SetLocalScale({1, 4, 1});
            go->AddComponent<BoxCollider>();
        } else if (n == "sphere") {
            auto* s = go->AddComponent<SphereCollider>();
            s->radius = 0.5f;
            s->center = {0, 0.25f, 0};
        } else if (n == "capsule") {
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->radius = 0.3f;
            // The height includes the round caps, so the top is at 3.0 / 2 = 1.5; with the radius
            // added on it would be 1.8.
            cap->height = 3.0f;
        } else {
            auto mesh = std::make_shared<PhysicsMesh>();
            // A pyramid with its apex at y = 0.5, or a flat quad at y = 0.25.
            if (n == "convex mesh") mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0.5f, 0}};
            else mesh->vertices = {{-1, 0.25f, -1}, {1, 0.25f, -1}, {1, 0.25f, 1}, {-1, 0.25f, 1}};
            // These two triangles cover the square only and never use vertex 4, the apex. The
            // convex case can therefore reach 0.5 only through a hull built from the vertices; the
            // triangles alone would answer 0. The ray at x = z = 0 also falls exactly on the
            // diagonal that both triangles share, so a gap along that edge would show as a miss.
            mesh->indices = {0, 2, 1, 0, 3, 2};
            auto* mc = go->AddComponent<MeshCollider>();
            mc->convex = n == "convex mesh";
            mc->SetSharedMesh(mesh);
        }
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, c.expectedY, 0.02f);
    }
}

TEST_F(QueryTest, IgnoredLayerPairsPassThroughEachOther) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        dravenna::testing::FreshWorld();
        Physics::ResetSettings();
        Physics::IgnoreLayerCollision(8, 9, ignore);
        // Asked with the layers swapped, since the setting belongs to the pair and not to an
        // order.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), ignore);
        GameObject* floor = GameObject::Create("Floor");
        floor->layer = 8;
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
        GameObject* box = GameObject::Create("Box");
        box->layer = 9;
        box->transform()->SetPosition({0, 1, 0});
        box->AddComponent<BoxCollider>();
        auto* rb = box->AddComponent<Rigidbody>();
        // 75 steps. The box needs about a third of a second to fall the 0.5 m to the floor, whose
        // top is at y = 0, and then rests with its centre at 0.5. Unhindered, it would fall about
        // 11 m in that time, far below the -2 checked.
        Seconds(1.5f);
        if (ignore) {
            EXPECT_LT(rb->position().y, -2.0f);
        } else {
            EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
        }
    }
}

TEST_F(QueryTest, IgnoringLayersTakesEffectOnRestingBodies) {
    GameObject* floor = GameObject::Create("Floor");
    floor->layer = 8;
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    GameObject* box = GameObject::Create("Box");
    box->layer = 9;
    box->transform()->SetPosition({0, 0.5f, 0});
    box->AddComponent<BoxCollider>();
    auto* rb = box->AddComponent<Rigidbody>();
    Seconds(1.0f);
    // The box must really be resting on the floor first, or the fall afterwards would say nothing
    // about a contact that already exists.
    ASSERT_NEAR(rb->position().y, 0.5f, 0.02f);
    Physics::IgnoreLayerCollision(8, 9);
    Seconds(1.0f);
    EXPECT_LT(rb->position().y, -2.0f);  // it drops through at once
}

// A car's ground ray starts inside its own body: passing that body by must read exactly what the
// first foreign hit of RaycastAll reads, trigger and compound child alike.
TEST_F(QueryTest, RaycastPastABodyMatchesTheFirstForeignHitOfRaycastAll) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 1, 0});
    car->AddComponent<BoxCollider>()->size = {2, 1, 4};
    GameObject* bumper = GameObject::Create("Bumper", car->transform());
    bumper->transform()->SetLocalPosition({0, -0.8f, 0});
    bumper->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};  // below the start: RaycastAll meets it
    GameObject* sensor = GameObject::Create("Sensor", car->transform());
    sensor->transform()->SetLocalPosition({0, -0.5f, 2});
    auto* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->isTrigger = true;
    auto* body = car->AddComponent<Rigidbody>();
    // Kinematic, so that gravity does not shift the car in the step below and the heights stay as
    // laid out: bumper top at 0.3, curb top at 0.2, ground top at 0.
    body->isKinematic = true;
    GameObject* curb = GameObject::Create("Curb");
    curb->transform()->SetPosition({0, 0.1f, 2});
    curb->AddComponent<BoxCollider>()->size = {4, 0.2f, 0.3f};
    Wall("Ground", {0, -0.5f, 0})->size = {50, 1, 50};
    Steps(1);

    struct Ray {
        Vector3 origin;
        QueryTriggerInteraction q;
        const char* expected;  // null: no foreign hit
    } rays[] = {
        {{0, 1, 0}, QueryTriggerInteraction::Ignore, "Ground"},  // through the own bumper
        {{0, 1, 2}, QueryTriggerInteraction::Collide, "Curb"},   // the own trigger passed by too
        {{0, 1, 2}, QueryTriggerInteraction::Ignore, "Curb"},
        {{0, 1, 30}, QueryTriggerInteraction::Ignore, nullptr},  // past the ground's edge
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.expected ? r.expected : "nothing");
        const RaycastHit* first = nullptr;
        // Kept in a named variable because first points into it and is read until the end of the
        // loop body.
        std::vector<RaycastHit> all = Physics::RaycastAll(r.origin, {0, -1, 0}, 3.0f, Physics::DefaultRaycastLayers, r.q);
        // This is the reference answer: the list is sorted nearest first, so the first hit not
        // attached to the car is the closest foreign one. Static colliders have a null
        // attachedRigidbody and so count as foreign. For the first ray the bumper at distance 0.7
        // is skipped and the ground at 1.0 is taken.
        for (const RaycastHit& h : all)
            if (h.collider->attachedRigidbody() != body) {
                first = &h;
                break;
            }
        RaycastHit past;
        const bool found = Physics::RaycastPast(body, r.origin, {0, -1, 0}, past, 3.0f, Physics::DefaultRaycastLayers, r.q);
        // Stops here on a mismatch, so that past the next line first is known not to be null.
        ASSERT_EQ(found, first != nullptr);
        if (!found) continue;
        EXPECT_EQ(past.collider->gameObject()->name, r.expected);
        EXPECT_EQ(past.collider, first->collider);
        EXPECT_EQ(past.point, first->point);
        EXPECT_EQ(past.normal, first->normal);
        // Compared without a tolerance: both queries must arrive at the same value, not merely a
        // close one.
        EXPECT_EQ(past.distance, first->distance);
    }
    // Passing nothing by is the nearest hit of all: here the own bumper.
    RaycastHit any;
    // The start lies inside the car's main box (y from 0.5 to 1.5), which is not reported, so the
    // bumper below it comes first.
    ASSERT_TRUE(Physics::RaycastPast(nullptr, {0, 1, 0}, {0, -1, 0}, any, 3.0f));
    EXPECT_EQ(any.collider->gameObject(), bumper);
}
