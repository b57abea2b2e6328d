#pragma once
// The colour correction of the last pass, as GLSL the post program splices in (Shaders.cpp).
// Our warm "golden hour" grade, in four steps:
//   1. exposure;
//   2. a filmic S-curve about mid grey (a smooth toe and shoulder; the contrast sets how much:
//      1 none, 1.25 and up the full curve);
//   3. saturation about the pixel's luminance;
//   4. split toning: the shadows take the lift's tint (cool), the highlights the gain's (warm),
//      blended by luminance, so skies and paint warm up while shade stays clean;
// then a soft vignette. The uniforms are RenderOptions' grading fields.
#define VORIN_COLOR_GRADING \
    "uniform float uExposure;\n" \
    "uniform float uContrast;\n" \
    "uniform float uSaturation;\n" \
    "uniform vec3 uLift;\n" \
    "uniform vec3 uGain;\n" \
    "uniform float uVignette;\n" \
    "\n" \
    "vec3 SCurve(vec3 x, float amount) {\n" \
    "    x = clamp(x, 0.0, 1.0);\n" \
    "    return mix(x, x * x * (3.0 - 2.0 * x), amount);\n" \
    "}\n" \
    "\n" \
    "float Vignette(vec2 uv) {\n" \
    "    vec2 q = uv - 0.5;\n" \
    "    return 1.0 - uVignette * smoothstep(0.2, 0.75, dot(q, q) * 2.0);\n" \
    "}\n" \
    "\n" \
    "vec3 ColorGrade(vec3 c, vec2 uv) {\n" \
    "    c *= uExposure;\n" \
    "    c = SCurve(c, clamp((uContrast - 1.0) * 4.0, 0.0, 1.0));\n" \
    "    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));\n" \
    "    c = mix(vec3(luma), c, uSaturation);\n" \
    "    float highlight = smoothstep(0.2, 0.85, luma);\n" \
    "    c = c * mix(vec3(1.0), uGain, highlight) + uLift * (1.0 - highlight);\n" \
    "    return c * Vignette(uv);\n" \
    "}\n"

// The same grade where each surface writes its pixel, for a frame drawn straight into the window
// without a post pass (Renderer: when that pass would only grade). A program built with GRADED 1
// calls GradedColor on what it writes. Light added onto the picture (additive blending) goes
// through GradedLight: the grade's proportional steps only (exposure, saturation, vignette), so a
// glow that adds nothing still adds nothing (the lift would tint it). Blended surfaces mix graded
// colours rather than grading the mix: the curve and the toning are gentle, so the two differ by
// a few levels on smoke and glass. Built with GRADED 0 both return their colour.
#define VORIN_SCENE_GRADING \
    "#if GRADED\n" \
    VORIN_COLOR_GRADING \
    "uniform vec2 uWindowTexel;  // 1 / the window's size: the vignette's place\n" \
    "vec3 GradedColor(vec3 c) {\n" \
    "    return clamp(ColorGrade(clamp(c, 0.0, 1.0), gl_FragCoord.xy * uWindowTexel), 0.0, 1.0);\n" \
    "}\n" \
    "vec3 GradedLight(vec3 c) {\n" \
    "    c *= uExposure;\n" \
    "    c = mix(vec3(dot(c, vec3(0.2126, 0.7152, 0.0722))), c, uSaturation);\n" \
    "    return max(c * Vignette(gl_FragCoord.xy * uWindowTexel), 0.0);\n" \
    "}\n" \
    "#else\n" \
    "vec3 GradedColor(vec3 c) { return c; }\n" \
    "vec3 GradedLight(vec3 c) { return c; }\n" \
    "#endif\n"
