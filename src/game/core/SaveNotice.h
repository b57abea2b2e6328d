#pragma once
// A strip across the top of the screen, over every scene, shown while the player's progress is
// not reaching the disk: the player database could not be opened (a folder in its place, no
// permission) or its commits keep failing (disk full). Without it a session that saves nothing
// looks exactly like one that does. It hides again as soon as saving works.
#include <string>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Text.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class SaveNotice : public vorin::Component {
    VORIN_COMPONENT(SaveNotice)
public:
    // Builds the notice on its own canvas that lives across scene changes.
    static SaveNotice* Create();
    // The notice's text in the player's language (0 English, 1 Turkish).
    static std::string Message(int language);

    void Update() override;
    static void Reflect(vorin::TypeInfo& t);

    bool shown = false;  // the strip is on screen

private:
    void Show(bool on);
    vorin::Ref<vorin::GameObject> panel;
    vorin::Ref<vorin::Text> label;
    int shownLanguage = -1;
};

}  // namespace dravenna
