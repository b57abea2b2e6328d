#pragma once
// Registers every scene and template the game ships (what an editor's build list would hold).
namespace dravenna {

void RegisterAllContent();
// The scene a plain start opens.
const char* DefaultSceneName();

}  // namespace dravenna
