#pragma once
// What each quality level costs the renderer. The level itself is QualitySettings::level (the
// settings screen and --quality write it); the renderer reads it every frame and takes the
// matching row, so changing the level applies on the next frame.
namespace vorin {

struct RenderQuality {
    int shadowTaps = 4;              // 1 or 4 filtered lookups into the shadow map per pixel
    int shadowMapSize = 1536;        // texels per side
    float shadowDistance = 70.0f;    // metres from the camera that get shadows
    bool skyReflection = true;       // glossy surfaces mirror the sky gradient
    // Surfaces less glossy than this are drawn without the sky's mirror image: on the town's matte
    // finishes (gloss 0.08-0.12) it adds under one level, at the cost of a full sky lookup and
    // three pows at every pixel. Paint, glass, chrome and wet surfaces keep it (MirrorsSky).
    float skyReflectionMinGloss = 0.25f;
    int maxLights = 8;               // point and spot lights per camera
    // The most multisampling this level draws with; the player's choice applies up to it. A
    // software rasteriser pays for every sample in depth and colour traffic (2x doubled the
    // processor time of a frame), so only the top level draws real samples.
    int maxMultisample = 0;
    // When the player asked for multisampling and the level draws none, the post pass smooths
    // the picture's edges instead (one pass over the window's pixels).
    bool edgeSmoothing = true;
    // Meshes with at most this many vertices (boxes, boards, posts) are lit per vertex. Our faces
    // are flat, so the sun and sky light match per-pixel lighting; what is lost is the highlight's
    // shape and the sky reflection. On a software rasteriser the vertex stage runs on the one
    // thread that also bins the triangles while pixels are shaded on all cores, so per-vertex
    // lighting only pays where a mesh has few vertices: lighting the town's big merged meshes
    // per vertex made the main thread the frame's bottleneck.
    int vertexLitMaxVertices = 0;
    // Flat-shaded meshes uploaded with shared corners (the town, the cars) are lit once per face at
    // the vertex stage, and the pixel only adds texture, shadow and fog. The face's normal is one
    // for all its pixels, so sun and sky light are exactly the per-pixel result; the highlight is
    // taken at one corner. The vertex stage then carries the lighting model, which costs the
    // thread issuing the draws little next to what it saves on every shaded pixel.
    bool faceLighting = false;
    // Share of each particle system's maxParticles kept alive: rain, snow, smoke and sparks thin
    // out at the lower levels rather than costing the same blended overdraw.
    float particleBudget = 1.0f;
    // Texture filtering: 0 bilinear (nearest mip level), 1 trilinear, 2 trilinear with 4x
    // anisotropy where the GPU offers it. A software rasteriser pays many times over for
    // anisotropic lookups, so only the finest level asks for them.
    int textureFilter = 1;
    // Detail distance: meshes this small (bounding-sphere radius, m) are not drawn beyond
    // smallObjectDistance (m); 0 draws them out to the far plane. Posts, signs, bushes and kerb
    // pieces are what a far view has most of and shows least.
    float smallObjectRadius = 1.5f;
    float smallObjectDistance = 320.0f;

    static constexpr int kLevels = 4;  // 0 low .. 3 ultra
    // Whether a surface of this glossiness mirrors the sky at this level; rain on the ground
    // (wetness above 0) makes every upward face glossy, so then all do.
    bool MirrorsSky(float glossiness, float wetness) const {
        return skyReflection && (glossiness >= skyReflectionMinGloss || wetness > 0);
    }
    // The row for a quality level; out-of-range levels are clamped.
    static RenderQuality ForLevel(int level);
    // The row for the current QualitySettings level.
    static RenderQuality Current();
};

}  // namespace vorin
