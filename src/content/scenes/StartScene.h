#pragma once
namespace dravenna {
// The boot scene "Start" and the loader's "LoadingLevel" template.
void RegisterStartScene();
void RegisterLoadingLevel();
}  // namespace dravenna
