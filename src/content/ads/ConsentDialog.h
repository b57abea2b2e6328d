#pragma once
// The consent form and the privacy-options form of our consent SDK, drawn as an in-game dialog
// above everything else. It mirrors the form the consent SDK has open; its buttons give the
// SDK the player's answer.
#include "game/core/TextTable.h"
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Text.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class ConsentDialog final : public vorin::Component {
    VORIN_COMPONENT(ConsentDialog)
public:
    vorin::Ref<vorin::GameObject> dialog, consentPage, optionsPage;
    vorin::Ref<vorin::Text> title, switchLabel;
    TextTable texts;

    static ConsentDialog* Create();
    void LateUpdate() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    int language_ = -1;
};

}  // namespace dravenna
