/*
 * Holds the GLSL for the depth, sky, sprite, projector decal and post passes. The vertex shaders
 * and kDepthFragment are complete, while the other pixel shaders are bodies finished by the two
 * functions at the end, because the version line must come first and each switch before the #if
 * that tests it. Scene bodies take fog or sky colour from the common GLSL and pass their result
 * through GradedColor or GradedLight; the post body grades the finished picture when uGrade is
 * above 0.5.
 */
#include "vorin/render/Shaders.h"

#include "vorin/render/ColorGrading.h"
#include "vorin/render/EdgeSmoothing.h"
#include "vorin/render/ShaderCommon.h"

namespace vorin::shaders {

// The model matrix is applied first, so uLightViewProj takes world positions and can be set once
// for many casters.
const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

// Writes no colour: the depth that rasterising produces is the whole result.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Needs no vertex buffer, since the corners come from gl_VertexID. vFar is passed on undivided
// because only the homogeneous value interpolates linearly; the pixel shader divides by w and
// subtracts the camera position to get the view direction.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
    // One triangle covering the viewport, on the far plane. The far plane's point is affine in
    // the corner's position, so it is interpolated rather than worked out at every pixel.
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The scene's pixel programs below are built by SceneFragmentSource, which puts the version line,
// GRADED, the common GLSL and the grading first.
const char* const kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunTint;
uniform float uSunHalo;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vFar.xyz / vFar.w - uCameraPos);
    vec3 c = SkyColor(d);
    float s = max(dot(d, uSunDir), 0.0);
    // s^12 and s^200 by squaring: a handful of multiplications instead of two pows.
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
    c += uSunTint * (s8 * s4 * 0.22 + s64 * s64 * s64 * s8 * 0.5) * uSunHalo;
    c += uSunTint * smoothstep(0.9994, 0.9997, s) * 0.8 * step(0.001, uSunHalo);
    fragColor = vec4(GradedColor(min(c, vec3(1.0))), 1.0);
}
)";

// There is no model matrix: positions must already be in world space, and vWorld hands them on for
// the fog distance. Each out name and type must match an in of kSpriteFragment, or the program
// does not link.
const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUV = aUV;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Texture, vertex colour and uColor multiply together, alpha included. Fog then changes rgb only:
// at a fog amount of 0.25 an additive sprite keeps 75% of its light, while a blended one moves a
// quarter of the way to uFogColor with its alpha unchanged.
const char* const kSpriteFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUV) * vColor * uColor;
    float fog = FogAmount(distance(vWorld, uCameraPos));
    // Added light fades out in fog; blended colour fades towards the fog colour.
    if (uAdditive > 0.5) c.rgb = GradedLight(c.rgb * (1.0 - fog)); else c.rgb = GradedColor(mix(c.rgb, uFogColor, fog));
    fragColor = c;
}
)";

// The world position is projected twice, once for the screen and once for the projector. vProj
// stays undivided so that the perspective divide happens per pixel, where it is exact across a
// large triangle. The flat normal works because GL ES takes flat values from a triangle's last
// corner.
const char* const kProjectorVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uProjectorViewProj;
out vec4 vProj;
// Flat: meshes with shared corners carry each face's normal on its last corner only.
flat out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(uNormalMatrix) * aNormal);
    vProj = uProjectorViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Pixels outside the projector's clip volume, or behind it, are discarded; inside, x and y from -1
// to 1 become texture coordinates from 0 to 1. The facing factor is doubled, so a face tilted up
// to 60 degrees from the projector (a cosine of 0.5) takes the full decal and one at 90 degrees
// none. The depth fade starts at p.z 0.2, is half at 0.6 and reaches zero at 1. The additive
// branch multiplies alpha into the light itself.
const char* const kProjectorFragment = R"(
in vec4 vProj;
flat in vec3 vNormal;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uProjectorDir;
uniform vec3 uCameraPos;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    vec3 p = vProj.xyz / vProj.w;
    if (vProj.w <= 0.0 || any(greaterThan(abs(p), vec3(1.0)))) discard;
    // Only faces turned towards the projector take the decal, fading with depth.
    float facing = clamp(dot(normalize(vNormal), -uProjectorDir) * 2.0, 0.0, 1.0);
    float depthFade = 1.0 - smoothstep(0.6, 1.0, p.z * 0.5 + 0.5);
    vec4 c = texture(uTex, p.xy * 0.5 + 0.5) * uColor;
    c.a *= facing * depthFade;
    float fog = FogAmount(distance(vWorld, uCameraPos));
    if (uAdditive > 0.5) c.rgb = GradedLight(c.rgb * c.a * (1.0 - fog)); else c.rgb = GradedColor(c.rgb);
    fragColor = c;
}
)";

// Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole
// viewport without a diagonal seam. Its vUV runs from 0 to 2, and the visible part is exactly 0 to
// 1.
const char* const kPostVertex = R"(#version 300 es
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vUV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Built by PostFragmentSource, which puts the version line, SMOOTH_EDGES and SCENE_AT_WINDOW_SIZE
// (0 or 1) first.
const char* const kPostFragment = R"(
precision highp float;
in vec2 vUV;
uniform sampler2D uScene;
#if SMOOTH_EDGES
)" VORIN_EDGE_SMOOTHING R"(
#endif
uniform float uGrade;
)" VORIN_COLOR_GRADING R"(
out vec4 fragColor;
void main() {
#if SMOOTH_EDGES
    vec3 c = SmoothedScene(vUV);
#elif SCENE_AT_WINDOW_SIZE
    // Each window pixel sits on one scene texel: read it as it is, without filtering.
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#else
    vec3 c = texture(uScene, vUV).rgb;
#endif
    if (uGrade > 0.5) c = ColorGrade(c, vUV);
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// The grading text goes before the body because GLSL needs functions declared before they are
// called. No FOG_MODE is defined here, so FogAmount picks its formula from uFog.x at run time.
std::string SceneFragmentSource(const char* body, bool graded) {
    return std::string("#version 300 es\n#define GRADED ") + (graded ? "1" : "0") + "\n" VORIN_SHADER_COMMON +
           VORIN_SCENE_GRADING + body;
}

// Smoothing takes precedence: with both flags set the body uses SmoothedScene and the texelFetch
// branch is left out. sceneAtWindowSize must be true only when the sizes really match, as
// texelFetch uses the window pixel's own coordinates and does no scaling.
std::string PostFragmentSource(bool smoothEdges, bool sceneAtWindowSize) {
    return std::string("#version 300 es\n#define SMOOTH_EDGES ") + (smoothEdges ? "1" : "0") +
           "\n#define SCENE_AT_WINDOW_SIZE " + (sceneAtWindowSize ? "1" : "0") + "\n" + kPostFragment;
}

}  // namespace vorin::shaders
