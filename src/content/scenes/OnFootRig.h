#pragma once
// The walking set-up of "Main": the rig the scene manager switches on when the player gets out
// (child 0 the first-person set-up, a body with its eyes; child 1 the third-person set-up with
// the body and its orbit camera), the character manager with the respawn point, the
// on-foot touch controls and the way back in, and the way out on the driving HUD.
#include "vorin/core/Transform.h"
#include "vorin/core/Vector.h"

namespace dravenna {

class MainManager;

// `ground` is a point on the road beside the car's spawn (the respawn point stands there).
void BuildOnFootRig(MainManager& manager, vorin::Transform* hud, vorin::Vector3 ground);
// A few light crates on the pavement beside the spawn, loose, for a walker to push about.
void BuildLooseCrates(vorin::Vector3 ground, float yawDegrees);

}  // namespace dravenna
