/*
 * Passes on figures of the renderer's last frame: each getter asks RenderStats::LastFrame() anew,
 * so the component keeps no state of its own.
 */
#include "content/scenes/RenderCounters.h"

#include "vorin/core/TypeRegistry.h"
#include "vorin/render/RenderStats.h"

namespace dravenna {
using namespace vorin;

int RenderCounters::drawCalls() const { return RenderStats::LastFrame().drawCalls; }
int RenderCounters::triangles() const { return RenderStats::LastFrame().triangles; }
int RenderCounters::shadowCasters() const { return RenderStats::LastFrame().shadowCasters; }
int RenderCounters::visibleRenderers() const { return RenderStats::LastFrame().visibleRenderers; }

// Binds getters only. The quoted names are what readers look up, so keep them when renaming a
// method.
void RenderCounters::Reflect(TypeInfo& t) {
    t.Property("drawCalls", &RenderCounters::drawCalls);
    t.Property("triangles", &RenderCounters::triangles);
    t.Property("shadowCasters", &RenderCounters::shadowCasters);
    t.Property("visibleRenderers", &RenderCounters::visibleRenderers);
}

}  // namespace dravenna
