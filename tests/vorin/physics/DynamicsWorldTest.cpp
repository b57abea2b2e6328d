// The dynamics world that skips static colliders in its per-step passes moves everything exactly
// as Bullet's own world does: boxes tumbling onto a field of static blocks and onto each other
// (islands forming, splitting and falling asleep), a kinematic pusher of no mass, and objects
// taken out and put back mid-run so the world's array order is shuffled (bodies and statics
// together, then statics alone).
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "vorin/physics/DynamicsWorld.h"

using namespace vorin;

namespace {

struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape block{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape ground{btVector3(40, 0.5f, 40)};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* pusher = nullptr;

    explicit Scene(bool skipping) {
        if (skipping) world = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        else world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setGravity(btVector3(0, -9.81f, 0));
        world->setForceUpdateAllAabbs(false);
        // The ground and a field of static blocks, as the town's colliders are made.
        AddStatic(&ground, btVector3(0, -0.5f, 0));
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 20; ++j)
                AddStatic(&block, btVector3(-19.0f + 2.0f * i, 0.5f, -19.0f + 2.0f * j));
        // Boxes dropped in heaps between the blocks and onto them.
        for (int i = 0; i < 30; ++i) {
            const btVector3 at(-3.0f + 0.37f * static_cast<float>(i % 7), 1.6f + 1.1f * static_cast<float>(i / 7),
                               -2.0f + 0.41f * static_cast<float>(i % 5));
            AddBody(1.0f + 0.1f * static_cast<float>(i % 3), at, btQuaternion(btVector3(0.3f, 1, 0.2f), 0.1f * i));
        }
        // A kinematic pusher of no mass (Bullet flags it static as well) sweeping through a heap.
        pusher = AddBody(0.0f, btVector3(-8, 1.5f, -1), btQuaternion::getIdentity());
        pusher->setCollisionFlags(pusher->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher->setActivationState(DISABLE_DEACTIVATION);
    }
    void AddStatic(btCollisionShape* shape, btVector3 at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world->addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        o->setActivationState(ISLAND_SLEEPING);
        statics.push_back(std::move(o));
    }
    btRigidBody* AddBody(float mass, btVector3 at, btQuaternion q) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) block.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &block, inertia);
        info.m_startWorldTransform = btTransform(q, at);
        auto b = std::make_unique<btRigidBody>(info);
        world->addRigidBody(b.get());
        bodies.push_back(std::move(b));
        return bodies.back().get();
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            btTransform t = pusher->getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0));
            pusher->setWorldTransform(t);
            world->stepSimulation(0.02f, 0, 0.02f);
        }
    }
    // Take some objects out and put them back, so they sit elsewhere in the world's array.
    void Shuffle() {
        for (size_t i : {3u, 11u, 17u}) world->removeRigidBody(bodies[i].get());
        for (size_t i : {5u, 40u, 120u}) world->removeCollisionObject(statics[i].get());
        for (size_t i : {17u, 3u}) world->addRigidBody(bodies[i].get());
        for (size_t i : {120u, 5u, 40u}) {
            world->addCollisionObject(statics[i].get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            statics[i]->setActivationState(ISLAND_SLEEPING);
        }
        world->addRigidBody(bodies[11].get());
    }
    // Take out statics only: each takes the world's last object into its place, a body among them.
    void DropStatics() {
        for (size_t i : {7u, 250u}) world->removeCollisionObject(statics[i].get());
    }
    std::vector<float> State() const {
        std::vector<float> out;
        for (const auto& b : bodies) {
            const btTransform& t = b->getWorldTransform();
            const btQuaternion q = t.getRotation();
            for (float v : {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z(), q.x(), q.y(), q.z(), q.w(),
                            b->getLinearVelocity().x(), b->getLinearVelocity().y(), b->getLinearVelocity().z()})
                out.push_back(v);
            out.push_back(static_cast<float>(b->getActivationState()));
            out.push_back(static_cast<float>(b->getIslandTag()));
        }
        return out;
    }
};

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(DynamicsWorldTest, MovesEverythingAsBulletsOwnWorldDoes) {
    Scene bullet(false), ours(true);
    EXPECT_EQ(static_cast<const DynamicsWorld&>(*ours.world).movingCount(), 31) << "the statics are left out";
    bool pushed = false, slept = false;
    for (int round = 0; round < 12; ++round) {
        bullet.Step(25);
        ours.Step(25);
        ASSERT_TRUE(SameBits(ours.State(), bullet.State())) << "after round " << round;
        if (round == 5) {
            bullet.Shuffle();
            ours.Shuffle();
        }
        if (round == 8) {
            bullet.DropStatics();
            ours.DropStatics();
        }
        for (const auto& b : bullet.bodies) {
            pushed = pushed || b->getLinearVelocity().x() > 0.5f;
            slept = slept || b->getActivationState() == ISLAND_SLEEPING;
        }
    }
    // The run did what it is for: the pusher shoved boxes and heaps came to rest.
    EXPECT_TRUE(pushed);
    EXPECT_TRUE(slept);
}

// Records the leaves a broadphase ray walk hands over, set up as the engine's ray query sets it.
struct LeafRecorder final : btBroadphaseRayCallback {
    std::vector<const btBroadphaseProxy*> seen;
    LeafRecorder(const btVector3& from, const btVector3& to) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        seen.push_back(proxy);
        return true;
    }
};

// Ground rays in groups of five a car's width apart (as one car casts them in a frame), between
// steps, pushes and objects joining and leaving: the leaves met and their order are those of the
// broadphase's own ray walk.
TEST(DynamicsWorldTest, GroundRaysMeetTheLeavesOfTheBroadphasesOwnWalkInItsOrder) {
    Scene scene(true);
    auto& world = static_cast<DynamicsWorld&>(*scene.world);
    int several = 0, rays = 0;
    for (int round = 0; round < 8; ++round) {
        scene.Step(10);
        if (round == 3) scene.Shuffle();
        if (round == 5) scene.DropStatics();
        for (int car = 0; car < 40; ++car) {
            const float x = -20.0f + 1.03f * static_cast<float>(car) + 0.1f * round, z = -3.0f + 0.17f * car;
            const btVector3 wheels[] = {{x, 2.0f, z}, {x + 1.5f, 2.0f, z}, {x, 1.2f, z + 2.5f}, {x + 1.5f, 1.2f, z + 2.5f},
                                        {x + 0.75f, 0.9f, z + 1.25f}};
            for (const btVector3& top : wheels) {
                const btVector3 bottom = top - btVector3(0.01f * static_cast<float>(car % 3), 2.0f, 0.0f);
                LeafRecorder bullet(top, bottom), ours(top, bottom);
                world.getBroadphase()->rayTest(top, bottom, bullet);
                world.RayLeaves(top, bottom, ours);
                ASSERT_EQ(ours.seen, bullet.seen) << "round " << round << " car " << car;
                several += bullet.seen.size() >= 2;
                ++rays;
            }
            // A long ray is walked as the broadphase walks it.
            const btVector3 a(x, 30.0f, z), b(x + 50.0f, -1.0f, z + 20.0f);
            LeafRecorder bullet(a, b), ours(a, b);
            world.getBroadphase()->rayTest(a, b, bullet);
            world.RayLeaves(a, b, ours);
            ASSERT_EQ(ours.seen, bullet.seen);
        }
    }
    EXPECT_GT(several, rays / 10) << "many rays met a block or a body as well as the ground";

    // A box put onto a spot right after rays were cast there is met by the next ray, whether it
    // was moved by the engine (UpdateBounds) or arrived through a step.
    btRigidBody* box = scene.bodies[0].get();
    auto castAt = [&](btVector3 top) {
        const btVector3 bottom = top - btVector3(0, 2.5f, 0);
        LeafRecorder bullet(top, bottom), ours(top, bottom);
        world.getBroadphase()->rayTest(top, bottom, bullet);
        world.RayLeaves(top, bottom, ours);
        EXPECT_EQ(ours.seen, bullet.seen);
        return std::find(bullet.seen.begin(), bullet.seen.end(), box->getBroadphaseHandle()) != bullet.seen.end();
    };
    const btVector3 a(31.0f, 2.0f, 31.0f), b(-31.0f, 2.0f, -31.0f);
    EXPECT_FALSE(castAt(a));
    box->setWorldTransform(btTransform(btQuaternion::getIdentity(), a - btVector3(0, 1.0f, 0)));
    world.UpdateBounds(box);
    EXPECT_TRUE(castAt(a));
    EXPECT_FALSE(castAt(b));
    box->setWorldTransform(btTransform(btQuaternion::getIdentity(), b - btVector3(0, 1.0f, 0)));
    box->setLinearVelocity(btVector3(0, 0, 0));
    box->activate(true);
    world.stepSimulation(0.02f, 0, 0.02f);
    EXPECT_TRUE(castAt(b));
}

}  // namespace
