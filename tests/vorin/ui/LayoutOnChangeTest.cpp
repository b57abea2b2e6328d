// The frame's layout pass is skipped when nothing it reads changed. Whatever changed, what the
// UI holds after a frame must be what a full layout of every shown canvas gives: laying it all
// out again afterwards may move nothing.
#include <functional>
#include <vector>

#include "UiTestScene.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/World.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/CanvasScaler.h"
#include "vorin/ui/UiBuilder.h"

using namespace vorin;
using vorin::testing::UiTest;

namespace {

// Null for an object without a rectangle, which Snapshot uses to pass over plain objects.
RectTransform* Rect(GameObject* go) { return go->GetComponent<RectTransform>(); }

RectTransform* Ui(const char* name, Transform* parent, Vector2 at, Vector2 position, Vector2 size) {
    RectTransform* r = Rect(UiBuilder::CreateUiObject(name, parent));
    r->Place(at, position, size);
    return r;
}

// The two values compared before and after a full layout. The pointer serves to name the rectangle
// in a failure, and it stays valid because nothing is destroyed between the two snapshots.
struct Placed {
    const RectTransform* rect;
    Vector3 local;
    Vector2 anchored;
};

// The scene pointers are public because the case lambdas reach them through a Fixture reference
// from inside a derived test class, where C++ would refuse protected members. They point into the
// current world and go stale with FreshWorld, until SetUp fills them again.
class LayoutOnChangeTest : public UiTest {
public:
    Canvas* hud = nullptr;
    RectTransform *a = nullptr, *fill = nullptr, *dot = nullptr, *bar = nullptr;
    RectTransform *hidden = nullptr, *shelf = nullptr, *book = nullptr, *popupBox = nullptr;
    GameObject *holder = nullptr, *lamp = nullptr;

protected:
    // Called by the test framework and again for each case after FreshWorld, so it must assign
    // each pointer anew.
    void SetUp() override {
        UiTest::SetUp();
        hud = UiBuilder::CreateCanvas("HUD");
        Transform* root = hud->transform();
        a = Ui("A", root, {0, 0}, {10, 10}, {400, 300});
        fill = Rect(UiBuilder::CreateUiObject("Fill", a->transform()));
        fill->Stretch(8);
        dot = Ui("Dot", fill->transform(), {1, 1}, {-5, -5}, {20, 20});
        bar = Rect(UiBuilder::CreateUiObject("Bar", root));
        bar->anchorMin = {0, 1};
        bar->anchorMax = {1, 1};
        bar->pivot = {0.5f, 1};
        bar->anchoredPosition = {0, -20};
        // The anchors span the canvas's full width and this is added to that span: on a 1920 wide
        // canvas the bar is 1880 wide, with 20 free at each side.
        bar->sizeDelta = {-40, 100};
        // Built hidden: it has never been laid out when it first shows.
        hidden = Ui("Hidden", root, {1, 0}, {-50, 50}, {200, 200});
        Rect(UiBuilder::CreateUiObject("Inside", hidden->transform()))->Stretch(10);
        hidden->gameObject()->SetActive(false);
        shelf = Ui("Shelf", root, {0, 1}, {30, -30}, {300, 100});
        book = Ui("Book", shelf->transform(), {1, 0}, {-12, 12}, {40, 60});
        // Hidden on its own under a shown shelf, unlike the canvas further down, which is hidden
        // through its parent.
        book->gameObject()->SetActive(false);
        // A canvas under a plain object that is switched off.
        holder = GameObject::Create("Holder");
        Canvas* popup = UiBuilder::CreateCanvas("Popup", 5);
        popup->transform()->SetParent(holder->transform(), false);
        popupBox = Ui("Box", popup->transform(), {0.25f, 0.75f}, {15, -15}, {120, 80});
        holder->SetActive(false);
        // Has no rectangle, so what happens to it must not matter to the layout.
        lamp = GameObject::Create("Lamp");
        // Lays out what is shown, so that a later pass is owed to the change under test and not to
        // the building of the scene.
        Step();
    }

    // Every live rectangle's place.
    static std::vector<Placed> Snapshot() {
        // Empty slots in the world's list are passed over, and hidden rectangles are included. The
        // order is the world's own, so two snapshots with nothing created or destroyed between
        // them match index by index.
        std::vector<Placed> out;
        for (const auto& go : World::Get().objects())
            if (go)
                if (const RectTransform* r = Rect(go.get()))
                    out.push_back({r, r->transform()->localPosition(), r->anchoredPosition});
        return out;
    }
    // The whole layout pass as it was before it could be skipped.
    static void FullLayout() {
        // Starts at the root canvases that are active; a canvas under another belongs to its
        // root's hierarchy and is not started separately.
        for (Canvas* c : Canvas::all())
            if (c->isRootCanvas() && c->gameObject()->activeInHierarchy()) Rect(c->gameObject())->LayoutHierarchy(false);
    }
};

using Fixture = LayoutOnChangeTest;

// Each case builds the scene anew, makes one change and steps a frame. The places are then
// recorded, the full layout is run and the places are recorded again. A change that the frame
// overlooked shows up as a rectangle that the full layout still moves.
TEST_F(LayoutOnChangeTest, AfterAnyChangeTheFrameHoldsWhatAFullLayoutGives) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
    };
    const std::vector<Case> cases = {
        {"anchored position", [](Fixture& t) { t.a->anchoredPosition = {30, 40}; }},
        {"anchored position added to", [](Fixture& t) { t.dot->anchoredPosition += Vector2(-7, 3); }},
        {"a parent's size", [](Fixture& t) { t.a->sizeDelta = {600, 200}; }},
        {"anchors and pivot",
         [](Fixture& t) {
             // The upper anchor stays at (1, 1), so the bar now spans 80% of the width and the
             // whole height. On a 1920 x 1080 canvas that makes it 1536 - 40 = 1496 wide and 1080
             // + 100 = 1180 high.
             t.bar->anchorMin = {0.2f, 0};
             t.bar->pivot = {0, 0};
         }},
        {"stretched", [](Fixture& t) { t.dot->Stretch(2); }},
        {"placed", [](Fixture& t) { t.fill->Place({0.5f, 0.5f}, {3, 4}, {50, 60}); }},
        {"moved through its Transform",
         [](Fixture& t) { t.dot->transform()->SetLocalPosition(t.dot->transform()->localPosition() + Vector3(7, 3, 0)); }},
        {"moved in world space",
         [](Fixture& t) { t.dot->transform()->SetPosition(t.dot->transform()->position() + Vector3(-4, 9, 0)); }},
        {"translated", [](Fixture& t) { t.a->transform()->Translate({5, 6, 0}); }},
        {"position and rotation set",
         [](Fixture& t) {
             // The snapshots hold no rotation, so what is compared here is the shift by 11 and the
             // places below this panel.
             t.fill->transform()->SetPositionAndRotation(t.fill->transform()->position() + Vector3(11, 0, 0),
                                                         Quaternion::Euler(0, 0, 30));
         }},
        {"a hidden panel shown", [](Fixture& t) { t.hidden->gameObject()->SetActive(true); }},
        {"a hidden child of a shown panel shown", [](Fixture& t) { t.book->gameObject()->SetActive(true); }},
        {"the plain parent of a canvas switched on", [](Fixture& t) { t.holder->SetActive(true); }},
        {"one canvas switched off as another shows",
         [](Fixture& t) {
             // One canvas goes as another comes, so the number of shown canvases stays the same. A
             // check that merely counted them would miss this.
             t.hud->SetEnabled(false);
             t.holder->SetActive(true);
         }},
        {"hidden, changed and shown again within a frame",
         [](Fixture& t) {
             // By the end of the frame the active flags are as they were at the last layout, so
             // the size edited in between is what has to be noticed.
             t.a->gameObject()->SetActive(false);
             t.fill->sizeDelta = {-30, -30};
             t.a->gameObject()->SetActive(true);
         }},
        {"changed while hidden, shown a frame later",
         [](Fixture& t) {
             // The steps let frames pass while the panel is hidden, both before and after the
             // edit. The edit must not be forgotten by the time the panel shows again.
             t.a->gameObject()->SetActive(false);
             Step();
             t.dot->anchoredPosition = {-40, -40};
             Step();
             t.a->gameObject()->SetActive(true);
         }},
        {"re-parented keeping its world pose", [](Fixture& t) { t.dot->transform()->SetParent(t.bar->transform(), true); }},
        {"re-parented keeping its local values",
         [](Fixture& t) { t.dot->transform()->SetParent(t.bar->transform(), false); }},
        {"a new child", [](Fixture& t) { Ui("New", t.bar->transform(), {0, 0.5f}, {25, 0}, {10, 10}); }},
        {"a panel destroyed", [](Fixture& t) { World::Get().DestroyImmediate(t.fill->gameObject()); }},
        {"the screen size", [](Fixture&) { SetScreen(1280, 720); }},
        {"a scaler setting", [](Fixture& t) { t.hud->GetComponent<CanvasScaler>()->referenceResolution = {1280, 720}; }},
        {"the canvas switched off, edited, switched on",
         [](Fixture& t) {
             // The same with the canvas component switched off instead of an object, and with a
             // size that the children depend on.
             t.hud->SetEnabled(false);
             Step();
             t.a->sizeDelta = {100, 100};
             Step();
             t.hud->SetEnabled(true);
         }},
        {"moved, then read before the frame",
         [](Fixture& t) {
             // The read that follows must not use up the change: asking for a rectangle before the
             // frame is no substitute for laying it out.
             t.dot->transform()->SetLocalPosition(t.dot->transform()->localPosition() + Vector3(2, 2, 0));
             (void)t.dot->ScreenRect();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the scene of the previous case, or the one the framework's own SetUp made for the
        // first case.
        dravenna::testing::FreshWorld();
        SetUp();
        c.change(*this);
        Step();
        const std::vector<Placed> framed = Snapshot();
        FullLayout();
        const std::vector<Placed> full = Snapshot();
        // Stops here on a mismatch, since the loop indexes both lists by the size of one.
        ASSERT_EQ(framed.size(), full.size());
        for (size_t i = 0; i < full.size(); ++i) {
            SCOPED_TRACE(full[i].rect->gameObject()->name);
            // Compared exactly: laying out an unchanged tree again must give the very same
            // numbers.
            EXPECT_EQ(framed[i].local, full[i].local);
            EXPECT_EQ(framed[i].anchored, full[i].anchored);
        }
    }
}

// Counts passes instead of comparing places, since a needless pass would give the right places and
// go unnoticed in the test above.
TEST_F(LayoutOnChangeTest, WhatTheLayoutDoesNotReadLeavesThePassSkipped) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Fixture&) {}},
        {"an object outside the UI switched off and on",
         [](Fixture& t) {
             t.lamp->SetActive(false);
             // Lets a frame see the lamp switched off, so that both switches are tested and not
             // just their net effect.
             Step();
             t.lamp->SetActive(true);
         }},
        {"an object outside the UI moved", [](Fixture& t) { t.lamp->transform()->SetPosition({1, 2, 3}); }},
        {"the same settings written again",
         [](Fixture& t) {
             // These are the values that SetUp gave, so writing them again must not count as a
             // change.
             t.a->Place({0, 0}, {10, 10}, {400, 300});
             t.bar->sizeDelta = Vector2(-40, 100);
             t.dot->transform()->SetLocalPosition(t.dot->transform()->localPosition());
         }},
        {"a rectangle turned and scaled",
         [](Fixture& t) {
             // A rectangle's own turn and scale are not inputs to the layout, unlike its position
             // in the case above.
             t.dot->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
             t.dot->transform()->SetLocalScale({2, 0.5f, 1});
         }},
        {"a panel inside a hidden one switched", [](Fixture& t) { t.popupBox->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dravenna::testing::FreshWorld();
        SetUp();
        // Taken after SetUp, whose Step has already run the first pass.
        const unsigned long long before = UiSystem::layoutPasses();
        c.change(*this);
        // Three frames, so that a pass which merely comes late is caught as well.
        Step(3);
        EXPECT_EQ(UiSystem::layoutPasses(), before);
    }
    // And one that does read: the pass runs once, and not again while nothing else changes.
    const unsigned long long before = UiSystem::layoutPasses();
    // Works on the scene left by the last case, which is still in place.
    a->sizeDelta = {10, 10};
    Step(3);
    // One pass over three frames also shows that the positions a pass writes do not set off
    // another.
    EXPECT_EQ(UiSystem::layoutPasses(), before + 1);
}

}  // namespace
