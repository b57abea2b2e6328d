/*
 * Drives the built widgets with simulated touches and checks their values, callbacks and visible
 * parts. Each test creates one widget on the shared canvas, runs a frame so that it has a screen
 * rectangle, and takes most pointer positions from such rectangles. A simulated pointer event is
 * handled in the next frame, so a Step has to follow it before the result is read.
 */
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "vorin/core/GameObject.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Dropdown.h"
#include "vorin/ui/EventSystem.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/Scrollbar.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Toggle.h"
#include "vorin/ui/UiBuilder.h"
#include "vorin/ui/VirtualJoystick.h"

using namespace vorin;
using vorin::testing::UiTest;

namespace {

class WidgetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::CreateCanvas("Canvas");
        UiBuilder::CreateEventSystem();
    }
    // A point at fraction t along a rectangle's width, on its middle line.
    static Vector2 Along(const RectTransform* r, float t) {
        // t is not clamped, so 2.0 gives a point one full width past the right edge.
        const Rect s = r->ScreenRect();
        return {s.x + s.width * t, s.center().y};
    }
    Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, SliderFollowsADrag) {
    Slider* s = UiBuilder::CreateSlider(canvas->transform(), "Volume", {{0.5f, 0.5f}, {}, {600, 60}}, 0, 10, 0);
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    Step();
    // The handle's parent is the stretch it travels along, so a fraction of this width is the same
    // fraction of the 0 to 10 range.
    const RectTransform* area = s->handleRect->parentRect();
    Input::SimulatePointer(0, Along(area, 0.25f), TouchPhase::Began);
    Step();
    EXPECT_NEAR(s->value(), 2.5f, 1e-3f);  // pressing the track jumps there
    Input::SimulatePointer(0, Along(area, 0.75f), TouchPhase::Moved);
    Step();
    EXPECT_NEAR(s->value(), 7.5f, 1e-3f);
    Input::SimulatePointer(0, Along(area, 2.0f), TouchPhase::Moved);  // past the end clamps
    Step();
    EXPECT_FLOAT_EQ(s->value(), 10.0f);
    Input::SimulatePointer(0, Along(area, 2.0f), TouchPhase::Ended);
    Step();
    // One call per change: 2.5, 7.5 and 10. The release at the same place adds none.
    EXPECT_EQ(changes.size(), 3u);
    // The handle sits at the value and the fill reaches it.
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin->x, 1.0f);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax->x, 1.0f);

    s->SetWholeNumbers(true);
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3.0f);
    // The value 3 is below the new minimum, so it rises to 5, and (5 - 5) / (10 - 5) = 0.
    s->SetMinValue(5);  // a new range re-clamps
    EXPECT_FLOAT_EQ(s->value(), 5.0f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.0f);
}

TEST_F(WidgetTest, ToggleFlipsOnTap) {
    Toggle* t = UiBuilder::CreateToggle(canvas->transform(), "Shadows", "Gölgeler", {{0.5f, 0.5f}, {}, {400, 60}}, true);
    bool last = true;
    t->onValueChanged.AddListener([&](bool on) { last = on; });
    Step();
    Tap(CenterOf(t));
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(last);
    EXPECT_FALSE(t->graphic->enabled());
    Tap(CenterOf(t));
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->graphic->enabled());
}

TEST_F(WidgetTest, DropdownOpensAListAndPicksAnOption) {
    Dropdown* d = UiBuilder::CreateDropdown(canvas->transform(), "Graphics", {"Low", "Medium", "High"},
                                            {{0.5f, 0.5f}, {0, 200}, {400, 70}});
    int picked = -1;
    d->onValueChanged.AddListener([&](int v) { picked = v; });
    Step();
    EXPECT_EQ(d->captionText->text, "Low");
    Tap(CenterOf(d));
    ASSERT_TRUE(d->IsExpanded());
    // Items are numbered from 0, so this is the third option, High.
    GameObject* item = GameObject::Find("Canvas/Graphics/Dropdown List/Item 2");
    ASSERT_NE(item, nullptr);
    // The list has just been created and needs a frame of layout before its item's centre is read.
    Step();
    Tap(CenterOf(item->transform()));
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(d->captionText->text, "High");
    EXPECT_FALSE(d->IsExpanded());

    // A tap outside the open list closes it and keeps the value.
    Tap(CenterOf(d));
    ASSERT_TRUE(d->IsExpanded());
    Tap({50, 50});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 2);
    // The list object is looked up one frame after closing, apart from the expanded flag, which
    // must drop at once.
    Step();
    EXPECT_EQ(GameObject::Find("Canvas/Graphics/Dropdown List"), nullptr);

    d->SetValue(7);  // out of range clamps to the last option
    EXPECT_EQ(d->value(), 2);
    d->options[0].text = "Düşük";
    d->SetValue(0);
    EXPECT_EQ(d->captionText->text, "Düşük");
}

TEST_F(WidgetTest, ScrollbarLeverFollowsTheFinger) {
    Scrollbar* lever = UiBuilder::CreateScrollbar(canvas->transform(), "Gear", {{0.5f, 0.5f}, {}, {80, 400}},
                                                  UiDirection::BottomToTop, 0.25f);
    Step();
    const Rect track = lever->handleRect->parentRect()->ScreenRect();
    // Pressing the track near the top moves the handle up there.
    Input::SimulatePointer(0, {track.center().x, track.yMax() - 2}, TouchPhase::Began);
    Step();
    // The handle's centre can come no nearer to either end than half its length. On a track of 400
    // with a handle of 100 it moves between 50 and 350, so a press at 398 clamps to 1, and the
    // middle gives (200 - 50) / 300 = 0.5.
    EXPECT_FLOAT_EQ(lever->value(), 1.0f);
    // Dragging to the middle puts the handle's centre there.
    Input::SimulatePointer(0, track.center(), TouchPhase::Moved);
    Step();
    EXPECT_NEAR(lever->value(), 0.5f, 1e-3f);
    Input::SimulatePointer(0, track.center(), TouchPhase::Ended);
    Step();
    const Rect handle = lever->handleRect->ScreenRect();
    EXPECT_NEAR(handle.center().y, track.center().y, 0.5f);
    EXPECT_NEAR(handle.height, track.height * 0.25f, 0.5f);
}

TEST_F(WidgetTest, JoystickPublishesVirtualAxes) {
    VirtualJoystick* j = UiBuilder::CreateJoystick(canvas->transform(), "Stick", {{0, 0}, {200, 200}, {200, 200}});
    Step();
    const Vector2 c = CenterOf(j);
    Input::SimulatePointer(0, c, TouchPhase::Began);
    Step();
    // The offset is 0.5 and 1.0 of the 100 unit radius, with length sqrt(1.25) = 1.118, so it is
    // cut back to length 1: about 0.447 and 0.894.
    Input::SimulatePointer(0, c + Vector2(50, 100), TouchPhase::Moved);  // up to the rim
    Step();
    EXPECT_NEAR(Input::GetVirtualAxis("Horizontal"), 0.5f / std::sqrt(1.25f), 1e-3f);
    // GetAxis, not just GetVirtualAxis, has to report the stick.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f / std::sqrt(1.25f), 1e-3f);
    Input::SimulatePointer(0, c, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::GetVirtualAxis("Vertical"), 0.0f);
    EXPECT_EQ(j->handle->anchoredPosition, Vector2::zero());
}

}  // namespace
