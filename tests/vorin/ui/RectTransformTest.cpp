/*
 * Checks where rectangles land on the screen, comparing laid-out objects with pixels worked out by
 * hand. A typical test builds a canvas, places an object in layout units, runs a layout pass and
 * reads the screen rectangle or world position. Screen y grows upwards, so a rectangle's x and y
 * are its bottom-left corner. Layout comes from UiSystem::LayoutAll or from a frame run by Step.
 */
#include <cmath>

#include "UiTestScene.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/CanvasScaler.h"
#include "vorin/ui/UiBuilder.h"

using namespace vorin;
using vorin::testing::UiTest;

namespace {

class RectTransformTest : public UiTest {};

// Allows a hundredth of a pixel, because scales such as 2/3 have no exact float value.
void ExpectRect(Rect r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-2f);
    EXPECT_NEAR(r.y, y, 1e-2f);
    EXPECT_NEAR(r.width, w, 1e-2f);
    EXPECT_NEAR(r.height, h, 1e-2f);
}

TEST_F(RectTransformTest, AnchorsAndPivotPlaceRectsInScreenPixelsAtBothSizes) {
    struct Case {
        int w, h;
        float scale;  // 1920 x 1080 layouts scale by the screen ratio when both ratios agree
    };
    for (const Case c : {Case{1920, 1080, 1.0f}, Case{1280, 720, 1280.0f / 1920.0f}}) {
        dravenna::testing::FreshWorld();
        SetScreen(c.w, c.h);
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        // Top-right corner, pivot on its own top-right, 20 in and 10 down.
        GameObject* go = UiBuilder::CreateUiObject("Pause", canvas->transform());
        RectTransform* r = go->GetComponent<RectTransform>();
        r->Place({1, 1}, {-20, -10}, {200, 100});
        UiSystem::LayoutAll();
        const float s = c.scale;
        // At 1280 x 720 the left edge lies 20 + 200 = 220 units in from the right, so x = 1280 -
        // 220 * 2/3 = 1133.33.
        ExpectRect(r->ScreenRect(), c.w - 220 * s, c.h - 110 * s, 200 * s, 100 * s);
        // The object's world position is its pivot in screen pixels.
        EXPECT_NEAR(go->transform()->position().x, c.w - 20 * s, 1e-2f);
        EXPECT_NEAR(go->transform()->position().y, c.h - 10 * s, 1e-2f);

        // A stretched child fills its parent less the inset.
        GameObject* child = UiBuilder::CreateUiObject("Fill", go->transform());
        child->GetComponent<RectTransform>()->Stretch(10);
        UiSystem::LayoutAll();
        ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), c.w - 210 * s, c.h - 100 * s, 180 * s, 80 * s);
    }
}

TEST_F(RectTransformTest, ScalerBlendsWidthAndHeightRatios) {
    SetScreen(1280, 1024);
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
    const float wr = 1280.0f / 1920.0f, hr = 1024.0f / 1080.0f;
    scaler->matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas->scaleFactor(), wr, 1e-5f);
    scaler->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->scaleFactor(), hr, 1e-5f);
    // Ratios 0.6667 and 0.9481 give 0.7950 here; a plain average would give 0.8074.
    scaler->matchWidthOrHeight = 0.5f;  // halfway in log space: the geometric mean
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(wr * hr), 1e-5f);
    UiSystem::LayoutAll();
    const Vector2 size = canvas->GetComponent<RectTransform>()->size();
    EXPECT_NEAR(size.x * canvas->scaleFactor(), 1280.0f, 1e-2f);  // the canvas covers the screen
    EXPECT_NEAR(size.y * canvas->scaleFactor(), 1024.0f, 1e-2f);
}

TEST_F(RectTransformTest, RotationAndScaleComeFromTheTransform) {
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    GameObject* needle = UiBuilder::CreateUiObject("Needle", canvas->transform());
    RectTransform* r = needle->GetComponent<RectTransform>();
    r->Place({0.5f, 0.5f}, {0, 0}, {100, 20});
    // Set after Place, which sets the pivot too. The pivot point stays at the screen centre, so
    // the bar now reaches 100 units to its right.
    r->pivot = {0, 0.5f};
    needle->transform()->SetLocalEulerAngles({0, 0, 90});  // pointing straight up
    UiSystem::LayoutAll();
    ExpectRect(r->ScreenRect(), 950, 540, 20, 100);
    needle->transform()->SetLocalEulerAngles({0, 0, 0});
    needle->transform()->SetLocalScale({0.5f, 2, 1});
    // No layout pass runs in between, so ScreenRect must read the transform directly. Width is 100
    // * 0.5 = 50 and height 20 * 2 = 40, centred on y = 540.
    ExpectRect(r->ScreenRect(), 960, 520, 50, 40);
    Vector2 local;
    // 25 pixels right of the pivot at an x scale of 0.5 is 50 local units.
    ASSERT_TRUE(r->ScreenToLocal({985, 540}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_TRUE(r->ContainsScreenPoint({1005, 555}));
    EXPECT_FALSE(r->ContainsScreenPoint({1015, 540}));
}

TEST_F(RectTransformTest, MovingTheTransformShiftsTheAnchoredPosition) {
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    GameObject* go = UiBuilder::CreateUiObject("Box", canvas->transform());
    RectTransform* r = go->GetComponent<RectTransform>();
    r->Place({0, 0}, {100, 100}, {50, 50});
    UiSystem::LayoutAll();
    Vector3 p = go->transform()->localPosition();
    go->transform()->SetLocalPosition(p + Vector3(30, -10, 0));
    // This pass must take the move into the anchored position, (100 + 30, 100 - 10), rather than
    // put the object back.
    UiSystem::LayoutAll();
    EXPECT_EQ(r->anchoredPosition, Vector2(130, 90));
    EXPECT_NEAR(go->transform()->position().x, 130.0f, 1e-3f);
}

TEST_F(RectTransformTest, ResizedScreenMovesTheLayout) {
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    GameObject* go = UiBuilder::CreateUiObject("Corner", canvas->transform());
    go->GetComponent<RectTransform>()->Place({1, 0}, {0, 0}, {10, 10});
    Step();
    EXPECT_NEAR(go->transform()->position().x, 1920.0f, 1e-3f);
    SetScreen(3840, 2160);
    // The frame itself must redo the layout. The scale becomes 3840 / 1920 = 2, so 10 units cover
    // 20 pixels.
    Step();
    EXPECT_NEAR(go->transform()->position().x, 3840.0f, 1e-3f);
    EXPECT_NEAR(go->GetComponent<RectTransform>()->ScreenRect().width, 20.0f, 1e-3f);
}

}  // namespace
