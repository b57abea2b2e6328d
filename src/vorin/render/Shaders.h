#pragma once
// GLSL ES 3.00 sources of the renderer's programs.
#include <string>

namespace vorin::shaders {

extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;  // the pixel programs' bodies: use SceneFragmentSource
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kProjectorVertex;
extern const char* const kProjectorFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;  // without its first lines: use PostFragmentSource
// The post pass's pixel program, with or without the edge smoothing.
// sceneAtWindowSize: the scene texture has the window's size (one texel per window pixel).
std::string PostFragmentSource(bool smoothEdges, bool sceneAtWindowSize = false);
// A scene pixel program (kSkyFragment, kSpriteFragment, kProjectorFragment) with the common GLSL;
// graded: it grades what it writes, for frames drawn without a post pass (ColorGrading.h).
std::string SceneFragmentSource(const char* body, bool graded);

}  // namespace vorin::shaders
