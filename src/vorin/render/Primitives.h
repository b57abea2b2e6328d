#pragma once
// Procedural meshes, centred on the origin (a plane lies on XZ facing up; round shapes have their
// axis on Y). `flat` splits the vertices per face for the faceted low-poly look; otherwise round
// surfaces share vertices and light smoothly.
#include <memory>
#include <vector>

#include "vorin/core/Vector.h"
#include "vorin/render/Mesh.h"

namespace vorin {

struct Primitives {
    // 12 triangles, each with its own vertices; faces are always flat.
    static std::shared_ptr<Mesh> Box(Vector3 size);
    // A box whose 12 edges and 8 corners are cut by `bevel` metres (clamped to half the smallest
    // side). Faces are flat; smooth rounds the bevel normals.
    static std::shared_ptr<Mesh> BevelledBox(Vector3 size, float bevel, bool flat = true);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16, bool flat = false);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 10, bool flat = false);
    // `height` is the full length including both caps (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 16, bool flat = false);
    // width along X, depth along Z; `subdivisions` quads per side.
    static std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions = 1);
    // A side profile given as (z, y) points (either winding, may be concave, no self-crossing),
    // extruded `width` metres along X with `bevel` metres cut off the outline at both sides. The
    // car bodies are made this way.
    static std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& profileZY, float width, float bevel = 0.0f);

    // Ear-clipping triangulation of a simple polygon (counter-clockwise or clockwise); indices into
    // `polygon`, three per triangle, each wound counter-clockwise in the polygon's plane.
    static std::vector<int> Triangulate(const std::vector<Vector2>& polygon);
};

}  // namespace vorin
