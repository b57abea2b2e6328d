/*
 * Gathers the values of whichever controls are set into one string and gives it to the label, a
 * missing control leaving out its line altogether.
 */
#include "content/samples/TouchReadout.h"

#include <string>

#include "game/touch/SlideThrottle.h"
#include "game/touch/SteeringWheel.h"
#include "game/touch/TouchInputController.h"
#include "vorin/core/NumberFormat.h"
#include "vorin/core/Transform.h"
#include "vorin/ui/Text.h"

namespace dravenna {

using namespace vorin;

void TouchReadout::LateUpdate() {
    Text* out = label.get();
    if (!out) return;
    std::string s;
    if (const SteeringWheel* w = wheel.get()) {
        s += FormatString("Wheel {0:F1}°", w->steeringWheelAngle);
        s += FormatString("   lock {0:0}°", w->steeringWheelMaximumsteerAngle);
        s += FormatString("   input {0:F3}", w->horizontal);
        // Both branches end the line, so the next control starts on a new one whether or not the
        // wheel is held.
        s += w->steeringWheelPressed ? "   held\n" : "\n";
    }
    if (const SlideThrottle* t = throttle.get()) s += FormatString("Throttle {0:F2}\n", t->currentThrottle);
    if (const TouchInputController* l = look.get()) {
        s += FormatString("Look x {0:F3}", l->TouchAxisX());
        s += FormatString("   y {0:F3}", l->TouchAxisY());
        s += l->isTouching ? "   dragging\n" : "\n";
    }
    if (const Transform* b = button.get()) s += FormatString("Button scale {0:F2}", b->localScale().x);
    // Assigned only on a change, so values that stay still leave the label untouched.
    if (out->text != s) out->text = s;
}

}  // namespace dravenna
