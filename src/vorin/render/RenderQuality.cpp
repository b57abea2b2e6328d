/*
 * Builds a level's row by starting from the header's defaults and overwriting only what differs. A
 * field that a case leaves out therefore keeps its default, and changing a default also changes
 * those levels.
 */
#include "vorin/render/RenderQuality.h"

#include "vorin/platform/Application.h"

namespace vorin {

RenderQuality RenderQuality::ForLevel(int level) {
    RenderQuality q;
    // Clamps to 0..kLevels - 1, so -3 gives row 0 and 7 gives row 3. After that, only level 3 can
    // reach the default case.
    switch (level <= 0 ? 0 : level >= kLevels ? kLevels - 1 : level) {
        case 0:
            q.shadowTaps = 1;
            q.shadowMapSize = 1024;
            q.shadowDistance = 40.0f;
            q.skyReflection = false;
            q.maxLights = 2;
            q.edgeSmoothing = false;
            q.vertexLitMaxVertices = 96;
            q.faceLighting = true;
            q.particleBudget = 0.35f;
            q.textureFilter = 0;
            q.smallObjectDistance = 120.0f;
            break;
        case 1:
            q.shadowMapSize = 1024;
            q.shadowDistance = 55.0f;
            q.maxLights = 4;
            q.vertexLitMaxVertices = 48;
            q.particleBudget = 0.6f;
            q.smallObjectDistance = 200.0f;
            break;
        case 2: break;  // the defaults above (the first-run level)
        default:
            q.shadowMapSize = 2048;
            q.maxMultisample = 8;
            q.shadowDistance = 120.0f;
            q.textureFilter = 2;
            q.smallObjectDistance = 0.0f;
            break;
    }
    return q;
}

RenderQuality RenderQuality::Current() { return ForLevel(QualitySettings::GetQualityLevel()); }

}  // namespace vorin
