#pragma once
// The Bullet world behind the physics components. The engine creates it with the world and
// destroys it before the world goes; when the last body, collider or wheel leaves, Bullet's own
// objects are rebuilt empty, so every scene starts from the same fresh state. Once per fixed step (the World's
// PhysicsStep phase) it syncs transform changes into Bullet, runs the wheels, integrates forces
// and drag with the engine's rules, steps Bullet once by exactly 0.02 s and writes the poses back;
// the PhysicsEvents phase then delivers trigger and collision callbacks.
#include "vorin/core/EditedField.h"
#include <memory>
#include <vector>

#include "vorin/physics/ContactEvents.h"
#include "vorin/physics/WheelSimulation.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace vorin {

class Collider;
class DynamicsWorld;
class Transform;
class Rigidbody;
class WheelCollider;

class PhysicsWorld {
public:
    // The running engine's physics, or null when no engine runs.
    static PhysicsWorld* Instance() { return instance_; }
    static PhysicsWorld& Acquire();

    // Joins the running World's frame; only the engine creates one.
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    DynamicsWorld& dynamics() { return *dynamics_; }

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void Register(WheelCollider* w);
    void Unregister(WheelCollider* w);

    // Brings Bullet up to date with the scene before a query. When no physics object moved (or
    // one of its parents) and none came or went since the last sync or step, only the character
    // controllers are looked at (a crouch resizes the capsule between steps); otherwise
    // everything is synced. Field edits of other colliders and of bodies alone (sizes, centres,
    // isTrigger, mass) are picked up by the next step or by the next full sync.
    void SyncForQuery();
    // Something queries depend on changed in a way no transform shows (a new mesh, a collider
    // or body that came or went): the next query syncs in full.
    void MarkQueryStale() { queryStale_ = true; }
    // One fixed step of 0.02 s.
    void Step();
    void DeliverEvents();

    // Which collider a Bullet object (and compound child index) stands for.
    static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);
    static Rigidbody* BodyOf(const btCollisionObject* obj);
    // Drops contact pairs the layer matrix no longer allows.
    void RefilterPairs();
    // Moves a controller's collision object to its transform.
    void SyncController(Collider* c);

private:
    void CreateBullet();
    void ReleaseBullet();
    void MaybeTearDown();
    static Rigidbody* NearestBody(const class Component* c);
    void ResolveOwner(Collider* c);
    void ResolveOwner(WheelCollider* w);
    void ResolveSubtree(Rigidbody* b);
    void Detach(Collider* c);
    void AttachStandalone(Collider* c);
    void RebuildBody(Rigidbody* b);
    void UpdateBodySettings(Rigidbody* b);
    void AddBodyToWorld(Rigidbody* b);
    void RemoveBodyFromWorld(Rigidbody* b);
    bool EnsureShape(Collider* c, Vector3 scale);
    void SyncStandalone(Collider* c, bool force);
    void SyncBodies();
    void SyncStatics();
    // Syncs the static colliders on and below the tracked transforms that moved since the last
    // call: nothing is visited for the many that stayed put.
    void SyncMovedStatics();
    // Static colliders whose fields (size, centre, trigger, layer) were edited since their sync.
    void SyncEditedStatics();
    bool IsStandaloneStatic(const Collider* c) const;
    // Lists the moves of a standalone static collider's transform, and stops when it is not one.
    void UpdateMoveListing(Collider* c);
    void Integrate(Rigidbody* b, float dt);
    void WriteBack(Rigidbody* b);
    // What a per-body loop of the step reads of a body besides the body itself.
    enum class BodyReads { Transform, BulletBody, Colliders, Wheels };
    // Called at body i of a loop over `bodies`: asks for the memory of the next bodies, so it is
    // on its way while body i is worked on.
    static void PrefetchAhead(const std::vector<Rigidbody*>& bodies, size_t i, BodyReads reads);
    void RestoreDrawnPoses();
    void InterpolateDrawnPoses();

    static inline PhysicsWorld* instance_ = nullptr;
    int hooks_[4] = {0, 0, 0, 0};

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<Collider*> colliders_;   // every registered collider
    std::vector<Rigidbody*> bodies_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Collider*> controllers_;  // the character controllers among colliders_
    ContactEvents events_;
    std::vector<Transform*> moved_;       // scratch of SyncMovedStatics
    std::vector<Transform*> visit_;
    WheelSimulation wheelSimulation_;
    int busy_ = 0;
    // Bullet matched every tracked transform when Transform::trackedChanges() read this.
    unsigned long long syncedMoves_ = 0;
    unsigned long long syncedEdits_ = 0;  // FieldEdits() at the same time
    bool queryStale_ = true;
    unsigned long long seenEdits_ = ~0ull;  // FieldEdits() when static colliders were last compared
    void NoteSynced();
    // After this world's own drawn-pose writes: still in sync if it was before them.
    bool InSync() const;
    void KeepSyncedAfterOwnMoves(bool wasInSync, bool movedListed);
};

}  // namespace vorin
