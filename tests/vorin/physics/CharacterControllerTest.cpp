// The capsule mover: steps, slopes, collision flags, hit callbacks.
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestFixture.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/CharacterController.h"
#include "vorin/physics/Rigidbody.h"

using namespace vorin;

namespace {

// `pos` is the centre and `size` the full extents, so a floor 1 m thick at y = -0.5 has its top at
// y = 0. Without a Rigidbody the block stays fixed.
BoxCollider* Block(const char* name, Vector3 pos, Vector3 size, Quaternion rot = Quaternion::identity()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPositionAndRotation(pos, rot);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

// A 1.8 m capsule of radius 0.4 standing with its feet at `feet`.
CharacterController* Walker(Vector3 feet) {
    GameObject* go = GameObject::Create("Walker");
    go->transform()->SetPosition(feet);
    auto* cc = go->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.4f;
    // Half the height plus the skin width puts the bottom of the capsule one skin width above the
    // feet, so the object's own y reads as the floor height when it stands.
    cc->center = {0, 0.9f + cc->skinWidth, 0};
    return cc;
}

// Walks `frames` frames at `speed` m/s along +Z with gravity, the way a character script does.
void Walk(CharacterController* cc, int frames, float speed = 2.0f) {
    float fall = 0;
    for (int i = 0; i < frames; ++i) {
        // On the ground a steady -1 m/s keeps pressing the capsule down, so each Move touches the
        // floor again and isGrounded holds. In the air the speed grows by 9.81 x 0.02, about 0.2
        // m/s a frame.
        fall = cc->isGrounded() ? -1.0f : fall - 9.81f * 0.02f;
        // Move takes a displacement, not a velocity: 2 m/s becomes 0.04 m a frame.
        cc->Move(Vector3(0, fall, speed) * 0.02f);
        World::Get().Frame(0.02f);
    }
}

// Collects the name of each collider hit. The expectations inside the callback check every hit
// reported while it is attached.
struct HitLog : Component {
    VORIN_COMPONENT(HitLog)
    std::vector<std::string> names;
    void OnControllerColliderHit(const ControllerColliderHit& h) override {
        names.push_back(h.collider->gameObject()->name);
        EXPECT_NEAR(h.moveDirection.magnitude(), 1.0f, 1e-4f);
        EXPECT_GT(h.moveLength, 0.0f);
    }
};

}  // namespace

using CharacterControllerTest = PhysicsTest;

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffset) {
    struct Case {
        float step;  // m
        bool climbs;
    } cases[] = {{0.1f, true}, {0.3f, true}, {0.5f, false}, {1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        dravenna::testing::FreshWorld();
        Block("Floor", {0, -0.5f, 0}, {10, 1, 20});
        // Centred at half its height, the block has its top at y = c.step, which is the feet
        // height expected after a climb. It reaches to z = 5.5, so a walker that climbed is still
        // on it after 4 m.
        Block("Step", {0, c.step / 2, 3.5f}, {10, c.step, 4});  // front face at z = 1.5
        CharacterController* cc = Walker({0, 0, 0});
        Walk(cc, 100);  // 4 m of intent
        float feet = cc->transform()->position().y;
        if (c.climbs) {
            EXPECT_NEAR(feet, c.step, 0.02f);
            EXPECT_GT(cc->transform()->position().z, 3.0f);
        } else {
            EXPECT_NEAR(feet, 0.0f, 0.02f);
            // A blocked walker should stop near z = 1.5 - 0.4 - 0.08 = 1.02, its radius and skin
            // width short of the face.
            EXPECT_LT(cc->transform()->position().z, 1.5f);
            EXPECT_TRUE(cc->collisionFlags() & CollisionFlags::Sides);
        }
        EXPECT_TRUE(cc->isGrounded());
    }
}

TEST_F(CharacterControllerTest, WalksUpSlopesUpToTheSlopeLimit) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{20, true}, {30, true}, {60, false}, {75, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        dravenna::testing::FreshWorld();
        Block("Floor", {0, -0.5f, 0}, {10, 1, 40});
        // A ramp whose lower edge meets the floor at z = 2, rising toward +Z.
        Quaternion rot = Quaternion::Euler(-c.degrees, 0, 0);
        float half = 10.0f;
        Vector3 edge(0, 0, 2);
        Vector3 along = rot * Vector3::forward();
        Vector3 up = rot * Vector3::up();
        // Going half the length along the slope and half the thickness down from its surface puts
        // the upper edge of the box exactly on `edge`. At 30 degrees the centre is about (0, 4.57,
        // 10.91).
        Block("Ramp", edge + along * half - up * 0.5f, {10, 1, 2 * half}, rot);
        CharacterController* cc = Walker({0, 0, 0});
        Walk(cc, 150);  // 6 m of intent
        float height = cc->transform()->position().y;
        if (c.climbs) {
            EXPECT_GT(height, 1.0f);
            // The surface height at z is (z - 2) x tan(angle). The tolerance is needed because a
            // round bottom touches the slope uphill of its centre, which lifts the feet: 0.4 x (1
            // / cos 30 - 1) is about 0.06 m at 30 degrees.
            EXPECT_NEAR(height, (cc->transform()->position().z - 2.0f) * std::tan(c.degrees * Mathf::Deg2Rad), 0.3f);
        } else {
            EXPECT_LT(height, 0.35f);
        }
    }
}

TEST_F(CharacterControllerTest, FlagsSayWhereTheCapsuleTouched) {
    Block("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Block("Wall", {0, 1, 2.5f}, {10, 2, 1});       // face at z = 2
    Block("Ceiling", {0, 3.5f, -3}, {10, 1, 2});   // underside at y = 3 over z in [-4, -2]
    struct Case {
        const char* name;
        Vector3 feet;
        Vector3 move;
        int flags;
    } cases[] = {
        {"falls onto the floor", {0, 0.5f, 0}, {0, -1, 0}, CollisionFlags::Below},
        {"free in the air", {0, 0.5f, 0}, {0, 0.2f, 0}, CollisionFlags::None},
        {"into the wall", {0, 0, 1.0f}, {0, 0, 1.5f}, CollisionFlags::Sides},
        {"into the wall with gravity", {0, 0, 1.0f}, {0, -0.1f, 1.5f}, CollisionFlags::Sides | CollisionFlags::Below},
        {"jumps into the ceiling", {0, 0.2f, -3}, {0, 2, 0}, CollisionFlags::Above},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The blocks are shared by all cases, but each needs a new walker with no flags from an
        // earlier Move. Destroy would keep the old one until the end of a frame, and no frame runs
        // here.
        World::Get().DestroyImmediate(GameObject::Find("Walker"));
        CharacterController* cc = Walker(c.feet);
        // The flags come from this one Move. Into the wall, 1.5 m from z = 1 is cut short near
        // 1.52. Under the ceiling, the top starts at 0.2 + 0.08 + 1.8 = 2.08, so 2 m up passes the
        // underside at y = 3.
        int flags = cc->Move(c.move);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(cc->collisionFlags(), c.flags);
        EXPECT_EQ(cc->isGrounded(), (c.flags & CollisionFlags::Below) != 0);
    }
}

TEST_F(CharacterControllerTest, StopsShortOfWallsAndReportsHits) {
    Block("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Block("Wall", {0, 1, 2.5f}, {10, 2, 1});
    CharacterController* cc = Walker({0, 0, 0});
    auto* log = cc->gameObject()->AddComponent<HitLog>();
    World::Get().Frame(0.02f);
    cc->Move({0, -0.01f, 5});
    // Skin width apart from the wall face: 2 - 0.4 - 0.08.
    EXPECT_NEAR(cc->transform()->position().z, 2.0f - 0.4f - 0.08f, 0.01f);
    // No frame runs between Move and this check, so the hit callbacks have to be called from
    // within Move.
    EXPECT_NE(std::find(log->names.begin(), log->names.end(), "Wall"), log->names.end());
    // Velocity is the actual displacement over the frame time.
    EXPECT_GT(cc->velocity().z, 0.0f);
    // Sliding along a wall keeps the parallel part of the move.
    Vector3 before = cc->transform()->position();
    // The capsule already stands against the wall, so the z part is lost and the full 1 m along x
    // remains.
    cc->Move({1, -0.01f, 1});
    EXPECT_NEAR(cc->transform()->position().x - before.x, 1.0f, 0.02f);
    EXPECT_NEAR(cc->transform()->position().z, before.z, 0.01f);
    // Moves below the minimum distance are ignored.
    before = cc->transform()->position();
    cc->Move({0.0005f, 0, 0});
    // Compared exactly: an ignored move must not shift the position even slightly.
    EXPECT_EQ(cc->transform()->position(), before);
}

TEST_F(CharacterControllerTest, DisabledControllerLeavesTheWorld) {
    Block("Floor", {0, -0.5f, 0}, {10, 1, 10});
    CharacterController* cc = Walker({0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, cc);  // bodies and rays see the capsule
    // The switch takes effect without a frame: the same ray now passes through to the floor.
    cc->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Floor");
    // A disabled controller ignores the move and reports no contact, so the position stays exactly
    // at the origin.
    EXPECT_EQ(cc->Move({0, 0, 1}), CollisionFlags::None);
    EXPECT_EQ(cc->transform()->position(), Vector3(0, 0, 0));
    cc->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, cc);
}

TEST_F(CharacterControllerTest, ResizingTakesEffect) {
    CharacterController* cc = Walker({0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.8f + cc->skinWidth, 0.01f);
    cc->height = 1.0f;  // crouching
    // Height and centre have to change together to keep the bottom in place: 0.5 + skin - 0.5 is
    // the same skin width above the feet as 0.9 + skin - 0.9 was.
    cc->center = {0, 0.5f + cc->skinWidth, 0};
    // No frame has run since the fields were written, so the query itself must see the new size.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f + cc->skinWidth, 0.01f);
    cc->radius = 0.2f;
    // x = 0.3 lies inside the old radius of 0.4 but outside 0.2, and this scene has no floor for
    // the ray to hit instead.
    EXPECT_FALSE(Physics::Raycast({0.3f, 5, 0}, {0, -1, 0}, hit));
}

TEST_F(CharacterControllerTest, NeverPushesBodies) {
    Block("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 0.5f, 2});
    crate->AddComponent<BoxCollider>();
    auto* rb = crate->AddComponent<Rigidbody>();
    // Lets the crate settle first, so that any later movement comes from the walker.
    Seconds(0.5f);
    CharacterController* cc = Walker({0, 0, 0});
    // 50 frames at 0.04 m are 2 m of intent, enough to keep pushing at the crate's face at z = 1.5
    // after reaching it.
    Walk(cc, 50);
    EXPECT_NEAR(rb->position().z, 2.0f, 0.01f);
    EXPECT_LT(cc->transform()->position().z, 1.5f - 0.4f + 0.01f);
}
