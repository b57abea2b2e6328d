#pragma once
// On-screen buttons with the pressed look: they shrink to 0.95 while held (TouchScale bound to
// the button's pointer down and up).
//
//   Button* boost = CreateTouchButton(canvas->transform(), "Boost", "BOOST", {{1, 0}, {-300, 80}, {180, 120}});
#include <string>

#include "vorin/ui/UiBuilder.h"

namespace vorin {
class Button;
}

namespace dravenna {

class TouchScale;

// Binds a TouchScale on the button's object to its pointer-down and pointer-up events.
TouchScale* AddTouchScale(vorin::Button* button);

// A rounded accent button (UiBuilder's look) with the pressed scale.
vorin::Button* CreateTouchButton(vorin::Transform* parent, const std::string& name, const std::string& label,
                                 const vorin::UiPlace& place, vorin::Color color = vorin::UiColors::accent);

}  // namespace dravenna
