/*
 * Update recomputes the projector's shape from width and length each frame, so changes to them or
 * to the far clip plane take effect at the next one. Both failure paths share reported_, which is
 * not cleared here, so at most one message is logged.
 */
#include "game/diagnostics/ProjectorSetup.h"

#include <cmath>

#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/render/Projector.h"

namespace dravenna {
using namespace vorin;

void ProjectorSetup::Update() {
    Projector* projector = GetComponent<Projector>();
    if (!projector) {
        if (!reported_) Log::Error("Projector component not found!");
        reported_ = true;
        return;
    }
    // A zero or non-finite size would hand the renderer an infinite or NaN frustum.
    if (!(std::isfinite(width) && std::isfinite(length) && width > 0 && length > 0 &&
          std::isfinite(projector->farClipPlane) && projector->farClipPlane > 0)) {
        if (!reported_)
            Log::Warning("ProjectorSetup: width " + std::to_string(width) + ", length " + std::to_string(length) +
                         " and far clip " + std::to_string(projector->farClipPlane) +
                         " do not make a projector; it is left as it is.");
        reported_ = true;
        return;
    }
    projector->aspectRatio = length / width;
    // Half the width over the far distance is the tangent of half the angle, and 57.29578 turns
    // radians into degrees: width 5 at a far clip of 10 gives 2 * atan(0.25), about 28.1 degrees.
    projector->fieldOfView = 2.0f * std::atan((width * 0.5f) / projector->farClipPlane) * 57.29578f;
    if (projector->orthographic) projector->orthographicSize = width * 0.5f;
}

void ProjectorSetup::Reflect(TypeInfo& t) { VORIN_FIELDS(t, ProjectorSetup, width, length); }

}  // namespace dravenna
