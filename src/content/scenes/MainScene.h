#pragma once
// "Main": the driving scene. The town, the chosen car from the catalogue, the scene manager with
// its HUD and the on-screen controls of the four schemes, and the vehicle cameras.
namespace dravenna {

inline constexpr const char* kMainScene = "Main";

void RegisterMainScene();

}  // namespace dravenna
