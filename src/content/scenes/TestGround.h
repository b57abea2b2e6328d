#pragma once
// "TestGround": a sunny lot to drive the starter car with the keyboard: flat asphalt, a grass
// patch, a slope and a ramp. Also the headless handling measurements' track.
namespace vorin {
class GameObject;
}

namespace dravenna {

inline constexpr const char* kTestGroundScene = "TestGround";

void RegisterTestGround();
// Builds the ground pieces, the sun and the sky (no car, no manager, no camera); tests and
// benchmarks share it.
void BuildTestGroundTrack();

}  // namespace dravenna
