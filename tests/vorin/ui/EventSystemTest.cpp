/*
 * Checks how simulated touches and mouse input become UI events: what a point hits, which button
 * is pressed or clicked, and which trigger entries fire in what order. The fixture gives each test
 * a canvas and an event system. Input is injected first and a Step then lets the frame handle it,
 * so the checks come after the Step. Points are in screen pixels, with (960, 540) as the middle of
 * the screen.
 */
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "vorin/core/GameObject.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/EventSystem.h"
#include "vorin/ui/EventTrigger.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/UiBuilder.h"
#include "vorin/ui/UiRaycast.h"

using namespace vorin;
using vorin::testing::UiTest;

namespace {

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::CreateCanvas("Canvas");
        events = UiBuilder::CreateEventSystem();
    }
    Canvas* canvas = nullptr;
    // The world owns the object. NoEventSystemNoPointerEvents destroys it and does not use this
    // pointer afterwards.
    EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, RaycastPicksTheTopmostGraphic) {
    Image* back = UiBuilder::CreateImage(canvas->transform(), "Back", Color::red(), {{0.5f, 0.5f}, {}, {400, 400}});
    Image* front = UiBuilder::CreateImage(canvas->transform(), "Front", Color::blue(), {{0.5f, 0.5f}, {}, {200, 200}});
    Canvas* overlay = UiBuilder::CreateCanvas("Overlay", 5);
    Image* top = UiBuilder::CreateImage(overlay->transform(), "Top", Color::green(), {{0.5f, 0.5f}, {150, 0}, {100, 100}});
    // No frame is stepped in this test, so the rectangles have to be laid out by hand before they
    // can be hit.
    UiSystem::LayoutAll();

    std::vector<UiRaycastHit> hits = UiRaycast::RaycastAll({960, 540});
    // Top covers x 1060 to 1160, so only the two centred images lie under this point.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, front);  // later sibling draws over the earlier one
    EXPECT_EQ(hits[1].graphic, back);
    // Back reaches to x = 1160, so this point is over both Back and Top, and the order of the
    // canvases decides.
    hits = UiRaycast::RaycastAll({1110, 540});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].graphic, top);  // a higher sorting order beats the hierarchy
    // Non-targets, disabled and inactive graphics are not hit.
    front->raycastTarget = false;
    EXPECT_EQ(UiRaycast::RaycastAll({960, 540})[0].graphic, back);
    back->SetEnabled(false);
    EXPECT_TRUE(UiRaycast::RaycastAll({960, 540}).empty());
    top->gameObject()->SetActive(false);
    // Back covers this point as well but was disabled above, so with Top inactive nothing is left
    // here.
    EXPECT_FALSE(UiRaycast::IsOverUi({1110, 540}));
    EXPECT_FALSE(UiRaycast::IsOverUi({10, 10}));
}

TEST_F(EventSystemTest, ButtonClicksWhenReleasedOverIt) {
    Button* b = UiBuilder::CreateButton(canvas->transform(), "Play", "PLAY", {{0.5f, 0.5f}, {}, {300, 100}});
    int clicks = 0, downs = 0, ups = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->onPointerDown.AddListener([&] { ++downs; });
    b->onPointerUp.AddListener([&] { ++ups; });
    // Lays the button out, so that CenterOf gives its final place.
    Step();
    const Vector2 c = CenterOf(b);

    Input::SimulatePointer(0, c, TouchPhase::Began);
    Step();
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(b->isPressed());
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    // The press alone must not click; the click belongs to the release.
    EXPECT_EQ(clicks, 0);
    Input::SimulatePointer(0, c, TouchPhase::Ended);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(b->isPressed());

    // Released away from the button: up, but no click.
    Input::SimulatePointer(0, c, TouchPhase::Began);
    Step();
    Input::SimulatePointer(0, {100, 100}, TouchPhase::Moved);
    Step();
    // The button that took the press still gets the up event, although the pointer has left it.
    Input::SimulatePointer(0, {100, 100}, TouchPhase::Ended);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 2);

    // The mouse stands in for finger 0.
    Input::SimulateMouseMove(c);
    Input::SimulateMouseButton(0, true);
    Step();
    Input::SimulateMouseButton(0, false);
    Step();
    EXPECT_EQ(clicks, 2);

    // Not interactable: no click, and the label dims.
    b->interactable = false;
    Tap(c);
    EXPECT_EQ(clicks, 2);
    EXPECT_LT(b->targetGraphic->tint.a, 1.0f);
}

TEST_F(EventSystemTest, PressedScaleFeedback) {
    Button* b = UiBuilder::CreateButton(canvas->transform(), "Gas", "GAS", {{0.5f, 0.5f}, {}, {200, 200}});
    b->scaleOnPress = true;
    Step();
    Input::SimulatePointer(0, CenterOf(b), TouchPhase::Began);
    Step();
    // The feedback is opted into with scaleOnPress and shrinks the button while it is held.
    EXPECT_NEAR(b->transform()->localScale().x, 0.95f, 1e-6f);
    Input::SimulatePointer(0, CenterOf(b), TouchPhase::Ended);
    Step();
    // Compared exactly: the scale must return to one itself, with no rounding left over.
    EXPECT_EQ(b->transform()->localScale(), Vector3::one());
}

TEST_F(EventSystemTest, NoEventSystemNoPointerEvents) {
    Button* b = UiBuilder::CreateButton(canvas->transform(), "Play", "PLAY", {{0.5f, 0.5f}, {}, {300, 100}});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Takes effect at once, so current() is already null on the next line, before a frame has run.
    World::Get().DestroyImmediate(events->gameObject());
    EXPECT_EQ(EventSystem::current(), nullptr);
    Step();
    Tap(CenterOf(b));
    EXPECT_EQ(clicks, 0);
}

// The buttons are centred at (1770, 150) and (150, 150). Both presses arrive in one frame, so the
// press state has to be kept per finger.
TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAtOnce) {
    Button* gas = UiBuilder::CreateButton(canvas->transform(), "Gas", "GAS", {{1, 0}, {-150, 150}, {200, 200}});
    Button* left = UiBuilder::CreateButton(canvas->transform(), "Left", "<", {{0, 0}, {150, 150}, {200, 200}});
    Step();
    Input::SimulatePointer(0, CenterOf(gas), TouchPhase::Began);
    Input::SimulatePointer(1, CenterOf(left), TouchPhase::Began);
    Step();
    EXPECT_TRUE(gas->isPressed());
    EXPECT_TRUE(left->isPressed());
    Input::SimulatePointer(1, CenterOf(left), TouchPhase::Ended);
    Step();
    EXPECT_TRUE(gas->isPressed());
    EXPECT_FALSE(left->isPressed());
    // A lifted finger is over nothing, even though it was last seen on the button; finger 0 is
    // still down.
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, EventTriggerSeesTheDragSequence) {
    Image* wheel = UiBuilder::CreateImage(canvas->transform(), "Wheel", Color::white(), {{0.5f, 0.5f}, {}, {400, 400}});
    EventTrigger* trigger = wheel->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    std::vector<Vector2> positions;
    auto record = [&](const char* what) {
        // The name is captured by value because the parameter ends when record returns. The lists
        // are captured by reference and live in the test body.
        return [&, what](PointerEventData& e) {
            seen.push_back(what);
            positions.push_back(e.position);
            // The press position stays that of the first touch through the whole sequence, however
            // far the pointer moves. The tap at the end uses the same point.
            EXPECT_EQ(e.pressPosition, Vector2(960, 540));
            e.Use();
        };
    };
    trigger->Add(EventTriggerType::PointerDown, record("down"));
    trigger->Add(EventTriggerType::BeginDrag, record("begin"));
    trigger->Add(EventTriggerType::Drag, record("drag"));
    trigger->Add(EventTriggerType::EndDrag, record("end"));
    trigger->Add(EventTriggerType::PointerUp, record("up"));
    trigger->Add(EventTriggerType::PointerClick, record("click"));
    Step();

    Input::SimulatePointer(0, {960, 540}, TouchPhase::Began);
    Step();
    Input::SimulatePointer(0, {965, 540}, TouchPhase::Moved);  // under the 10 px threshold
    Step();
    // Now 30 px across and 20 px up from the press, about 36 px in all, which passes the
    // threshold. This one move gives both the begin and the first drag.
    Input::SimulatePointer(0, {990, 560}, TouchPhase::Moved);
    Step();
    Input::SimulatePointer(0, {1000, 600}, TouchPhase::Moved);
    Step();
    // Lifted where the last move ended, so no third drag is recorded.
    Input::SimulatePointer(0, {1000, 600}, TouchPhase::Ended);
    Step();
    // The click still comes after a drag, because the release is over the same image, and the end
    // of the drag follows it.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    // Entries 0 and 1 are the down and the begin, so 2 and 3 are the two drags.
    EXPECT_EQ(positions[2], Vector2(990, 560));
    EXPECT_EQ(positions[3], Vector2(1000, 600));

    // A tap without a drag fires no end of drag.
    seen.clear();
    Tap({960, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
