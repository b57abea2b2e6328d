/*
 * Chooses the line of key hints from the manager's state: one for walking, one for a car that
 * cannot be controlled yet, and nothing while mobileController is set. Label and panel are
 * switched together, then the text is picked by view and language, with English for any language
 * but Turkish, and last the panel is fitted to it.
 */
#include "content/scenes/KeyboardHint.h"

#include "game/characters/CharacterManager.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/ui/RectTransform.h"

namespace dravenna {

namespace {
constexpr float kPadding = 28.0f;  // canvas units each side of the line
}

void KeyboardHint::Update() {
    if (!label) return;
    MainManager* m = manager.get();
    const bool walking = m && m->isHuman;
    bool show = m && !m->mobileController && (walking || (m->vehicle && !m->vehicle->canControl));
    label->SetEnabled(show);
    if (panel) panel->SetEnabled(show);
    // The line shows only when there is a manager, so m is not null from here on.
    if (!show) return;
    const CharacterManager* walkers = m->characterManager.get();
    // First person needs its own line: crouch is on Left Ctrl instead of C, and looking with the
    // mouse is added.
    const bool ownEyes = walking && walkers && walkers->firstPersonMode;
    if (ownEyes)
        label->text = m->language == "Turkish"
                          ? "Yürü: W A S D  ·  Zıpla: Sol Shift  ·  Koş: Boşluk  ·  Çömel: Sol Ctrl  ·  Bak: sağ fare  ·  Görünüm: R  ·  Bin: G"
                          : "Walk: W A S D  ·  Jump: Left Shift  ·  Run: Space  ·  Crouch: Left Ctrl  ·  Look: right mouse  ·  View: R  ·  Get in: G";
    else if (walking)
        label->text = m->language == "Turkish"
                          ? "Yürü: W A S D  ·  Zıpla: Sol Shift  ·  Koş: Boşluk  ·  Çömel: C  ·  Görünüm: R  ·  Bin: G"
                          : "Walk: W A S D  ·  Jump: Left Shift  ·  Run: Space  ·  Crouch: C  ·  View: R  ·  Get in: G";
    else
        label->text = m->language == "Turkish"
                          ? "Motoru çalıştırmak için T  ·  Sür: W A S D  ·  El freni: Boşluk  ·  İn: G"
                          : "Press T to start the engine  ·  Drive: W A S D  ·  Handbrake: Space  ·  Get out: G";
    if (panel && sizedFor_ != label->text) {
        sizedFor_ = label->text;
        vorin::RectTransform* r = panel->rectTransform();
        if (r) r->sizeDelta = {label->preferredWidth() + 2.0f * kPadding, r->sizeDelta->y};
    }
}

}  // namespace dravenna
