// Layout keeps what it looked up (parents, canvases, scalers) only while the tree stays as it was:
// a re-parented object, a canvas that gains or loses a canvas above it, a new screen size or a
// scaler setting all show in the next answer.
#include "UiTestScene.h"
#include "vorin/core/GameObject.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/CanvasScaler.h"
#include "vorin/ui/UiBuilder.h"

using namespace vorin;
using vorin::testing::UiTest;

namespace {

class LayoutChangeTest : public UiTest {};

RectTransform* Panel(const char* name, Transform* parent, Vector2 at, Vector2 size) {
    RectTransform* r = UiBuilder::CreateUiObject(name, parent)->GetComponent<RectTransform>();
    r->Place(at, {0, 0}, size);
    return r;
}

}  // namespace

TEST_F(LayoutChangeTest, ReparentedObjectsFollowTheirNewParent) {
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    canvas->GetComponent<CanvasScaler>()->uiScaleMode = UiScaleMode::ConstantPixelSize;
    RectTransform* left = Panel("Left", canvas->transform(), {0, 0}, {200, 100});
    RectTransform* right = Panel("Right", canvas->transform(), {1, 1}, {400, 300});
    RectTransform* fill = UiBuilder::CreateUiObject("Fill", left->transform())->GetComponent<RectTransform>();
    fill->Stretch(10);
    UiSystem::LayoutAll();
    EXPECT_EQ(fill->size(), Vector2(180, 80));
    EXPECT_EQ(fill->ScreenRect().position(), Vector2(10, 10));

    fill->transform()->SetParent(right->transform(), false);
    EXPECT_EQ(fill->size(), Vector2(380, 280));
    UiSystem::LayoutAll();
    EXPECT_EQ(fill->ScreenRect().position(), Vector2(1920 - 390, 1080 - 290));

    // The parent's own size edited in place: no re-parenting, and still the child follows.
    right->sizeDelta = {600, 300};
    EXPECT_EQ(fill->size(), Vector2(580, 280));
    UiSystem::LayoutAll();
    EXPECT_EQ(fill->ScreenRect().position(), Vector2(1920 - 590, 1080 - 290));
}

TEST_F(LayoutChangeTest, ACanvasUnderAnotherIsPartOfItUntilItLeaves) {
    Canvas* outer = UiBuilder::CreateCanvas("Outer");
    outer->GetComponent<CanvasScaler>()->uiScaleMode = UiScaleMode::ConstantPixelSize;
    RectTransform* box = Panel("Box", outer->transform(), {0.5f, 0.5f}, {300, 200});
    Canvas* inner = box->gameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_EQ(inner->rootCanvas(), outer);
    EXPECT_EQ(box->size(), Vector2(300, 200));

    // Out from under the outer canvas it is a root of its own and covers the screen.
    box->transform()->SetParent(nullptr, false);
    EXPECT_TRUE(inner->isRootCanvas());
    EXPECT_EQ(inner->rootCanvas(), inner);
    EXPECT_EQ(box->size(), Vector2(1920, 1080));

    // Back under it, and the outer canvas destroyed: the inner one is the root again.
    box->transform()->SetParent(outer->transform(), false);
    EXPECT_FALSE(inner->isRootCanvas());
    World::Get().DestroyImmediate(outer);
    EXPECT_TRUE(inner->isRootCanvas());
}

TEST_F(LayoutChangeTest, ScaleFollowsTheScreenAndTheScaler) {
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0;
    RectTransform* root = canvas->GetComponent<RectTransform>();
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-6f);
    SetScreen(960, 540);
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f);
    EXPECT_NEAR(root->size().x, 1920.0f, 1e-3f);
    scaler->referenceResolution = {480, 270};
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-6f);
    scaler->uiScaleMode = UiScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 3.0f;
    EXPECT_NEAR(canvas->scaleFactor(), 3.0f, 1e-6f);
    scaler->SetEnabled(false);
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-6f);
    UiSystem::LayoutAll();
    EXPECT_EQ(root->size(), Vector2(960, 540));
}
