#pragma once
// Bullet's discrete dynamics world with its per-step passes over every collision object kept to
// the objects that can move. A town holds some nine hundred static colliders (kerbs, walls, the
// ground); every step Bullet reads each of them for its bounds, twice for the simulation islands
// and once more for kinematic state, to find the few dozen that move.
//
// A static collider here (a plain collision object flagged static when it joins) sleeps for good:
// PhysicsWorld puts it to sleep as it adds it and never wakes it, so those passes only ever
// rewrite it with what it already holds. The passes below visit the other objects in the world's
// array order, as Bullet's own do, so every bound update, island number and solver order is the
// same as Bullet's.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace vorin {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void removeCollisionObject(btCollisionObject* object) override;

    void updateAabbs() override;
    void saveKinematicState(btScalar timeStep) override;
    int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;
    // updateSingleAabb for the engine's own moves, so the kept leaves below know of them.
    void UpdateBounds(btCollisionObject* object);

    // Hands `callback` every broadphase leaf the segment from..to meets, as the broadphase's own
    // rayTest does and in its order (the callback's inverse direction, signs and length set as
    // for that). Short rays take the leaves kept for a box a few metres around an earlier ray,
    // while no object joined, left, moved its box or was stepped: the ground rays one car casts
    // in a frame (its drawn wheels and its own) share one walk of the tree.
    void RayLeaves(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback);

    // Every object but the static colliders, in the world's array order.
    const std::vector<btCollisionObject*>& MovingInOrder();
    int movingCount() const { return static_cast<int>(moving_.size()); }

private:
    void NoteAdded(btCollisionObject* object);
    void NoteRemoved(btCollisionObject* object);
    const std::vector<const btBroadphaseProxy*>* LeavesAround(const btVector3& lo, const btVector3& hi);

    std::vector<btCollisionObject*> moving_;   // in the order they joined
    std::uint64_t broadphaseVersion_ = 1;      // grows whenever a broadphase box may have changed
    std::uint64_t leavesVersion_ = 0;          // broadphaseVersion_ when leaves_ was gathered
    btVector3 leavesLo_, leavesHi_;            // the box leaves_ was gathered for
    std::vector<const btBroadphaseProxy*> leaves_;
    std::vector<btCollisionObject*> ordered_;  // moving_ by world array index
    bool reorder_ = true;                      // an object joined or left since ordered_ was made
};

}  // namespace vorin
