#pragma once
// Helpers for scene builders: UI objects with a RectTransform, and ready-made widgets in the
// game's look (dark translucent rounded panels, orange accent, DejaVu Sans) with their child
// objects named the usual way ("Label", "Background", "Checkmark", "Fill Area/Fill", "Handle").
//
//   Canvas* canvas = UiBuilder::CreateCanvas("HUD");
//   UiBuilder::CreateEventSystem();
//   Button* b = UiBuilder::CreateButton(canvas->transform(), "Pause", "PAUSE", {{1, 1}, {-120, -60}, {200, 80}});
//   b->onClick.AddListener([] { ... });
//   Text* money = UiBuilder::CreateText(canvas->transform(), "Money", "$0", 40, Color::white(),
//                                       TextAnchor::MiddleLeft, {{0, 1}, {220, -60}, {400, 60}});
#include <string>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Vector.h"
#include "vorin/ui/TextLayout.h"
#include "vorin/ui/UiDirection.h"

namespace vorin {

class Button;
class Canvas;
class Dropdown;
class EventSystem;
class Image;
class Scrollbar;
class Slider;
class Text;
class Toggle;
class VirtualJoystick;

// Where a widget goes: anchored at (and pivoting on) a point of its parent, offset, sized.
struct UiPlace {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{160, 60};
};

struct UiColors {
    static constexpr Color panel{0.0627f, 0.0784f, 0.102f, 0.8f};  // #10141A at 80 %
    static constexpr Color accent{1.0f, 0.541f, 0.122f, 1.0f};     // #FF8A1F
    static constexpr Color gain{0.239f, 0.863f, 0.518f, 1.0f};     // #3DDC84
    static constexpr Color refusal{1.0f, 0.298f, 0.298f, 1.0f};    // #FF4C4C
    static constexpr Color track{1.0f, 1.0f, 1.0f, 0.18f};
};

class UiBuilder {
public:
    static GameObject* CreateUiObject(const std::string& name, Transform* parent);
    // A root screen-overlay canvas scaled from 1920 x 1080.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
    // The scene's event system (returns the existing one if there is one).
    static EventSystem* CreateEventSystem();

    static Image* CreateImage(Transform* parent, const std::string& name, Color color, const UiPlace& place);
    static Image* CreatePanel(Transform* parent, const std::string& name, const UiPlace& place, float cornerRadius = 16,
                              Color color = UiColors::panel);
    static Text* CreateText(Transform* parent, const std::string& name, const std::string& text, int fontSize, Color color,
                            TextAnchor alignment, const UiPlace& place);
    // A rounded button with a centred bold label child "Label" that shrinks to fit.
    static Button* CreateButton(Transform* parent, const std::string& name, const std::string& label, const UiPlace& place,
                                Color color = UiColors::accent);
    // A box "Background" with a "Checkmark" and a "Label" to its right.
    static Toggle* CreateToggle(Transform* parent, const std::string& name, const std::string& label, const UiPlace& place,
                                bool isOn = true);
    // "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static Slider* CreateSlider(Transform* parent, const std::string& name, const UiPlace& place, float minValue = 0,
                                float maxValue = 1, float value = 0, UiDirection direction = UiDirection::LeftToRight);
    // "Sliding Area/Handle".
    static Scrollbar* CreateScrollbar(Transform* parent, const std::string& name, const UiPlace& place,
                                      UiDirection direction = UiDirection::BottomToTop, float size = 0.2f);
    // Caption child "Label" and an "Arrow"; the list opens below.
    static Dropdown* CreateDropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options,
                                    const UiPlace& place);
    // A round base with a "Handle" knob.
    static VirtualJoystick* CreateJoystick(Transform* parent, const std::string& name, const UiPlace& place);
};

}  // namespace vorin
