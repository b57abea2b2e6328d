#pragma once
// Shows the scene manager's best drift on a HUD label in the best-drift format (00,000,000).
#include <string>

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

private:
    // The score last formatted and its text: formatting is the costly part, done again only when
    // the score moved (NaN never equals itself, so it is formatted every time, as before).
    float shownScore_ = 0.0f;
    std::string shown_;
};

}  // namespace dravenna
