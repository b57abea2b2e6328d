#pragma once
// Scene queries and global physics settings.
#include <vector>

#include "vorin/core/Vector.h"
#include "vorin/physics/RaycastHit.h"

namespace vorin {

class Rigidbody;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 4;          // the bit of layer 2
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // Gravity for every body, m/s^2.
    static Vector3 gravity;
    // Whether queries hit triggers when asked with UseGlobal.
    static bool queriesHitTriggers;

    // Queries see every move of a physics object made since the last step, colliders and bodies
    // that came or went, and character controller resizes at once; other collider and body field
    // edits (size, radius, centre, isTrigger) reach them by the next step at the latest.
    // A ray that starts inside a shape does not report that shape.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = 1e30f,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e30f,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The nearest hit along the ray on anything but the colliders of `passedBy` (a car's own
    // ground rays start inside its body), as the first such hit of RaycastAll would read, point
    // and distance alike; `passedBy`'s shapes are not even tested.
    static bool RaycastPast(const Rigidbody* passedBy, Vector3 origin, Vector3 direction, RaycastHit& hit,
                            float maxDistance = 1e30f, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = 1e30f,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere; colliders the sphere overlaps at the start are not reported.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = 1e30f, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The same past the colliders of `passedBy` (a body's own headroom check starts inside it).
    static bool SphereCastPast(const Rigidbody* passedBy, Vector3 origin, float radius, Vector3 direction,
                               RaycastHit& hit, float maxDistance = 1e30f, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // The layer collision matrix: bodies on ignored layer pairs pass through each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static bool LayersCollide(int layer1, int layer2);
    // Restores gravity, the trigger setting and the layer matrix (tests).
    static void ResetSettings();
};

}  // namespace vorin
