#include "vorin/physics/DynamicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <new>

namespace vorin {

namespace {

bool StaticForGood(const btCollisionObject* object) {
    return !btRigidBody::upcast(object) && object->isStaticObject();
}

// Bullet's island passes over the moving objects only. Islands are numbered over the dynamic
// bodies in array order and each element keeps its object's array index, as Bullet's own passes
// do; the static colliders already hold what those passes would write (no island, no companion,
// a whole hit fraction), and nothing reads them between the two passes.
struct MovingIslands final : btSimulationIslandManager {
    DynamicsWorld& world;
    explicit MovingIslands(DynamicsWorld& w) : world(w) {}
    void updateActivationState(btCollisionWorld* collisionWorld, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* object : world.MovingInOrder()) {
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(btScalar(1.0));
        }
        initUnionFind(index);
        findUnions(dispatcher, collisionWorld);
    }
    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* object : world.MovingInOrder()) {
            if (!object->isStaticOrKinematicObject()) {
                object->setIslandTag(getUnionFind().find(index));
                getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
                object->setCompanionId(-1);
                ++index;
            } else {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
            }
        }
    }
};

}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The world made its own island manager and frees whichever it holds when it goes.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(MovingIslands), 16)) MovingIslands(*this);
}

void DynamicsWorld::NoteAdded(btCollisionObject* object) {
    reorder_ = true;
    ++broadphaseVersion_;
    if (StaticForGood(object)) {
        // What Bullet's island passes leave on a static object, once and for all.
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        object->setHitFraction(btScalar(1.0));
        return;
    }
    if (std::find(moving_.begin(), moving_.end(), object) == moving_.end()) moving_.push_back(object);
}

// Taking any object out moves the world's last object into its place, so the order is made again.
void DynamicsWorld::NoteRemoved(btCollisionObject* object) {
    reorder_ = true;
    ++broadphaseVersion_;
    std::erase(moving_, object);
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    NoteAdded(object);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    NoteAdded(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    NoteAdded(body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    NoteRemoved(body);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    NoteRemoved(object);
}

const std::vector<btCollisionObject*>& DynamicsWorld::MovingInOrder() {
    if (!reorder_) return ordered_;
    reorder_ = false;
    ordered_.assign(moving_.begin(), moving_.end());
    std::sort(ordered_.begin(), ordered_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    return ordered_;
}

int DynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    ++broadphaseVersion_;
    const int steps = btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    ++broadphaseVersion_;
    return steps;
}

void DynamicsWorld::UpdateBounds(btCollisionObject* object) {
    ++broadphaseVersion_;
    updateSingleAabb(object);
}

const std::vector<const btBroadphaseProxy*>* DynamicsWorld::LeavesAround(const btVector3& lo, const btVector3& hi) {
    // A car's wheels lie within about three metres of one another; a taller box holds rays
    // that start a wheel above the ground.
    static const btVector3 kPad(3.5f, 1.5f, 3.5f);
    static const btVector3 kLargest(4.0f, 6.0f, 4.0f);
    const btVector3 size = hi - lo;
    if (!(size.x() <= kLargest.x() && size.y() <= kLargest.y() && size.z() <= kLargest.z())) return nullptr;
    const bool inside = lo.x() >= leavesLo_.x() && lo.y() >= leavesLo_.y() && lo.z() >= leavesLo_.z() &&
                        hi.x() <= leavesHi_.x() && hi.y() <= leavesHi_.y() && hi.z() <= leavesHi_.z();
    if (leavesVersion_ == broadphaseVersion_ && inside) return &leaves_;
    struct Gather final : btBroadphaseAabbCallback {
        std::vector<const btBroadphaseProxy*>& out;
        explicit Gather(std::vector<const btBroadphaseProxy*>& o) : out(o) {}
        bool process(const btBroadphaseProxy* proxy) override {
            out.push_back(proxy);
            return true;
        }
    };
    leaves_.clear();
    leavesLo_ = lo - kPad;
    leavesHi_ = hi + kPad;
    Gather gather(leaves_);
    getBroadphase()->aabbTest(leavesLo_, leavesHi_, gather);
    leavesVersion_ = broadphaseVersion_;
    return &leaves_;
}

void DynamicsWorld::RayLeaves(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback) {
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    const std::vector<const btBroadphaseProxy*>* leaves = LeavesAround(lo, hi);
    if (!leaves) {
        getBroadphase()->rayTest(from, to, callback);
        return;
    }
    // The kept leaves are in the tree walk's order; each takes the walk's own ray-box test.
    for (const btBroadphaseProxy* proxy : *leaves) {
        const btDbvtNode* leaf = static_cast<const btDbvtProxy*>(proxy)->leaf;
        const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar tmin = 1;
        if (btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, tmin, 0, callback.m_lambda_max))
            callback.process(proxy);
    }
}

void DynamicsWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* object : MovingInOrder())
        if (object->isActive()) updateSingleAabb(object);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // Every body, not only Bullet's non-static list: a kinematic body of no mass is flagged static too.
    for (btCollisionObject* object : moving_) {
        btRigidBody* body = btRigidBody::upcast(object);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace vorin
