#include "vorin/render/Shaders.h"

namespace vorin::shaders {

// Colours reach the shaders as authored (sRGB, like the palette); lighting runs in linear light and
// the result goes back to display values before fog, so the fog colour matches the sky exactly.
#define VORIN_COMMON                                                                               \
    "#version 300 es\n"                                                                            \
    "precision highp float;\n"                                                                     \
    "vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }\n"                        \
    "vec3 ToDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }\n"                 \
    "uniform vec3 uSkyTop; uniform vec3 uSkyHorizon; uniform vec3 uSkyGround;\n"                   \
    "vec3 SkyColor(vec3 d) {\n"                                                                    \
    "  if (d.y >= 0.0) return mix(uSkyHorizon, uSkyTop, pow(clamp(d.y * 2.0, 0.0, 1.0), 0.55));\n"  \
    "  return mix(uSkyHorizon, uSkyGround, smoothstep(0.0, 0.12, -d.y));\n"                        \
    "}\n"                                                                                          \
    "uniform vec4 uFog; uniform vec3 uFogColor;\n" /* mode (0 off, 1 lin, 2 exp, 3 exp2), density, start, end */ \
    "float FogAmount(float dist) {\n"                                                              \
    "  if (uFog.x < 0.5) return 0.0;\n"                                                            \
    "  if (uFog.x < 1.5) return clamp((dist - uFog.z) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);\n" \
    "  float k = uFog.y * dist;\n"                                                                 \
    "  if (uFog.x < 2.5) return 1.0 - exp(-k);\n"                                                  \
    "  return 1.0 - exp(-k * k);\n"                                                                \
    "}\n"

const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowBias;  // metres along the normal
uniform vec3 uSunDir;
uniform vec4 uMainST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(uNormalMatrix) * aNormal);
    vWorld = world.xyz;
    vNormal = n;
    vUV = aUV * uMainST.xy + uMainST.zw;
    vColor = aColor;
    // Offset along the normal, more at grazing sun angles, so lit faces do not shadow themselves.
    float slope = 1.0 - abs(dot(n, uSunDir));
    vShadow = uLightViewProj * vec4(world.xyz + n * uShadowBias * (0.5 + 1.5 * slope), 1.0);
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = VORIN_COMMON R"(
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;     // towards the sun
uniform vec3 uSunColor;   // linear, times intensity
uniform float uShadowOn;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform float uShadowFadeStart;
uniform float uShadowFadeEnd;
uniform sampler2DShadow uShadowMap;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec4 uColor;
uniform vec4 uTint;
uniform vec3 uEmission;
uniform float uMetallic;
uniform float uGloss;
uniform float uLit;
uniform float uHasTex;
uniform float uReceiveShadows;
uniform sampler2D uMainTex;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz, range
uniform vec4 uLightColor[8];  // linear rgb * intensity, type (1 point, 2 spot)
uniform vec4 uLightDir[8];    // spot axis, cos of the half angle
out vec4 fragColor;

float Shadow() {
    if (uShadowOn < 0.5 || uReceiveShadows < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // 4x4 taps, each a hardware 2x2 compare: a soft edge about two texels wide.
    float sum = 0.0;
    for (int y = -1; y <= 2; ++y)
        for (int x = -1; x <= 2; ++x)
            sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * uShadowTexel, p.z));
    float lit = sum / 16.0;
    float fade = clamp((distance(vWorld, uCameraPos) - uShadowFadeStart) / max(uShadowFadeEnd - uShadowFadeStart, 0.01), 0.0, 1.0);
    return mix(1.0 - uShadowStrength * (1.0 - lit), 1.0, fade);
}

vec3 Tonemap(vec3 c) {
    // Linear up to 0.8, then a soft shoulder to 1: authored mid-tones keep their exact values.
    vec3 k = vec3(0.8);
    vec3 over = max(c - k, 0.0);
    return min(c, k) + (1.0 - k) * (1.0 - exp(-over / (1.0 - k)));
}

void main() {
    vec4 base = uColor * vColor * uTint;
    if (uHasTex > 0.5) base *= texture(uMainTex, vUV);
    vec3 albedo = ToLinear(base.rgb);
    vec3 color;
    vec3 display;
    if (uLit < 0.5) {
        // Unlit surfaces show their colour exactly (cards, screens, light lenses).
        display = min(base.rgb + uEmission, vec3(1.0));
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uCameraPos - vWorld);
        float up = n.y;
        vec3 hemi = up >= 0.0 ? mix(uAmbEquator, uAmbSky, up) : mix(uAmbEquator, uAmbGround, -up);
        float metal = clamp(uMetallic, 0.0, 1.0);
        float gloss = clamp(uGloss, 0.0, 1.0);
        vec3 diffuseAlbedo = albedo * (1.0 - metal * 0.85);
        vec3 specularColor = mix(vec3(0.04), albedo, metal);
        float ndl = max(dot(n, uSunDir), 0.0);
        float shadow = Shadow();
        color = diffuseAlbedo * hemi;
        color += diffuseAlbedo * uSunColor * ndl * shadow;
        float power = exp2(gloss * 10.0 + 1.0);
        vec3 h = normalize(uSunDir + v);
        float specular = pow(max(dot(n, h), 0.0), power) * (power + 8.0) / 25.0;
        float ndv = max(dot(n, v), 0.0);
        vec3 fresnel = specularColor + (1.0 - specularColor) * pow(1.0 - ndv, 5.0) * gloss;
        color += fresnel * uSunColor * specular * ndl * shadow * gloss;
        // Glossy surfaces mirror the sky (paint, glass); shadowed ones a little less.
        vec3 r = reflect(-v, n);
        vec3 env = ToLinear(SkyColor(r));
        color += env * fresnel * gloss * mix(0.55, 1.0, shadow) * (0.35 + 0.65 * metal);
        for (int i = 0; i < 8; ++i) {
            if (i >= uLightCount) break;
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            vec3 l = d / max(dist, 1e-4);
            float att = clamp(1.0 - (dist * dist) / (uLightPos[i].w * uLightPos[i].w), 0.0, 1.0);
            att *= att;
            if (uLightColor[i].w > 1.5) {
                float c = dot(-l, uLightDir[i].xyz);
                att *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.3), c);
            }
            float nl = max(dot(n, l), 0.0);
            vec3 hl = normalize(l + v);
            float sl = pow(max(dot(n, hl), 0.0), power) * (power + 8.0) / 25.0 * gloss;
            color += (diffuseAlbedo * nl + specularColor * sl * nl) * uLightColor[i].rgb * att;
        }
        color += ToLinear(uEmission);
        display = ToDisplay(Tonemap(color));
    }
    display = mix(display, uFogColor, FogAmount(distance(vWorld, uCameraPos)));
    fragColor = vec4(display, base.a);
}
)";

const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    // One triangle covering the viewport, on the far plane.
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = VORIN_COMMON R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunTint;
uniform float uSunHalo;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - uCameraPos);
    vec3 c = SkyColor(d);
    float s = max(dot(d, uSunDir), 0.0);
    c += uSunTint * (pow(s, 12.0) * 0.22 + pow(s, 200.0) * 0.5) * uSunHalo;
    c += uSunTint * smoothstep(0.9994, 0.9997, s) * 0.8 * step(0.001, uSunHalo);
    fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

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

const char* const kSpriteFragment = VORIN_COMMON R"(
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
    if (uAdditive > 0.5) c.rgb *= 1.0 - fog; else c.rgb = mix(c.rgb, uFogColor, fog);
    fragColor = c;
}
)";

const char* const kProjectorVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uProjectorViewProj;
out vec4 vProj;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(uNormalMatrix) * aNormal);
    vProj = uProjectorViewProj * world;
    gl_Position = uViewProj * world;
}
)";

const char* const kProjectorFragment = VORIN_COMMON R"(
in vec4 vProj;
in vec3 vNormal;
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
    if (uAdditive > 0.5) c.rgb *= c.a * (1.0 - fog);
    fragColor = c;
}
)";

const char* const kPostVertex = R"(#version 300 es
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vUV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kPostFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
uniform sampler2D uScene;
uniform float uGrade;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uLift;
uniform vec3 uGain;
uniform float uVignette;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUV).rgb;
    if (uGrade > 0.5) {
        c *= uExposure;
        c = (c - 0.5) * uContrast + 0.5;
        float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
        c = mix(vec3(luma), c, uSaturation);
        c = c * uGain + uLift * (1.0 - c);
        vec2 q = vUV - 0.5;
        c *= 1.0 - uVignette * smoothstep(0.2, 0.75, dot(q, q) * 2.0);
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

#undef VORIN_COMMON

}  // namespace vorin::shaders
