#pragma once
// "RenderSample": the renderer's show case — a sunlit ground with boxes and their shadows, an
// orbiting camera, a particle fountain, a live skidmark strip and an underbody neon decal.
namespace dravenna {

void RegisterRenderSample();
// Builds the scene's objects into the current scene (tests and benchmarks call it directly).
void BuildRenderSample();

}  // namespace dravenna
