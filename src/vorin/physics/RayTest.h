#pragma once
// The ray query behind Physics::Raycast and RaycastAll: Bullet's broadphase finds the objects
// along the ray, boxes and spheres (alone or as compound children) are hit exactly here, triangle
// meshes go through their grid (MeshRayGrid.h), and every other shape through Bullet's own test. Bullet's general convex test is an iterative
// cast that costs far more than the closed form for the shapes cars and towns are made of.
// Results reach the callback as Bullet's rayTest would report them: world normals, compound
// children with their index, nothing for a shape the ray starts inside.
#include <btBulletCollisionCommon.h>

namespace vorin {

// Entry fraction of the segment a..b (in the box's own frame) into the box of half extents h,
// with the face normal in that frame; false when it misses, ends short of maxFraction, or starts
// inside (no surface to stand on).
bool RayBox(const btVector3& a, const btVector3& b, const btVector3& h, btScalar maxFraction, btScalar& fraction,
            btVector3& localNormal);
// Entry fraction of the segment from..to into the sphere about `centre`; false when it misses,
// ends short of maxFraction, or starts inside.
bool RaySphere(const btVector3& from, const btVector3& to, const btVector3& centre, btScalar r, btScalar maxFraction,
               btScalar& fraction, btVector3& normal);

class DynamicsWorld;

void RayTestWorld(DynamicsWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback);

}  // namespace vorin
