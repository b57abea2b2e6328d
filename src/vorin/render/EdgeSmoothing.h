#pragma once
// GLSL of the post pass's edge smoothing, the stand-in for multisampling where a software
// rasteriser cannot afford it (every extra sample is another depth test and colour write on the
// CPU). It runs once per window pixel on the finished, display-referred picture: an edge shows as
// a luma step between the four diagonal neighbours; the pixel is blended with samples taken along
// the edge (two near ones, or four when the wider span stays within the colours around it, so
// thin lines and corners keep their shape). Flat areas give a zero direction and stay as they are.
// When the scene is as large as the window (SCENE_AT_WINDOW_SIZE 1), each window pixel sits on
// one scene texel, so the centre and its neighbours are read as exact texels rather than filtered
// samples: the same values, and a software rasteriser skips the filtering of five of the nine
// lookups. The samples along the edge fall between texels and stay filtered.
// Needs `uniform sampler2D uScene;` declared before it.

#define VORIN_EDGE_SMOOTHING                                                                        \
    "uniform vec2 uSceneTexel;\n" /* one source pixel in texture coordinates */                     \
    "float EdgeLuma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }\n"                        \
    "vec3 SmoothedScene(vec2 uv) {\n"                                                               \
    "  vec2 t = uSceneTexel;\n"                                                                     \
    "#if SCENE_AT_WINDOW_SIZE\n"                                                                    \
    "  ivec2 p = ivec2(gl_FragCoord.xy), last = textureSize(uScene, 0) - 1;\n"                       \
    "  vec3 m = texelFetch(uScene, p, 0).rgb;\n"                                                    \
    /* Clamped to the picture as the filtered lookups are (clamp-to-edge). */                       \
    "  float nw = EdgeLuma(texelFetch(uScene, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb);\n"  \
    "  float ne = EdgeLuma(texelFetch(uScene, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb);\n"   \
    "  float sw = EdgeLuma(texelFetch(uScene, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb);\n" \
    "  float se = EdgeLuma(texelFetch(uScene, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb);\n"  \
    "#else\n"                                                                                       \
    "  vec3 m = texture(uScene, uv).rgb;\n"                                                         \
    "  float nw = EdgeLuma(texture(uScene, uv + vec2(-t.x, t.y)).rgb);\n"                           \
    "  float ne = EdgeLuma(texture(uScene, uv + vec2(t.x, t.y)).rgb);\n"                            \
    "  float sw = EdgeLuma(texture(uScene, uv - vec2(t.x, t.y)).rgb);\n"                            \
    "  float se = EdgeLuma(texture(uScene, uv + vec2(t.x, -t.y)).rgb);\n"                           \
    "#endif\n"                                                                                      \
    "  float lm = EdgeLuma(m);\n"                                                                   \
    "  float lo = min(lm, min(min(nw, ne), min(sw, se)));\n"                                        \
    "  float hi = max(lm, max(max(nw, ne), max(sw, se)));\n"                                        \
    /* Across a step from top to bottom the direction points along x, and so on. */                 \
    "  vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));\n"                            \
    "  float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);\n"                      \
    "  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * t;\n"                 \
    "  vec3 a = 0.5 * (texture(uScene, uv - dir / 6.0).rgb + texture(uScene, uv + dir / 6.0).rgb);\n" \
    "  vec3 b = 0.5 * a + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);\n" \
    "  float lb = EdgeLuma(b);\n"                                                                   \
    "  return (lb < lo || lb > hi) ? a : b;\n"                                                      \
    "}\n"
