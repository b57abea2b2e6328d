// The dynamics world that skips static colliders in its per-step passes moves everything exactly
// as Bullet's own world does: boxes tumbling onto a field of static blocks and onto each other
// (islands forming, splitting and falling asleep), a kinematic pusher of no mass, and objects
// taken out and put back mid-run so the world's array order is shuffled (bodies and statics
// together, then statics alone).
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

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

}  // namespace
