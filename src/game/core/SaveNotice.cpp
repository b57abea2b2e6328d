/*
 * Shows a warning strip whenever the player store reports that it is not saving. Create builds the
 * canvas, strip, text and component; after that Update asks the store and passes the answer to
 * Show, which touches the text or the panel just when something has changed. The component sits on
 * the canvas root, not on the strip, so hiding the strip does not switch off the object that has
 * to show it again.
 */
#include "game/core/SaveNotice.h"

#include "game/core/DatabaseKeys.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

SaveNotice* SaveNotice::Create() {
    // Above every scene's own canvases, the loading screen's included.
    Canvas* canvas = UiBuilder::CreateCanvas("Save Notice", 32000);
    GameObject* root = canvas->gameObject();
    // Below the scenes' top rows of panels and buttons, so it covers none of them.
    Image* strip = UiBuilder::CreatePanel(root->transform(), "Panel", {{0.5f, 1.0f}, {0, -215}, {1320, 80}}, 12,
                                          Color(0.45f, 0.05f, 0.05f, 0.92f));
    strip->raycastTarget = false;  // the game under it stays usable
    Text* text = UiBuilder::CreateText(strip->transform(), "Text", "", 26, Color(1, 1, 1, 1), TextAnchor::MiddleCenter,
                                       {{0.5f, 0.5f}, {0, 0}, {1280, 76}});
    text->raycastTarget = false;
    auto* notice = root->AddComponent<SaveNotice>();
    notice->panel = strip->gameObject();
    notice->label = text;
    DontDestroyOnLoad(root);
    // Starts hidden, and leaves it to Update to ask the store.
    notice->Show(false);
    return notice;
}

std::string SaveNotice::Message(int language) {
    if (language == 1)
        return "İLERLEMENİZ KAYDEDİLMİYOR: oyuncu veritabanına yazılamıyor. Diskteki kayıt değiştirilmiyor; "
               "veri klasörünü denetleyip oyunu yeniden başlatın.";
    return "YOUR PROGRESS IS NOT BEING SAVED: the player database cannot be written. The save on disk is left as it "
           "is; check the data folder and restart the game.";
}

void SaveNotice::Update() { Show(!PlayerPrefs::Store().Saving()); }

void SaveNotice::Show(bool on) {
    const int language = PlayerPrefs::GetInt(keys::Language) == 1 ? 1 : 0;
    // shownLanguage starts at -1, which matches neither 0 nor 1, so the first showing writes the
    // text. A language switched while the strip is up is picked up by the next Update; one
    // switched while it is hidden waits for the next showing.
    if (on && label && language != shownLanguage) {
        label->text = Message(language);
        shownLanguage = language;
    }
    if (panel && panel->activeSelf() != on) panel->SetActive(on);
    shown = on;
}

void SaveNotice::Reflect(TypeInfo& t) { VORIN_FIELD(t, SaveNotice, shown); }

}  // namespace dravenna
