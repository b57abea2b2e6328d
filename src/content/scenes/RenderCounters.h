#pragma once
// What the last frame cost the renderer, readable by the automation runner and the inspector
// (draw calls, triangles and shadow casters of the driving scene at its current settings).
#include "vorin/core/Component.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class RenderCounters final : public vorin::Component {
    VORIN_COMPONENT(RenderCounters)
public:
    int drawCalls() const;
    int triangles() const;
    int shadowCasters() const;
    int visibleRenderers() const;
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
