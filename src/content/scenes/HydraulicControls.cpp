/*
 * Puts the hydraulics component on an object of its own and adds a row of five HUD buttons to work
 * it. A tap hands the button's direction to ApplyHydraulicAt on that component. The component is
 * made before the pad because each button's listener captures it, and the caller gets it back.
 */
#include "content/scenes/HydraulicControls.h"

#include <string>

#include "content/sounds/GameSounds.h"
#include "content/ui/TouchButton.h"
#include "game/driving/HydraulicAnalog.h"
#include "game/driving/MainManager.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/audio/SynthKit.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

const Color kPadButton{0.0627f, 0.0784f, 0.102f, 0.72f};

// Returns the label so that its text can be registered for translation, or null when the button
// has no child named Label. The listener looks the component up through the Ref on each tap, so a
// tap does nothing once the Ref yields null.
Text* PadButton(Transform* pad, const char* name, const char* label, Vector2 at, Color color, HydraulicAnalog* hydraulics,
               int direction, int fontSize = 40) {
    Button* b = CreateTouchButton(pad, name, label, {{0.5f, 0.5f}, at, {68, 68}}, color);
    Text* text = nullptr;
    if (Transform* t = b->transform()->Find("Label")) {
        text = t->gameObject()->GetComponent<Text>();
        text->resizeTextForBestFit = false;
        text->fontSize = fontSize;
    }
    Ref<HydraulicAnalog> target(hydraulics);
    b->onClick.AddListener([target, direction] {
        if (HydraulicAnalog* h = target.get()) h->ApplyHydraulicAt(direction);
    });
    return text;
}

}  // namespace

HydraulicAnalog* BuildHydraulics(Transform* hud, MainManager& m) {
    GameObject* go = GameObject::Create("Hydraulics");
    auto* hydraulics = go->AddComponent<HydraulicAnalog>();
    hydraulics->mainManager = &m;
    auto* pump = GameObject::Create("Pump", go->transform())->AddComponent<AudioSource>();
    pump->clip = GameSounds().hydraulicPump;
    pump->spatialBlend = 0;
    pump->playOnAwake = false;
    hydraulics->hydraulicSound = pump;

    // One row under the money panel, clear of the touch schemes' switches below it: left, front,
    // the whole car, rear, right.
    Image* pad = UiBuilder::CreatePanel(hud, "Hydraulics Pad", {{0, 0}, {40, 684}, {396, 124}}, 18, UiColors::panel);
    Text* title = UiBuilder::CreateText(pad->transform(), "Title", "HYDRAULICS", 22, Color::white(), TextAnchor::MiddleCenter,
                                        {{0.5f, 1}, {0, -4}, {380, 30}});
    m.texts.Add(title, "HYDRAULICS", "HİDROLİK");
    // Centres 76 apart with buttons 68 wide leave gaps of 8. The outer centres, at -152 and 152,
    // put the outer edges 186 from the middle, inside the panel's half width of 198.
    const float cell = 76.0f, y = -14.0f;
    PadButton(pad->transform(), "Left", "\xE2\x86\x90", {-2 * cell, y}, kPadButton, hydraulics, HydraulicAnalog::Left);
    PadButton(pad->transform(), "Front", "\xE2\x86\x91", {-cell, y}, kPadButton, hydraulics, HydraulicAnalog::Front);
    // Of the five labels only this one is a word, so it alone needs a translation and a smaller
    // font.
    if (Text* all = PadButton(pad->transform(), "Whole", "ALL", {0, y}, UiColors::accent, hydraulics, HydraulicAnalog::Center, 20))
        m.texts.Add(all, "ALL", "TÜMÜ");
    PadButton(pad->transform(), "Rear", "\xE2\x86\x93", {cell, y}, kPadButton, hydraulics, HydraulicAnalog::Rear);
    PadButton(pad->transform(), "Right", "\xE2\x86\x92", {2 * cell, y}, kPadButton, hydraulics, HydraulicAnalog::Right);
    return hydraulics;
}

}  // namespace dravenna
