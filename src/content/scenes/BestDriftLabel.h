#pragma once
// Shows the scene manager's best drift on a HUD label in the best-drift format (00,000,000).
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Text.h"

namespace dravenna {

class MainManager;

class BestDriftLabel final : public vorin::Component {
    VORIN_COMPONENT(BestDriftLabel)
public:
    vorin::Ref<MainManager> manager;
    vorin::Ref<vorin::Text> label;

    void Update() override;
};

}  // namespace dravenna
