/*
 * Keeps two sets of counters: one being filled, and the copy that EndFrame takes for readers.
 */
#include "vorin/render/RenderStats.h"

namespace vorin {

namespace {
RenderStats gLast, gCurrent;
}

const RenderStats& RenderStats::LastFrame() { return gLast; }
RenderStats& RenderStats::Current() { return gCurrent; }
void RenderStats::BeginFrame() { gCurrent = RenderStats{}; }
void RenderStats::EndFrame() { gLast = gCurrent; }

}  // namespace vorin
