#pragma once
// The lit surface program in its variants. What changes between quality levels is compiled in
// rather than branched on: a software rasteriser pays for every instruction of a branch it cannot
// prove unused, so each level gets a program with only what it draws.
#include <string>

#include "vorin/core/Color.h"
#include "vorin/core/Vector.h"

namespace vorin {

class Material;
class ShaderProgram;

struct LitVariant {
    int shadowTaps = 4;         // 1 or 4 filtered shadow-map lookups per pixel
    bool skyReflection = true;  // glossy surfaces mirror the sky
    // Point and spot lights (0..8). A software rasteriser runs the lights' loop to its compiled
    // length at every pixel whatever the count in view, so the renderer compiles only as many as
    // it picked (LightsFor): by day, when no lamp is near, the loop is left out.
    int maxLights = 8;
    bool perVertex = false;     // light at the vertices; the pixel adds texture, shadow and fog
    bool flatNormals = false;   // per pixel, the normal read from each triangle's last corner
                                // (meshes uploaded with shared corners, Mesh::flatOnGpu)
    bool weather = true;        // lying snow and rain (off: clear weather draws without them)
    bool textured = true;       // samples the main texture (off: for materials that have none)
    bool perFace = false;       // with flatNormals: lit once per face at its last corner; the pixel
                                // adds texture, shadow and fog (lit surfaces only, see FaceLit)
    bool shadows = true;        // looks up the sun's shadow (off: draws that cannot be in it)
    int fogMode = -1;           // the frame's fog as uFog.x (0 off, 1 linear, 2 exp, 3 exp2);
                                // -1: chosen at every pixel from uFog
    // Grades what it writes, for frames drawn without a post pass (ColorGrading.h): 0 not,
    // 1 as a colour, 2 as light added onto the picture (additive materials).
    int grade = 0;

    // Lit per face: flat normals without per-vertex lighting. Exact for the sun's diffuse light and
    // the sky's on a flat face; the sun's highlight is taken at the corner (faint on matte faces).
    // Lamps and snow drifts vary across a face, so the renderer draws those per pixel.
    bool FaceLit() const { return perFace && flatNormals && !perVertex; }
    int Key() const;  // distinct for every distinct variant
    // The light count to compile for `lights` picked: 0, or the next of 2, 4, 8 (a few programs
    // rather than one for every count, so lamps coming into view rarely build a new one).
    static int LightsFor(int lights);
    std::string VertexSource() const;
    std::string FragmentSource() const;
};

// Sets a lit program's emission: as authored for unlit surfaces (uEmission) and in linear light
// for the lighting (uEmissionLinear), converted once here rather than at every pixel.
void SetLitEmission(ShaderProgram& p, Color emission);

// What a lit draw sets from its material. A program keeps its uniforms between draws, so a run
// of draws with the same surface (a town area's finishes, a car's parts) can set them once: on a
// software rasteriser each uniform call costs set-up on the thread issuing the draws.
struct LitSurface {
    Color color, tint, emission;
    float metallic = 0, gloss = 0;
    Vector2 scale, offset;
    bool lit = true, receiveShadows = true, textured = false;

    LitSurface() = default;
    LitSurface(const Material& m, bool receive);
    bool operator==(const LitSurface& o) const;
};

// Gives a lit program the surface's uniforms (colour, tint, emission, finish, texture placement).
void SetLitSurface(ShaderProgram& p, const LitSurface& s);

}  // namespace vorin
