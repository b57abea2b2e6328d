#include "content/ui/SteeringWheelWidget.h"

#include "content/ui/SteeringWheelTexture.h"
#include "game/touch/SteeringWheel.h"
#include "vorin/ui/EventTrigger.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {

using namespace vorin;

GameObject* CreateSteeringWheel(Transform* canvas, const SteeringWheelPlace& place, const std::string& name) {
    GameObject* go = UiBuilder::CreateUiObject(name, canvas);
    RectTransform* rect = go->GetComponent<RectTransform>();
    // Anchored to the bottom-left corner but pivoting on its own centre, so the angle turns the
    // picture about the wheel's middle and the pivot is the centre the finger circles.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = place.centre;
    rect->sizeDelta = {place.diameter, place.diameter};

    Image* picture = go->AddComponent<Image>();
    picture->sprite = SteeringWheelTexture(kSteeringWheelPixels);
    picture->color = Color::white();
    go->AddComponent<EventTrigger>();
    go->AddComponent<SteeringWheel>();
    return go;
}

}  // namespace dravenna
