#pragma once
// A panel drawn behind a label, shown exactly while the label is: its object active and the text
// enabled. The label's owner can then hide or disable the label alone.
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Text.h"

namespace dravenna {

class BackingPanel final : public vorin::Component {
    VORIN_COMPONENT(BackingPanel)
public:
    vorin::Ref<vorin::GameObject> panel;
    vorin::Ref<vorin::Text> label;

    void LateUpdate() override {
        vorin::GameObject* p = panel;
        if (!p) return;
        const vorin::Text* t = label;
        const bool shown = t && t->gameObject()->activeSelf() && t->enabled();
        if (p->activeSelf() != shown) p->SetActive(shown);
    }
};

}  // namespace dravenna
