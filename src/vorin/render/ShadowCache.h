#pragma once
// The sun's shadow map in two layers, so a software rasteriser does not redraw the whole town's
// depth every frame. Casters that have not moved since they were first drawn (the town, parked
// things) go into a cached layer, redrawn only when the camera leaves the area it covers, the sun
// turns, the map's size or shadow distance change, or one of its casters moves, changes mesh,
// is switched off or goes away. Each frame starts from a copy of that layer and draws only the
// casters that move (cars) on top.
//
// The area is fitted around the camera, not the view direction, so turning the camera keeps
// it: a sphere of the shadow distance plus a margin the camera can travel before a refit, its
// centre snapped to whole texels so shadows do not crawl.
#include <cstdint>
#include <vector>

#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Vector.h"
#include "vorin/render/ShadowMap.h"

namespace vorin {

class ShadowCache {
public:
    // Share of the shadow distance the camera may travel before the cached layer is refitted.
    static constexpr float kMargin = 0.25f;

    // Draws this frame's shadow map with the depth-only program (in use on return). With
    // `otherMovers` (casters the caller draws itself, such as skinned meshes) the frame's layer
    // is made and left bound for them. False when a map cannot be made.
    bool Render(int size, float distance, Vector3 cameraPos, Vector3 sunDir, class ShaderProgram& depthProgram,
                bool otherMovers);
    void Release();
    void Abandon();  // forget names of a closed context

    const Matrix4x4& viewProjection() const { return cached_.viewProjection(); }
    float texelWorldSize() const { return cached_.texelWorldSize(); }
    // The depth texture the lit passes sample this frame.
    unsigned texture() const { return frameHasMovers_ ? frame_.texture() : cached_.texture(); }
    // Whether this frame drew into that texture (movers, or the cached layer redrawn).
    bool drawnThisFrame() const { return drawnThisFrame_; }

private:
    bool NeedsRedraw(int size, float distance, Vector3 cameraPos, Vector3 sunDir);

    // The moving casters NeedsRedraw found this frame, drawn over the copy of the cached layer.
    struct Mover {
        class MeshRenderer* renderer;
        class Mesh* mesh;
    };
    std::vector<Mover> movers_;

    ShadowMap cached_, frame_;
    bool valid_ = false;
    bool frameHasMovers_ = false;
    bool drawnThisFrame_ = false;
    std::uint32_t build_ = 0;  // number of the cached layer's last drawing
    int cachedCasters_ = 0;    // casters drawn into it
    float distance_ = 0;
    Vector3 centre_, sunDir_;
};

}  // namespace vorin
