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

    // Every object but the static colliders, in the world's array order.
    const std::vector<btCollisionObject*>& MovingInOrder();
    int movingCount() const { return static_cast<int>(moving_.size()); }

private:
    void NoteAdded(btCollisionObject* object);
    void NoteRemoved(btCollisionObject* object);

    std::vector<btCollisionObject*> moving_;   // in the order they joined
    std::vector<btCollisionObject*> ordered_;  // moving_ by world array index
    bool reorder_ = true;                      // an object joined or left since ordered_ was made
};

}  // namespace vorin
