#pragma once
// The skinned path of the renderer: the lit and depth programs with bone skinning in the vertex
// stage, and the draws of every SkinnedMeshRenderer in a camera's opaque pass and in the sun's
// shadow map. The lit program is the renderer's own surface program with its two model-space
// lines bent by the bone palette, so skinned models light, shadow and fog like everything else.
#include <functional>
#include <string>

#include "vorin/core/Matrix4x4.h"
#include "vorin/render/LitShader.h"

namespace vorin {

struct Frustum;
class ShaderProgram;

namespace skinning {

// The lit vertex stage with skinning; empty when the surface program no longer has the lines
// skinning bends (logged once by the draw).
std::string LitVertexSource(const LitVariant& variant);
std::string DepthVertexSource();

// Brings up to date the stale poses of the skinned figures a camera's view may show, before any
// of the view is drawn (props on their bones are drawn from the bones too).
void PrepareView(const Frustum& frustum, unsigned cullingMask);
// Draws the visible skinned renderers opaquely. `prepareFrame` gives a program the frame's
// uniforms (camera, lights, shadows, fog) the first time it is used in the view.
void DrawOpaque(const Frustum& frustum, unsigned cullingMask, const LitVariant& variant,
                const std::function<void(ShaderProgram&)>& prepareFrame);
// Draws the shadow casters among them into the bound shadow map.
void DrawShadows(const Matrix4x4& lightViewProj);
// Drops the programs (their context is gone).
void Abandon();

}  // namespace skinning
}  // namespace vorin
