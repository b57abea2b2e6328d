#pragma once
// The ray query behind Physics::Raycast and RaycastAll: Bullet's broadphase finds the objects
// along the ray, boxes and spheres (alone or as compound children) are hit exactly here, and
// every other shape goes through Bullet's own test. Bullet's general convex test is an iterative
// cast that costs far more than the closed form for the shapes cars and towns are made of.
// Results reach the callback as Bullet's rayTest would report them: world normals, compound
// children with their index, nothing for a shape the ray starts inside.
#include <btBulletCollisionCommon.h>

namespace vorin {

void RayTestWorld(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback);

}  // namespace vorin
