/*
 * Builds the camera caption as a text inside a pill and keeps the pill's visibility tied to the
 * text's, checked late in each frame so that a change made during Update shows in the same frame.
 */
#include "content/scenes/CameraLabel.h"

#include "game/driving/MainManager.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

void LabelBackdrop::LateUpdate() {
    Image* pill = backdrop;
    if (!pill) return;
    const bool shown = label && label->enabled();
    // Switches the image component and not the object. This component and the label both live
    // under that object, so deactivating it would stop the check that brings the pill back.
    if (pill->enabled() != shown) pill->SetEnabled(shown);
}

void BuildCameraLabel(Transform* hud, MainManager& m) {
    // Below the drift panel, the earnings pop-up and the first drive's hint, wide enough for the
    // longest Turkish label.
    Image* pill = UiBuilder::CreatePanel(hud, "Camera Label", {{0.5f, 1}, {0, -440}, {620, 64}}, 22);
    // Neither the pill nor its text takes touches, so a drag or tap there reaches what lies
    // beneath.
    pill->raycastTarget = false;
    Text* text = UiBuilder::CreateText(pill->transform(), "Camera Text", "Normal Camera", 36, Color::white(),
                                       TextAnchor::MiddleCenter, {{0.5f, 0.5f}, {}, {600, 56}});
    text->fontStyle = FontStyle::Bold;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    auto* backdrop = pill->gameObject()->AddComponent<LabelBackdrop>();
    backdrop->label = text;
    backdrop->backdrop = pill;
    m.cameraText = text;
}

}  // namespace dravenna
