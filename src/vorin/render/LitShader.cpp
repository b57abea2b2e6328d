/*
 * Assembles the GLSL of the lit program from a few text blocks and feeds it a material's values.
 * Header turns a LitVariant into defines, and VertexSource and FragmentSource join the blocks
 * behind it, placing the lighting block in just one of the two stages. Key packs the same choices
 * into an integer, normalised as Header does, so variants with equal defines get equal keys.
 * LitSurface is a comparable snapshot of a material, and SetLitSurface writes it to the uniforms,
 * with emission going out in two forms.
 */
#include "vorin/render/LitShader.h"

#include <algorithm>
#include <cmath>

#include "vorin/render/ColorGrading.h"
#include "vorin/render/Material.h"
#include "vorin/render/ShaderCommon.h"
#include "vorin/render/ShaderProgram.h"

namespace vorin {

namespace {

// Uniforms both stages read. Colours are sRGB as authored.
const char* const kShared = R"(
uniform vec3 uCameraPos;
uniform vec3 uSunDir;  // towards the sun
uniform vec4 uColor;
uniform vec4 uTint;
uniform vec3 uEmission;
)";

// The lighting model, in whichever stage lights. The light colours and ambient arrive linear.
const char* const kLighting = R"(
uniform vec3 uSunColor;   // linear, times intensity
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform float uMetallic;
uniform float uGloss;
#if MAX_LIGHTS > 0
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];    // xyz, range
uniform vec4 uLightColor[MAX_LIGHTS];  // linear rgb * intensity, type (1 point, 2 spot)
uniform vec4 uLightDir[MAX_LIGHTS];    // spot axis, cos of the half angle
#endif
uniform vec3 uEmissionLinear;  // uEmission in linear light
#if WEATHER
uniform vec4 uSnow;  // sRGB colour of lying snow, share of an upward face it covers
uniform float uWet;  // 0..1 rain on upward faces
#endif

// Light on a surface split by what the sun's shadow takes away: `open` stays in shadow (sky,
// lamps, emission, part of the sky's reflection), `sunlit` is scaled by the shadow term.
struct Lighting { vec3 open; vec3 sunlit; };

Lighting Light(vec3 albedo, vec3 world, vec3 n) {
    vec3 v = normalize(uCameraPos - world);
    float up = n.y;
    vec3 hemi = up >= 0.0 ? mix(uAmbEquator, uAmbSky, up) : mix(uAmbEquator, uAmbGround, -up);
    float metal = clamp(uMetallic, 0.0, 1.0);
    float gloss = clamp(uGloss, 0.0, 1.0);
#if WEATHER
    // Weather lies on what faces the sky: snow in soft drifts, rain as a darker, glossier film.
    float facing = smoothstep(0.35, 0.85, up);
    if (uSnow.a > 0.0) {
        float drifts = 0.75 + 0.25 * sin(world.x * 0.37 + sin(world.z * 0.21) * 2.0) * sin(world.z * 0.29);
        albedo = mix(albedo, ToLinear(uSnow.rgb), clamp(uSnow.a * facing * drifts, 0.0, 1.0));
    }
    if (uWet > 0.0) {
        float wet = uWet * facing;
        albedo *= 1.0 - 0.3 * wet;
        gloss = max(gloss, 0.75 * wet);
    }
#endif
    vec3 diffuseAlbedo = albedo * (1.0 - metal * 0.85);
    vec3 specularColor = mix(vec3(0.04), albedo, metal);
    float ndl = max(dot(n, uSunDir), 0.0);
    Lighting L;
    L.open = diffuseAlbedo * hemi + uEmissionLinear;
    L.sunlit = diffuseAlbedo * uSunColor * ndl;
    float power = exp2(gloss * 10.0 + 1.0);
    vec3 h = normalize(uSunDir + v);
    float specular = pow(max(dot(n, h), 0.0), power) * (power + 8.0) / 25.0;
    float ndv = max(dot(n, v), 0.0);
    vec3 fresnel = specularColor + (1.0 - specularColor) * pow(1.0 - ndv, 5.0) * gloss;
    L.sunlit += fresnel * uSunColor * specular * ndl * gloss;
#if SKY_REFLECTION
    // Glossy surfaces mirror the sky (paint, glass); shadowed ones a little less.
    vec3 env = ToLinear(SkyColor(reflect(-v, n))) * fresnel * gloss * (0.35 + 0.65 * metal);
    L.open += env * 0.55;
    L.sunlit += env * 0.45;
#endif
#if MAX_LIGHTS > 0
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= uLightCount) break;
        vec3 d = uLightPos[i].xyz - world;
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
        L.open += (diffuseAlbedo * nl + specularColor * sl * nl) * uLightColor[i].rgb * att;
    }
#endif
    return L;
}
)";

// Vertex stage. Its outputs depend on the same defines as the inputs of kFragmentBody, so the two
// lists must change together. Attribute locations 0 to 3 are those Mesh::Upload fills. The shadow
// lookup point is pushed along the normal by uShadowBias times 0.5 when the sun is square to the
// face (slope 0) and times 2 when it grazes it (slope 1). With flat normals the push is projected
// with w = 0, which leaves out the matrix's translation, so adding it to vShadow counts that once.
// PER_VERTEX leaves its light at zero for unlit surfaces; PER_FACE has no such test.
const char* const kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowBias;  // metres along the normal
uniform vec4 uMainST;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
#if PER_VERTEX
uniform float uLit;
out vec3 vOpen;
out vec3 vSunlit;
#elif FLAT_NORMALS
// Read from each triangle's last corner (corners are shared with the neighbouring faces).
flat out vec4 vShadowOffset;
#if PER_FACE
flat out vec3 vOpen;
flat out vec4 vSunlit;  // rgb: sun light, a: the surface's alpha
#else
flat out vec3 vNormal;
#endif
#else
out vec3 vNormal;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(uNormalMatrix) * aNormal);
    vWorld = world.xyz;
    vUV = aUV * uMainST.xy + uMainST.zw;
    vColor = aColor;
    // Offset along the normal, more at grazing sun angles, so lit faces do not shadow themselves.
    float slope = 1.0 - abs(dot(n, uSunDir));
#if FLAT_NORMALS
    // The offset is the face's: only its last corner knows it, so it travels apart and the
    // pixel adds it (the projection is linear, so the sum is the offset point's coordinate).
    vShadow = uLightViewProj * world;
    vShadowOffset = uLightViewProj * vec4(n * uShadowBias * (0.5 + 1.5 * slope), 0.0);
#else
    vShadow = uLightViewProj * vec4(world.xyz + n * uShadowBias * (0.5 + 1.5 * slope), 1.0);
#endif
    gl_Position = uViewProj * world;
#if PER_VERTEX
    vOpen = vec3(0.0);
    vSunlit = vec3(0.0);
    if (uLit > 0.5) {
        // Light for the surface colour without its texture; the pixel multiplies the texture in.
        // Faces are lit from their front, as the camera sees all but double-sided ones.
        if (dot(n, uCameraPos - world.xyz) < 0.0) n = -n;
        Lighting L = Light(ToLinear((uColor * aColor * uTint).rgb), world.xyz, n);
        vOpen = L.open;
        vSunlit = L.sunlit;
    }
#elif PER_FACE
    // The face's light from its last corner: on a flat face the sun's diffuse light and the sky's
    // are the same at every pixel, so only the highlight's shape is lost (lit surfaces only).
    if (dot(n, uCameraPos - world.xyz) < 0.0) n = -n;
    vec4 surface = uColor * aColor * uTint;
    Lighting L = Light(ToLinear(surface.rgb), world.xyz, n);
    vOpen = L.open;
    vSunlit = vec4(L.sunlit, surface.a);
#else
    vNormal = n;
#endif
}
)";

// Fragment stage. A lit colour is tone mapped and converted for display, then fogged, then graded;
// alpha bypasses all of that. Shadow scales only the sunlit part and returns 1 for full sun, also
// outside the map. With strength 0.9 and a lookup of 0.5 it gives 1 - 0.9 * 0.5 = 0.55, and
// halfway through the fade 0.775. Tonemap sends 1.0 to 0.8 + 0.2 * (1 - exp(-1)), about 0.93, and
// approaches 1 for brighter light. PER_FACE does not consult uLit, so only lit surfaces may use
// it.
const char* const kFragmentBody = R"(
precision highp sampler2DShadow;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
#if PER_VERTEX
in vec3 vOpen;
in vec3 vSunlit;
#elif FLAT_NORMALS
flat in vec4 vShadowOffset;
#if PER_FACE
flat in vec3 vOpen;
flat in vec4 vSunlit;
// The shadow-map coordinate from the pixel's place: one interpolated input less to set up for
// every triangle, for a few multiplications per pixel.
uniform mat4 uLightViewProj;
#else
flat in vec3 vNormal;
#endif
#else
in vec3 vNormal;
#endif
uniform float uShadowOn;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform float uShadowFadeStart;
uniform float uShadowFadeEnd;
uniform sampler2DShadow uShadowMap;
uniform float uLit;
uniform float uHasTex;
uniform float uReceiveShadows;
uniform sampler2D uMainTex;
out vec4 fragColor;

float Shadow(vec4 coord, float dist) {
#if !SHADOWS
    return 1.0;  // wholly beyond the shadow's reach, or not receiving it
#endif
    if (uShadowOn < 0.5 || uReceiveShadows < 0.5) return 1.0;
    vec3 p = coord.xyz / coord.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS >= 4
    // Four taps a texel off centre, each a hardware 2x2 compare: a soft edge about two texels wide.
    vec2 o = uShadowTexel;
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z)));
#else
    float lit = texture(uShadowMap, p);  // one hardware 2x2 compare
#endif
    float fade = clamp((dist - uShadowFadeStart) / max(uShadowFadeEnd - uShadowFadeStart, 0.01), 0.0, 1.0);
    return mix(1.0 - uShadowStrength * (1.0 - lit), 1.0, fade);
}

vec3 Tonemap(vec3 c) {
    // Linear up to 0.8, then a soft shoulder to 1: authored mid-tones keep their exact values.
    vec3 k = vec3(0.8);
    vec3 over = max(c - k, 0.0);
    return min(c, k) + (1.0 - k) * (1.0 - exp(-over / (1.0 - k)));
}

void main() {
#if TEXTURED
    vec4 tex = uHasTex > 0.5 ? texture(uMainTex, vUV) : vec4(1.0);
#else
    vec4 tex = vec4(1.0);
#endif
    float dist = distance(vWorld, uCameraPos);
#if PER_FACE
    vec4 shadowAt = uLightViewProj * vec4(vWorld, 1.0) + vShadowOffset;
    vec3 display = ToDisplay(Tonemap((vOpen + vSunlit.rgb * Shadow(shadowAt, dist)) * ToLinear(tex.rgb)));
    vec4 base = vec4(display, vSunlit.a * tex.a);
#else
    vec4 base = uColor * vColor * uTint * tex;
    vec3 display;
    if (uLit < 0.5) {
        // Unlit surfaces show their colour exactly (cards, screens, light lenses).
        display = min(base.rgb + uEmission, vec3(1.0));
    } else {
#if PER_VERTEX
        vec3 color = (vOpen + vSunlit * Shadow(vShadow, dist)) * ToLinear(tex.rgb);
#else
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        Lighting L = Light(ToLinear(base.rgb), vWorld, n);
#if FLAT_NORMALS
        vec3 color = L.open + L.sunlit * Shadow(vShadow + vShadowOffset, dist);
#else
        vec3 color = L.open + L.sunlit * Shadow(vShadow, dist);
#endif
#endif
        display = ToDisplay(Tonemap(color));
    }
#endif
    display = mix(display, uFogColor, FogAmount(dist));
#if GRADED == 2
    display = GradedLight(display);
#else
    display = GradedColor(display);
#endif
    fragColor = vec4(display, base.a);
}
)";

// Switches tested by a plain #if are defined in every variant, as a number, because GLSL ES
// rejects an undefined name there. Values are brought into range on the way: 2 or 3 shadow taps
// become 1, and 12 lights become 8. FOG_MODE alone stays undefined, when fogMode is negative.
std::string Header(const LitVariant& v) {
    // GLSL ES wants the version line before anything else, even a line break, and the raw text
    // blocks start with one, so this string has to lead the source.
    return "#version 300 es\n#define SHADOW_TAPS " + std::to_string(v.shadowTaps >= 4 ? 4 : 1) +
           "\n#define SKY_REFLECTION " + std::to_string(v.skyReflection ? 1 : 0) + "\n#define MAX_LIGHTS " +
           std::to_string(std::clamp(v.maxLights, 0, 8)) + "\n#define PER_VERTEX " +
           std::to_string(v.perVertex ? 1 : 0) + "\n#define FLAT_NORMALS " +
           std::to_string(v.flatNormals && !v.perVertex ? 1 : 0) + "\n#define PER_FACE " +
           std::to_string(v.FaceLit() ? 1 : 0) + "\n#define WEATHER " +
           std::to_string(v.weather ? 1 : 0) + "\n#define TEXTURED " + std::to_string(v.textured ? 1 : 0) +
           "\n#define SHADOWS " + std::to_string(v.shadows ? 1 : 0) + "\n#define GRADED " +
           std::to_string(std::clamp(v.grade, 0, 2)) + "\n" +
           (v.fogMode >= 0 ? "#define FOG_MODE " + std::to_string(std::min(v.fogMode, 3)) + "\n" : std::string());
}

}  // namespace

// Applies the same clamps and conditions as Header. perFace without flatNormals, for instance,
// changes neither the text nor the key. A new field that alters the source needs bits of its own
// here, or two different programs would share a key.
int LitVariant::Key() const {
    // The light count takes bits 3 to 6 (8 << 3 is 64), so the next flag is 128. Fog is shifted up
    // by one to make -1 a 0, fills bits 12 to 14, and grade starts at bit 15. The shadow bit is
    // inverted: it is set when shadows are off. A default variant gives 1 + 2 + 64 + 256 + 512 =
    // 835.
    return (shadowTaps >= 4 ? 1 : 0) | (skyReflection ? 2 : 0) | (perVertex ? 4 : 0) |
           (std::clamp(maxLights, 0, 8) << 3) | (flatNormals && !perVertex ? 128 : 0) |
           (weather ? 256 : 0) | (textured ? 512 : 0) | (FaceLit() ? 1024 : 0) | (shadows ? 0 : 2048) |
           ((std::clamp(fogMode, -1, 3) + 1) << 12) | (std::clamp(grade, 0, 2) << 15);
}

// Rounds up, so the compiled loop has room for the lights picked: 3 gives 4 and 5 gives 8. Above 8
// the answer stays 8, the most Header will compile.
int LitVariant::LightsFor(int lights) {
    if (lights <= 0) return 0;
    return lights <= 2 ? 2 : lights <= 4 ? 4 : 8;
}

// Both forms are set because uLit decides in the shader which one counts: unlit pixels add
// uEmission to the finished colour, lit ones get uEmissionLinear before tone mapping. The alpha of
// the colour is not used.
void SetLitEmission(ShaderProgram& p, Color e) {
    // A 2.2 power curve: 0.5 becomes about 0.22, and values above 1 stay above 1. Negative input
    // is cut to 0 first, since std::pow of a negative base with a fractional exponent is NaN.
    auto linear = [](float c) { return std::pow(std::max(c, 0.0f), 2.2f); };
    p.Set("uEmission", Vector3{e.r, e.g, e.b});
    p.Set("uEmissionLinear", Vector3{linear(e.r), linear(e.g), linear(e.b)});
}

// Keeps whether there is a main texture but not which one, so two materials with different
// textures can compare equal and the texture still has to be bound for each. Shadow receiving
// comes from the caller because the material has no such setting. Blend mode, double-sidedness and
// fog are not part of the snapshot either.
LitSurface::LitSurface(const Material& m, bool receive)
    : color(m.color), tint(m.tintColor), emission(m.emissionColor), metallic(m.metallic), gloss(m.glossiness),
      scale(m.mainTextureScale), offset(m.mainTextureOffset), lit(m.lit), receiveShadows(receive),
      textured(m.mainTexture != nullptr) {}

// Must cover whatever SetLitSurface sends: a field left out here would let a draw run on with the
// previous surface's value. The comparison is exact, with no tolerance, so a tiny difference costs
// only another round of uniform calls, and a NaN never matches.
bool LitSurface::operator==(const LitSurface& o) const {
    auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return same(color, o.color) && same(tint, o.tint) && same(emission, o.emission) && metallic == o.metallic &&
           gloss == o.gloss && scale.x == o.scale.x && scale.y == o.scale.y && offset.x == o.offset.x &&
           offset.y == o.offset.y && lit == o.lit && receiveShadows == o.receiveShadows && textured == o.textured;
}

// Writes the whole surface each time rather than the differences, so the result does not depend on
// what the program held before. It binds no texture.
void SetLitSurface(ShaderProgram& p, const LitSurface& s) {
    p.Set("uColor", s.color.r, s.color.g, s.color.b, s.color.a);
    p.Set("uTint", s.tint.r, s.tint.g, s.tint.b, s.tint.a);
    SetLitEmission(p, s.emission);
    p.Set("uMetallic", s.metallic);
    p.Set("uGloss", s.gloss);
    // Switches travel as floats, and the shaders compare them with 0.5.
    p.Set("uLit", s.lit ? 1.0f : 0.0f);
    p.Set("uReceiveShadows", s.receiveShadows ? 1.0f : 0.0f);
    // Scale goes in xy and offset in zw: with scale 2 and offset 0.25, a mesh coordinate of 0.5
    // becomes 1.25.
    p.Set("uMainST", s.scale.x, s.scale.y, s.offset.x, s.offset.y);
    // At 0 the pixel uses white in place of a texture sample, which leaves the colour as it is. A
    // variant compiled with textured off does so whatever this says.
    p.Set("uHasTex", s.textured ? 1.0f : 0.0f);
}

// The order matters, as GLSL needs a name declared before its use: kLighting reads uCameraPos and
// uSunDir from kShared, and kVertexBody calls Light.
std::string LitVariant::VertexSource() const {
    std::string s = Header(*this) + kShared;
    // The complement of the test in FragmentSource. The lighting block, with its uniforms, goes to
    // the stage that calls Light and is left out of the other. It calls ToLinear, so the common
    // block has to come before it.
    if (perVertex || FaceLit()) s += std::string(VORIN_SHADER_COMMON) + kLighting;
    return s + kVertexBody;
}

// The grading block joins this stage alone, since only the pixel's final colour is graded.
std::string LitVariant::FragmentSource() const {
    std::string s = Header(*this) + VORIN_SHADER_COMMON + VORIN_SCENE_GRADING + kShared;
    // When the vertex stage has done the lighting, the pixel needs only vOpen and vSunlit, so the
    // model is not compiled a second time.
    if (!perVertex && !FaceLit()) s += kLighting;
    return s + kFragmentBody;
}

}  // namespace vorin
