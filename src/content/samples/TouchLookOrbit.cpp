#include "content/samples/TouchLookOrbit.h"

#include "content/samples/OrbitCamera.h"
#include "game/touch/TouchInputController.h"
#include "vorin/core/Mathf.h"

namespace dravenna {

using namespace vorin;

// The axes are this frame's movement already, so they are not multiplied by frame time here.
void TouchLookOrbit::Update() {
    TouchInputController* l = look.get();
    OrbitCamera* o = orbit.get();
    if (!l || !o) return;
    o->angle = Mathf::Repeat(o->angle - l->GetTouchAxis("Mouse X") * degreesPerAxis, 360.0f);
    o->height = Mathf::Clamp(o->height - l->GetTouchAxis("Mouse Y") * metresPerAxis, minHeight, maxHeight);
}

}  // namespace dravenna
