/*
 * Assembles the slide throttle from a track panel, a bar and three marks, then adds the
 * SlideThrottle component to the track and hands it the bar to scale. The bar and marks ignore
 * raycasts, so a finger anywhere on the widget reaches the track.
 */
#include "content/ui/SlideThrottleWidget.h"

#include "game/touch/SlideThrottle.h"
#include "vorin/core/Transform.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"

namespace dravenna {

using namespace vorin;

namespace {

constexpr float kInset = 10;  // canvas units between the track's edge and the bar

}  // namespace

GameObject* CreateSlideThrottle(Transform* canvas, const UiPlace& place, const std::string& name) {
    Image* track = UiBuilder::CreatePanel(canvas, name, place, 22);
    GameObject* go = track->gameObject();

    // The bar fills the track and is scaled from its bottom edge, so pivot there.
    Image* bar = UiBuilder::CreateImage(go->transform(), "Bar", UiColors::accent, {});
    bar->SetRounded(14);
    bar->raycastTarget = false;
    RectTransform* barRect = bar->GetComponent<RectTransform>();
    barRect->Stretch(kInset);
    barRect->pivot = {0.5f, 0.0f};
    // Starts empty. On the default 420-unit track the bar is 400 high at full scale, so a y scale
    // of 0.5 shows 200.
    bar->transform()->SetLocalScale({1, 0, 1});

    for (int mark = 1; mark <= 3; ++mark) {
        Image* tick = UiBuilder::CreateImage(go->transform(), "Mark", UiColors::track, {});
        tick->raycastTarget = false;
        RectTransform* r = tick->GetComponent<RectTransform>();
        const float at = mark * 0.25f;
        r->anchorMin = {0, at};
        r->anchorMax = {1, at};
        r->pivot = {0.5f, 0.5f};
        r->anchoredPosition = {0, 0};
        // The anchors span the track's width, so x is an amount to take off: 130 - 48 leaves a
        // mark 82 wide and 3 high.
        r->sizeDelta = {-2 * (kInset + 14), 3};
    }

    SlideThrottle* throttle = go->AddComponent<SlideThrottle>();
    throttle->throttleBar = barRect;
    return go;
}

}  // namespace dravenna
