#pragma once
// GLSL shared by the renderer's programs (after the #version line): sRGB conversions, the sky
// gradient and fog.

// Colours reach the shaders as authored (sRGB, like the palette); lighting runs in linear light and
// the result goes back to display values before fog, so the fog colour matches the sky exactly.
#define VORIN_SHADER_COMMON                                                                        \
    "precision highp float;\n"                                                                     \
    "vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }\n"                        \
    "vec3 ToDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }\n"                 \
    "uniform vec3 uSkyTop; uniform vec3 uSkyHorizon; uniform vec3 uSkyGround;\n"                   \
    "vec3 SkyColor(vec3 d) {\n"                                                                    \
    "  if (d.y >= 0.0) return mix(uSkyHorizon, uSkyTop, pow(clamp(d.y * 2.0, 0.0, 1.0), 0.55));\n"  \
    "  return mix(uSkyHorizon, uSkyGround, smoothstep(0.0, 0.12, -d.y));\n"                        \
    "}\n"                                                                                          \
    "uniform vec4 uFog; uniform vec3 uFogColor;\n" /* mode (0 off, 1 lin, 2 exp, 3 exp2), density, start, end */ \
    /* A program built for one fog mode defines FOG_MODE (as uFog.x): a software rasteriser runs */ \
    /* every branch of the mode test at every pixel. */                                            \
    "float FogAmount(float dist) {\n"                                                              \
    "#ifndef FOG_MODE\n"                                                                           \
    "  if (uFog.x < 0.5) return 0.0;\n"                                                            \
    "  if (uFog.x < 1.5) return clamp((dist - uFog.z) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);\n" \
    "  float k = uFog.y * dist;\n"                                                                 \
    "  if (uFog.x < 2.5) return 1.0 - exp(-k);\n"                                                  \
    "  return 1.0 - exp(-k * k);\n"                                                                \
    "#elif FOG_MODE == 0\n"                                                                        \
    "  return 0.0;\n"                                                                              \
    "#elif FOG_MODE == 1\n"                                                                        \
    "  return clamp((dist - uFog.z) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);\n"                   \
    "#elif FOG_MODE == 2\n"                                                                        \
    "  return 1.0 - exp(-uFog.y * dist);\n"                                                        \
    "#else\n"                                                                                      \
    "  float k = uFog.y * dist;\n"                                                                 \
    "  return 1.0 - exp(-k * k);\n"                                                                \
    "#endif\n"                                                                                     \
    "}\n"
